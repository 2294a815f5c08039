#pragma once
// What the input sheets of both boiler wizards share beyond the wizard
// sheet: their frame and header ("High Efficiency Boiler", sheet n), the
// site and measure names, the key rules of their number boxes (whole
// numbers held to the range of their column, decimal numbers), the checks
// when the focus leaves a box, and the save of their rows (the 2003
// measure's BoilerDetail row among them) after the entries' range check.

#include "shell/WizardSheet.h"

#include <QHash>
#include <QList>

#include <functional>

namespace ado {
class Recordset;
}

class QLabel;
class QLineEdit;

class BoilerSheet : public WizardSheet {
    Q_OBJECT
public:
    // Shows the sheet for the measure with the focus in its first input and,
    // in guided entry, walks its prompts.
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

protected:
    // sheet: the sheet's number in its wizard.
    BoilerSheet(const QString& formName, SheetKind kind, int sheet);

    // The standard frame on a page of the usual height or a tall one; the
    // Previous and Next buttons shown disabled where they have no use;
    // firstInput takes the focus when the sheet is shown.
    void BuildSheetFrame(bool tall, bool previousNextEnabled, QWidget* firstInput);

    // The save of a sheet: after the entries' range check, the writes and the
    // sheet's missing-data entry in one transaction; false when nothing was saved.
    bool SaveSheetRows(const std::function<void()>& writes);
    // The 2003 measure's BoilerDetail row (ID = the measure): read calls back
    // with the row when there is one (the result says whether there was);
    // the save assigns the sheet's columns when there is one and updates it,
    // then runs more, all in SaveSheetRows.
    bool ReadBoilerDetail(const std::function<void(ado::Recordset&)>& read) const;
    bool SaveBoilerDetail(const std::function<void(ado::Recordset&)>& assign, const std::function<void()>& more = {});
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
    // False, after a message with the focus in the box, when an enabled
    // whole-number box holds more than its column can hold.
    bool EntriesFit();
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int m_sheet;
    QWidget* m_firstInput = nullptr;
    QList<QLineEdit*> m_limited;
    QHash<QLineEdit*, std::function<void()>> m_leaveChecks;
};
