/*
 * Gives a measure sheet its filtered number boxes, its all-or-nothing save and its button
 * handlers. WatchKeys marks a box with its rule, and eventFilter reads that mark on each key
 * press. Main Page and Save go through the derived sheet's SaveSheet and stop when it answers
 * false, while Cancel leaves without calling it.
 */
#include "measures/motors/MotorInputSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

MotorInputSheet::MotorInputSheet(const QString& formName) : Page(formName) {}

QString MotorInputSheet::SheetCount() const
{
    return QString::number(SheetCountForMeasureType(GetMeasureTypeID(m_measID)));
}

void MotorInputSheet::WatchKeys(QLineEdit* box, KeyRule rule)
{
    // The rule travels with the box as a dynamic property, so this one event filter can serve
    // boxes of both kinds.
    box->setProperty("keyRule", static_cast<int>(rule));
    box->installEventFilter(this);
    SelectTextOnFocus(box);
    static const QRegularExpression whole(QStringLiteral("[0-9]*"));
    static const QRegularExpression decimal(QStringLiteral("[0-9]*\\.?[0-9]*"));
    // Both patterns accept empty text, so a box can be cleared. The box is the validator's parent
    // and deletes it.
    box->setValidator(new QRegularExpressionValidator(rule == KeyRule::Integer ? whole : decimal, box));
}

bool MotorInputSheet::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && e->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(e);
        if (TypesCharacter(keyEvent)) {
            qint16 key = static_cast<qint16>(keyEvent->text().at(0).unicode());
            if (static_cast<KeyRule>(box->property("keyRule").toInt()) == KeyRule::Integer)
                IntegerKeyFilter(TextBeforeTypedCharacter(box), key);
            else
                DecimalKeyFilter(TextBeforeTypedCharacter(box), key);
            // A key of 0 after the filter means the character is refused; returning true keeps the
            // event from reaching the box.
            if (key == 0)
                return true;
        }
    }
    return Page::eventFilter(watched, e);
}

QString MotorInputSheet::RowName(const QString& table, qint16 id)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(id))});
    const QString name = rs.Eof() ? QString() : SafeCStr(rs.Value(QStringLiteral("Name")));
    rs.Close();
    return name;
}

bool MotorInputSheet::QuantityInRange(const QString& text, qint16& quantity)
{
    const double value = SafeCDbl(text);
    // The range is tested on the double, before the narrowing to 16 bits: 40000 brings the message
    // and leaves quantity as it was.
    if (value < 0 || value > 32767) {
        MsgBox(QStringLiteral("Please enter a quantity from 0 to 32767."), vbExclamation | vbOKOnly, kAppTitle);
        return false;
    }
    quantity = SafeCInt(text);
    return true;
}

bool MotorInputSheet::SaveInTransaction(const std::function<void()>& body)
{
    if (const std::optional<ado::DbError> error = WriteInOneTransaction(body)) {
        MsgBox(QStringLiteral("The measure could not be saved:\n") + error->Message()
                   + QStringLiteral("\n\nThe stored measure is unchanged."),
               vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
    return true;
}

void MotorInputSheet::OnCancel()
{
    // Copied first, so that nothing after GoBack reads a member of the page being left.
    const qint16 measID = m_measID;
    SaveFormCenter(this, false);
    GoBack(this);
    if (SubmittalLevel == 1 || SubmittalLevel == 2) {
        if (IsPageRegistered(QStringLiteral("frmMeasureData1"))) {
            if (Page* measurePage = GetForm(QStringLiteral("frmMeasureData1")))
                measurePage->DoFormDisplayID(measID);
        }
    }
}

void MotorInputSheet::OnMainPage()
{
    if (!SaveSheet())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void MotorInputSheet::OnSave()
{
    // The project or report is saved only after the sheet's own rows have been written.
    if (!SaveSheet() || !SaveProjectOrReport())
        return;
    // Reloading fills the boxes, and their change handlers may set DataChanged; the value the save
    // left is put back afterwards.
    const bool changed = DataChanged;
    ReloadSheet();
    DataChanged = changed;
}
