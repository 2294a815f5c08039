/*
 * Gives the boiler input sheets their frame, row access and box rules. The Watch functions tag
 * each box with dynamic properties and install this page as its event filter, so eventFilter can
 * tell from the tag alone how to treat a key or a focus change. Keys are judged one by one as they
 * are typed, and EntriesFit checks the whole values again before a save. Database writes go
 * through SaveSheetRows, which does not start them unless that check passes.
 */
#include "measures/boilers/BoilerSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/KeyFilters.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

const char* const kRule = "boilerKeyRule"; // 1 whole, 2 decimal, 3 text
const char* const kMax = "boilerMaxValue";

QString RowName(const QString& table, qint16 id, bool& found)
{
    ado::Recordset rs;
    // A table name cannot be bound as a parameter, so it is joined into the text; the callers here
    // pass fixed names. The ID is bound.
    rs.Open(QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE ID=?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(id))});
    // found separates a missing row from a row whose name is empty, so that ShowSiteAndMeasure
    // leaves a label alone only in the first case.
    found = !rs.Eof();
    const QString name = found ? SafeCStr(rs.Value(QStringLiteral("Name"))) : QString();
    rs.Close();
    return name;
}

} // namespace

BoilerSheet::BoilerSheet(const QString& formName, SheetKind kind, int sheet)
    : WizardSheet(formName, kind), m_sheet(sheet)
{
}

void BoilerSheet::BuildSheetFrame(bool tall, bool previousNextEnabled, QWidget* firstInput)
{
    m_firstInput = firstInput;
    if (tall) {
        BuildStandardFrame(7920);
        SetFormSize(9450, 8580);
    } else {
        BuildStandardFrame();
    }
    m_cmdPreviousPage->setEnabled(previousNextEnabled);
    m_cmdNextPage->setEnabled(previousNextEnabled);
}

void BoilerSheet::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    // The measure first: the sheet count in the header is its type's.
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("High Efficiency Boiler"), SheetOf(m_sheet),
              m_firstInput);
}

bool BoilerSheet::ReadBoilerDetail(const std::function<void(ado::Recordset&)>& read) const
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("BoilerDetail"), m_measure.measID);
    const bool found = !rs.Eof();
    // The recordset is closed right after the callback, so read has to copy out what it needs and
    // not keep the reference.
    if (found)
        read(rs);
    rs.Close();
    return found;
}

bool BoilerSheet::SaveSheetRows(const std::function<void()>& writes)
{
    return EntriesFit() && SaveMeasureRows(QStringLiteral("The boiler measure"), writes);
}

bool BoilerSheet::SaveBoilerDetail(const std::function<void(ado::Recordset&)>& assign,
                                   const std::function<void()>& more)
{
    // The lambda borrows assign and more by reference and is valid only for the length of this
    // call.
    return SaveSheetRows([&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM BoilerDetail WHERE ID=?"), WorkingConnection, ado::adOpenDynamic,
                ado::adLockPessimistic, {QVariant(static_cast<int>(m_measure.measID))});
        if (!rs.Eof()) {
            assign(rs);
            rs.Update();
        }
        rs.Close();
        // Runs after the row is closed, and also when there was no BoilerDetail row to update.
        if (more)
            more();
    });
}

void BoilerSheet::ShowSiteAndMeasure(QLabel* siteName, QLabel* measureName) const
{
    bool found = false;
    const QString site = RowName(QStringLiteral("Site"), m_measure.siteID, found);
    if (found)
        SetFittedText(siteName, site);
    const QString measure = RowName(QStringLiteral("Measure"), m_measure.measID, found);
    if (found)
        SetFittedText(measureName, measure);
}

void BoilerSheet::WatchWhole(QLineEdit* box, qint32 max)
{
    box->setProperty(kRule, 1);
    box->setProperty(kMax, max);
    box->installEventFilter(this);
    DeclareNumberBox(box);
    // The order of the WatchWhole calls is the order in which EntriesFit checks the boxes, and so
    // decides which one is reported first.
    m_limited.append(box);
}

void BoilerSheet::WatchDecimal(QLineEdit* box)
{
    box->setProperty(kRule, 2);
    box->installEventFilter(this);
    DeclareNumberBox(box);
}

void BoilerSheet::WatchText(QLineEdit* box)
{
    box->setProperty(kRule, 3);
    box->installEventFilter(this);
}

void BoilerSheet::CheckOnLeaving(QLineEdit* box, std::function<void()> check)
{
    // A box without a rule would be ignored by eventFilter and its check would not run, so it gets
    // the text rule. An existing number rule is kept.
    if (box->property(kRule).toInt() == 0)
        WatchText(box);
    // A second check for the same box replaces the first.
    m_leaveChecks.insert(box, std::move(check));
}

bool BoilerSheet::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // An object that is not a line edit, or a box without the property, gives 0 and falls through
    // to the base class.
    const int rule = box ? box->property(kRule).toInt() : 0;
    if (rule != 0 && e->type() == QEvent::FocusOut && m_leaveChecks.contains(box)) {
        // Only a move to another control of the page; not a window that
        // takes the focus (a message, a prompt) or the page being hidden.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // OtherFocusReason is included because setFocus called from code without a reason reports
        // that one.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
             || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason)
            && isVisible()) {
            // Once the focus has arrived where it was going, so that the check can put it back.
            QPointer<QLineEdit> target(box);
            const auto check = m_leaveChecks.value(box);
            // The page is the timer's context, so a page deleted in the meantime cancels the
            // check; target covers the box being deleted alone.
            QTimer::singleShot(0, this, [this, target, check] {
                if (target && isVisible())
                    check();
            });
        }
    }
    if (rule != 0 && e->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QPointer<QLineEdit> target(box);
        QTimer::singleShot(0, box, [target] {
            if (target && target->hasFocus())
                SelectAllText(target);
        });
    } else if ((rule == 1 || rule == 2) && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        // Backspace, Enter and similar control characters, keys without text, and Ctrl shortcuts
        // bypass the filters, so editing and pasting still work. A pasted value is therefore not
        // judged here.
        if (!text.isEmpty() && text.at(0).category() != QChar::Other_Control
            && !(key->modifiers() & Qt::ControlModifier)) {
            qint16 code = static_cast<qint16>(text.at(0).unicode());
            // The key is judged as typed at the end of the text, with the selection replaced.
            QString current = box->text();
            // With "1234" in the box, "23" selected and 5 typed, the text judged is "145",
            // although the box would then hold "154".
            if (box->hasSelectedText())
                current.remove(box->selectionStart(), box->selectedText().size());
            if (rule == 1)
                IntegerKeyFilter(current, code);
            else
                DecimalKeyFilter(current, code);
            // With a limit of 32767 and "3276" in the box, a 7 is let through and an 8 is refused,
            // since it would make 32768.
            if (code != 0 && rule == 1 && SafeCDbl(current + text.at(0)) > box->property(kMax).toDouble())
                code = 0;
            // Code 0 means the key is refused; returning true swallows it before the box sees it.
            if (code == 0)
                return true;
        }
    }
    return WizardSheet::eventFilter(watched, e);
}

bool BoilerSheet::EntriesFit()
{
    for (QLineEdit* box : m_limited) {
        if (!box->isEnabled())
            continue;
        double value = 0;
        // Text that does not parse as a number is passed over, as is a value equal to the limit.
        // The comparison is made in double, which holds every 32-bit whole number exactly.
        if (!ParseNumber(box->text(), value) || value <= box->property(kMax).toDouble())
            continue;
        box->setFocus();
        MsgBox(QStringLiteral("Invalid input. Please enter a number from 0 to ")
                   + Format(box->property(kMax).toDouble(), QStringLiteral("#,##0")) + QStringLiteral("."),
               vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
    return true;
}
