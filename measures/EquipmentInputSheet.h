#pragma once
// The input sheets of the equipment wizards (motors, process drives,
// compressed air, dairy pumps, injection molders, supply-fan drives) and of
// the Energy Savings Calculator: the key filters of their number boxes and
// the warning of a figure above its limit, on the wizard sheet; and the
// helpers of their coded lists, quantities and names.

#include "shell/WizardSheet.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

// A list of coded entries: the names of codes 1 to count, in order.
void FillCodeList(QComboBox* list, int count, const std::function<QString(int)>& name);
// The code of the entry selected (0 for none), and the selection of a code
// (none when it is out of range).
qint16 SelectedCode(const QComboBox* list);
void SelectCode(QComboBox* list, int code);
// A quantity box's text as a 16-bit count: false (after a message) when it
// is outside 0 to 32767.
bool QuantityInRange(const QString& text, qint16& quantity);
// The Name of the row of that ID (Site, Measure); empty without a row or name.
QString RowName(const QString& table, qint16 id);

class EquipmentInputSheet : public WizardSheet {
    Q_OBJECT
protected:
    EquipmentInputSheet(const QString& formName, SheetKind kind = SheetKind::First);

    enum class KeyRule { Integer, Decimal };
    // Lets only the keys of the rule through; pasted text is held to a plain number.
    void WatchKeys(QLineEdit* box, KeyRule rule);
    bool eventFilter(QObject* watched, QEvent* e) override;
    // When editing of the box ends with a figure above limit: the message,
    // and the focus back in the box.
    void WarnWhenAbove(QLineEdit* box, double limit, const QString& message);

    // The names of the measure's site and of the measure in their labels; with
    // keepWhenEmpty a name that is empty leaves its label as it was.
    void ShowSiteAndMeasureNames(QLabel* site, QLabel* measure, bool keepWhenEmpty = false) const;
    // ShowSheet with "Sheet 1 of " and the sheet count of the measure's type.
    void ShowFirstSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, const QString& title,
                        QWidget* firstBox);
    // The measure's rows and its missing-data entry in one transaction; a
    // failure tells the user that the measure could not be saved.
    using WizardSheet::SaveMeasureRows;
    bool SaveMeasureRows(const std::function<void()>& writes);
};
