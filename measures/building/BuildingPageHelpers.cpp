/*
 * Holds number boxes to keys that keep their text a number, fills lists and name labels from
 * reference rows, and checks counts before they reach a 16-bit column. The key rule judges one
 * character before it enters the box, while AcceptShortCount judges the text as a whole, so it
 * also covers range.
 */
#include "measures/building/BuildingPageHelpers.h"

#include "data/GlobalVars.h"
#include "shell/KeyFilters.h"
#include "shell/MeasureContext.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

NumericKeyRule::NumericKeyRule(QLineEdit* box, Kind kind) : QObject(box), m_kind(kind) {}

void NumericKeyRule::Apply(QLineEdit* box, Kind kind)
{
    box->installEventFilter(new NumericKeyRule(box, kind));
    DeclareNumberBox(box);
}

bool NumericKeyRule::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (TypesCharacter(key)) {
            // The filter answers through code: it sets it to 0 to refuse the key, and returning
            // true then keeps the event from the box.
            qint16 code = static_cast<qint16>(key->text().at(0).unicode());
            // The key is judged as typed at the end of the text, with the selection replaced.
            const QString current = TextBeforeTypedCharacter(box);
            if (m_kind == Integer)
                IntegerKeyFilter(current, code);
            else
                DecimalKeyFilter(current, code);
            if (code == 0)
                return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

namespace {

void ShowRowName(QLabel* label, const QString& table, qint16 id)
{
    // A table name cannot be a bound parameter, so it is joined into the text and only the ID is
    // bound; pass fixed table names.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(id))});
    if (!rs.Eof())
        SetFittedText(label, SafeCStr(rs.Value(QStringLiteral("Name"))));
    rs.Close();
}

} // namespace

void FillReferenceList(QComboBox* list, void (*fill)(QComboBox*))
{
    const bool changed = DataChanged;
    try {
        fill(list);
    } catch (const ado::DbError&) {
        // The list stays as far as it was read.
    }
    list->setCurrentIndex(-1);
    // Restored last, because clearing the selection can run the list's change handler just as
    // filling can.
    DataChanged = changed;
}

void ShowSiteAndMeasureNames(QLabel* site, QLabel* measure, const MeasureContext& context)
{
    ShowRowName(site, QStringLiteral("Site"), context.siteID);
    ShowRowName(measure, QStringLiteral("Measure"), context.measID);
}

bool AcceptShortCount(QLineEdit* box, QString& lastAccepted)
{
    const QString text = box->text().trimmed();
    bool whole = false;
    const int value = text.toInt(&whole);
    // 0 and 32767 pass; 32768, -1 and 2.5 are refused, the last because toInt fails on it.
    if (text.isEmpty() || (whole && value >= 0 && value <= 32767)) {
        lastAccepted = box->text();
        return true;
    }
    Warn(QStringLiteral("Please enter a whole number from 0 to 32767."));
    // Without the blocker, putting the old text back would send the box's change signal and could
    // start this check again.
    const QSignalBlocker block(box);
    box->setText(lastAccepted);
    return false;
}

QString CoolingUnitsTitle(qint16 year)
{
    return CoolingLabelForYear(year).replace(QStringLiteral("&&"), QStringLiteral("&"))
           + QStringLiteral(" Cooling Units");
}
