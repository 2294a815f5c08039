/*
 * Gives the equipment input sheets their coded lists, checked quantities and filtered number
 * boxes. A number box is guarded twice: the event filter judges each typed character, and a
 * validator holds the text as a whole to the same rule. WatchKeys sets up both and leaves the rule
 * on the box, where eventFilter finds it again.
 */
#include "measures/EquipmentInputSheet.h"

#include "data/GlobalVars.h"
#include "shell/KeyFilters.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// Code n sits at row n - 1. SelectedCode and SelectCode rely on this, so the entries must not be
// sorted or have others inserted among them.
void FillCodeList(QComboBox* list, int count, const std::function<QString(int)>& name)
{
    list->clear();
    for (int code = 1; code <= count; ++code)
        list->addItem(name(code));
}

qint16 SelectedCode(const QComboBox* list)
{
    // No selection is index -1, which gives code 0.
    return static_cast<qint16>(list->currentIndex() + 1);
}

void SelectCode(QComboBox* list, int code)
{
    // Code 3 selects row 2; code 0, or one past the end of the list, clears the selection.
    list->setCurrentIndex(code >= 1 && code <= list->count() ? code - 1 : -1);
}

bool QuantityInRange(const QString& text, qint16& quantity)
{
    // The range is tested on the double, before the text is narrowed to 16 bits: 40000 would not
    // fit a qint16. On failure quantity keeps its old value.
    const double value = SafeCDbl(text);
    if (value < 0 || value > 32767) {
        Warn(QStringLiteral("Please enter a quantity from 0 to 32767."));
        return false;
    }
    quantity = SafeCInt(text);
    return true;
}

QString RowName(const QString& table, qint16 id)
{
    ado::Recordset rs;
    // A table name cannot be bound as a parameter, so it is joined into the SQL and must come from
    // a fixed name in the code, never from input; the ID is bound.
    rs.Open(QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(id))});
    const QString name = rs.Eof() ? QString() : SafeCStr(rs.Value(QStringLiteral("Name")));
    rs.Close();
    return name;
}

EquipmentInputSheet::EquipmentInputSheet(const QString& formName, SheetKind kind) : WizardSheet(formName, kind) {}

void EquipmentInputSheet::ShowSiteAndMeasureNames(QLabel* site, QLabel* measure, bool keepWhenEmpty) const
{
    const QString siteName = RowName(QStringLiteral("Site"), m_measure.siteID);
    if (!keepWhenEmpty || !siteName.isEmpty())
        SetFittedText(site, siteName);
    const QString measureName = RowName(QStringLiteral("Measure"), m_measure.measID);
    if (!keepWhenEmpty || !measureName.isEmpty())
        SetFittedText(measure, measureName);
}

void EquipmentInputSheet::ShowFirstSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID,
                                         const QString& title, QWidget* firstBox)
{
    // The sheet count is that of the measure now shown.
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, title, SheetOf(1), firstBox);
}

bool EquipmentInputSheet::SaveMeasureRows(const std::function<void()>& writes)
{
    return SaveMeasureRows(QStringLiteral("The measure"), writes);
}

void EquipmentInputSheet::WatchKeys(QLineEdit* box, KeyRule rule)
{
    // Kept on the box itself, so that one event filter can serve boxes with different rules.
    box->setProperty("keyRule", static_cast<int>(rule));
    box->installEventFilter(this);
    DeclareNumberBox(box);
    static const QRegularExpression whole(QStringLiteral("[0-9]*"));
    // Allows an empty box and an unfinished "12.", but no sign and no second point. The validator
    // belongs to the box and is deleted with it.
    static const QRegularExpression decimal(QStringLiteral("[0-9]*\\.?[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(rule == KeyRule::Integer ? whole : decimal, box));
}

void EquipmentInputSheet::WarnWhenAbove(QLineEdit* box, double limit, const QString& message)
{
    connect(box, &QLineEdit::editingFinished, this, [box, limit, message] {
        // A figure equal to the limit passes. One above it stays in the box after the message;
        // nothing is cut back to the limit.
        if (SafeCDbl(box->text()) > limit) {
            MsgBox(message, vbCritical | vbOKOnly, kAppTitle);
            box->setFocus();
        }
    });
}

bool EquipmentInputSheet::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && e->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(e);
        // Keys that type no character, such as the arrows, go on to the base class unfiltered;
        // text().at(0) needs a character to be there.
        if (TypesCharacter(keyEvent)) {
            qint16 key = static_cast<qint16>(keyEvent->text().at(0).unicode());
            if (static_cast<KeyRule>(box->property("keyRule").toInt()) == KeyRule::Integer)
                IntegerKeyFilter(TextBeforeTypedCharacter(box), key);
            else
                DecimalKeyFilter(TextBeforeTypedCharacter(box), key);
            // The filters take key by reference and refuse a character by setting it to 0.
            // Returning true then swallows the event before the box sees it.
            if (key == 0)
                return true;
        }
    }
    return WizardSheet::eventFilter(watched, e);
}
