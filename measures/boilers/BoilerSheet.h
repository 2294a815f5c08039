#pragma once
// What the input sheets of both boiler wizards share: the four record IDs,
// the site and measure names, the key rules of their number boxes (whole
// numbers held to the range of their column, decimal numbers), the save
// that writes all its rows or none, and the Cancel, Save and Main Page
// buttons. Each sheet is reached from the previous one's OK.

#include "shell/Page.h"

#include <QHash>
#include <QList>

#include <functional>

namespace ado {
class Recordset;
}

class QLabel;
class QLineEdit;

class BoilerSheet : public Page {
    Q_OBJECT
public:
    // Runs the sheet's own save (Main Page's save question answered Yes).
    void SaveData() override { SaveSheet(); }

protected:
    // A first sheet reopens the measure page on Cancel at submittal levels 1 and 2.
    BoilerSheet(const QString& formName, bool firstSheet);

    // The standard frame on a page of the usual height or a tall one; the
    // Previous and Next buttons shown disabled where they have no use.
    void BuildSheetFrame(bool tall, bool previousNextEnabled);
    void KeepIDs(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID);
    // The display of every sheet: keeps the IDs, sets the header ("High
    // Efficiency Boiler", sheet n), fills the sheet without marking the
    // project changed, shows it with the focus on its first input and, in
    // guided entry, walks its prompts.
    void DisplaySheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, int sheet, QWidget* firstInput);

    // The 2003 measure's BoilerDetail row (ID = the measure): read calls back
    // with the row when there is one (the result says whether there was);
    // the save assigns the sheet's columns when there is one and updates it,
    // then runs more, and sets the sheet's missing-data entry, all in one
    // transaction after the entries' range check.
    // The save of a sheet: after the entries' range check, the writes and the
    // sheet's missing-data entry in one transaction; false when nothing was saved.
    bool SaveSheetRows(const std::function<void()>& writes);
    bool ReadBoilerDetail(const std::function<void(ado::Recordset&)>& read) const;
    bool SaveBoilerDetail(const std::function<void(ado::Recordset&)>& assign, const std::function<void()>& more = {});
    // "Sheet n of " and the sheet count of the measure's type.
    QString SheetText(int sheet) const;
    // The Name of the site and of the measure, each only when its row exists.
    void ShowSiteAndMeasure(QLabel* siteName, QLabel* measureName) const;

    // Whole numbers only (IntegerKeyFilter), up to max: a key that would go
    // beyond is refused, and a value beyond that reached the box otherwise
    // is refused by the save with a message. The box's text is selected
    // whole when it takes the focus.
    void WatchWhole(QLineEdit* box, qint32 max = 2147483647);
    // Decimal numbers only (DecimalKeyFilter); selected whole on focus.
    void WatchDecimal(QLineEdit* box);
    // Only the selection of the whole text on focus (text boxes).
    void WatchText(QLineEdit* box);
    // A check run when the focus leaves the box for another control of the page.
    void CheckOnLeaving(QLineEdit* box, std::function<void()> check);
    // The common check of such a box: above limit puts the focus back and says so.
    static void CheckAtMost(QLineEdit* box, qint32 limit, const QString& message);
    // False, after a message with the focus in the box, when an enabled
    // whole-number box holds more than its column can hold.
    bool EntriesFit();
    bool eventFilter(QObject* watched, QEvent* e) override;

    // The sheet's save: its rows in one transaction, then its missing-data
    // entry. False when nothing was saved (an entry out of range, or a
    // database error, each reported).
    virtual bool SaveSheet() = 0;
    // Refills the sheet from its rows (after Save).
    virtual void ReloadSheet() = 0;

    // Saves, remembers the page centre and opens the next sheet with the four IDs.
    void OpenNextSheet(const QString& formName);
    // In guided entry: walks the prompts and presses OK when the walk was completed.
    void RunGuidedEntry();

    void OnCancel() override;
    void OnMainPage() override;
    void OnSave() override;

    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;

private:
    bool m_firstSheet;
    QList<QLineEdit*> m_limited;
    QHash<QLineEdit*, std::function<void()>> m_leaveChecks;
};
