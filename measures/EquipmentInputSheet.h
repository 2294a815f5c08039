#pragma once
// The first sheets of the equipment wizards (motors, process drives,
// compressed air, dairy pumps, injection molders, supply-fan drives) and of
// the Energy Savings Calculator: the key filters of their number boxes, a
// save that writes all its rows or none, and the Cancel, Main Page and Save
// buttons.

#include "shell/Page.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

class EquipmentInputSheet : public Page {
    Q_OBJECT
public:
    // The measure's wizard sheet count ("Sheet n of " + this).
    QString SheetCount() const;
    // The sheet's save step (SaveSheet).
    void SaveData() override;

protected:
    explicit EquipmentInputSheet(const QString& formName);

    enum class KeyRule { Integer, Decimal };
    // Lets only the keys of the rule through; pasted text is held to a plain number.
    void WatchKeys(QLineEdit* box, KeyRule rule);
    bool eventFilter(QObject* watched, QEvent* e) override;
    // When editing of the box ends with a figure above limit: the message,
    // and the focus back in the box.
    void WarnWhenAbove(QLineEdit* box, double limit, const QString& message);

    // A list of coded entries: the names of codes 1 to count, in order.
    static void FillCodeList(QComboBox* list, int count, const std::function<QString(int)>& name);
    // The code of the entry selected (0 for none), and the selection of a
    // code (none when it is out of range).
    static qint16 SelectedCode(const QComboBox* list);
    static void SelectCode(QComboBox* list, int code);

    // Runs body in one transaction; a database error is reported, rolled
    // back and answered false.
    bool SaveInTransaction(const std::function<void()>& body);
    // A quantity box's text as a 16-bit count: false (after a message) when
    // it is outside 0 to 32767.
    static bool QuantityInRange(const QString& text, qint16& quantity);

    // The Name of the row of that ID (Site, Measure); empty without a row or name.
    static QString RowName(const QString& table, qint16 id);
    // The names of the measure's site and of the measure in their labels; with
    // keepWhenEmpty a name that is empty leaves its label as it was.
    void ShowSiteAndMeasureNames(QLabel* site, QLabel* measure, bool keepWhenEmpty = false) const;

    // The start of DoFormDisplay: takes the IDs, sets the header, loads the
    // sheet (ReloadSheet; loading is no edit) and shows it. Without a sheet
    // text the header says "Sheet 1 of" the measure's sheet count.
    void OpenSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, const QString& title,
                   const QString& sheetText = QString());
    // The whole DoFormDisplay of a sheet whose guided walk ends with OK:
    // OpenSheet, the focus in the first box, and in guided entry the walk
    // and then OK.
    void ShowSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, const QString& title,
                   const QString& sheetText, QWidget* firstBox);
    // Guided entry over the sheet: true when it ended with OK and the sheet
    // is still there to go on.
    bool StepThroughSheet();
    // SaveSheet's rows and the measure's missing-data entry for this sheet,
    // in one transaction (SaveInTransaction).
    bool SaveMeasureRows(const std::function<void()>& body);
    // Saves the sheet and hands over to the named page: shown, this sheet on
    // the navigation stack and hidden. Null when the save failed or there is
    // no such page.
    Page* LeaveFor(const QString& formName);
    // OK's last step: saves the sheet and displays the named sheet for the measure.
    void ShowNextSheet(const QString& formName);

    // SaveData in one transaction; false when it failed.
    virtual bool SaveSheet() = 0;
    // Reloads the sheet after Save; LoadData unless the sheet says otherwise.
    virtual void ReloadSheet() { LoadData(); }

    void OnCancel() override;
    void OnMainPage() override;
    void OnSave() override;

    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
};
