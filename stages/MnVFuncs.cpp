/*
 * Moves a measure's M&V plan between its MVDetail row and an MVPlan, and looks up the reference
 * approaches offered for a plan section. Saving and loading mirror each other: texts get a blank
 * appended on the way out and are trimmed on the way in, and the group populations travel as one
 * comma-separated text. The approach lookups share one join from the measure's type and
 * calculation method to the reference tables, and translate between names and the stored
 * MVDefaults IDs.
 */
#include "stages/MnVFuncs.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "platform/ado/Ado.h"

#include <QDebug>
#include <QStringList>

namespace {

QString Text(ado::Recordset& rs, const char* column)
{
    return SafeCStr(rs.Value(QString::fromLatin1(column))).trimmed();
}

qint16 Code(ado::Recordset& rs, const char* column)
{
    return SafeCInt(rs.Value(QString::fromLatin1(column)));
}

// The added blank means that an empty text is stored as one blank; Text() trims it off on loading,
// along with blanks the user typed at either end.
void PutText(ado::Recordset& rs, const char* column, const QString& text)
{
    rs[QString::fromLatin1(column)] = text + QLatin1Char(' ');
}

void PutCode(ado::Recordset& rs, const char* column, qint16 code)
{
    rs[QString::fromLatin1(column)] = code;
}

} // namespace

// "12,30, " splits into "12", "30" and a blank: slots 1 and 2 get 12 and 30, and the blank, being
// no number, puts 0 into slot 3.
bool ParsePopSizes(const QString& text, std::array<qint16, kMVPopSlots>& pops)
{
    // Clearing first keeps populations of an earlier plan from surviving in slots that a shorter
    // text does not reach; slot 0 is left as it is.
    for (int g = 1; g < kMVPopSlots; ++g)
        pops[g] = 0;
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(','));
    bool fitted = true;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        bool ok = false;
        const int value = parts.at(k).trimmed().toInt(&ok);
        // The range is checked before the cast, which could otherwise turn 40000 into a negative
        // population.
        const qint16 population = (ok && value >= 0 && value <= 32767) ? static_cast<qint16>(value) : 0;
        // Part k belongs to slot k + 1. With 25 groups stored there are 26 parts, and the last, at
        // k = 25, is the blank after the final comma, which must not count as a dropped group.
        if (k + 1 >= kMVPopSlots) {
            // Only the trailing blank may lie beyond the last slot.
            if (ok)
                fitted = false;
            continue;
        }
        pops[k + 1] = population;
    }
    return fitted;
}

QString PopSizesText(const std::array<qint16, kMVPopSlots>& pops, qint16 groups)
{
    QString text;
    // The cap keeps the loop inside the array: 30 groups write slots 1 to 25. Groups of 10, 20 and
    // 5 give "10,20,5, ", and 0 groups give a single blank.
    const int last = std::min<int>(groups, kMVPopSlots - 1);
    for (int g = 1; g <= last; ++g)
        text += QString::number(pops[g]) + QLatin1Char(',');
    return text + QLatin1Char(' ');
}

void LoadMVPlan(qint16 measureID, MVPlan& plan)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM MVDetail WHERE ID=") + QString::number(measureID), WorkingConnection);
    QString pops;
    if (rs.Eof()) {
        plan = MVPlan{};
        // A fresh MVPlan has code 0 in these fields, so 99 has to be set after the reset to mark
        // the missing row.
        plan.LoadVerifApp = plan.HourVerifApp = plan.EquipApp = plan.ReportingApp = plan.ScheduleApp =
            kMVMissingApproach;
        pops = QStringLiteral("0");
    } else {
        plan.Name = Text(rs, "Name");
        plan.Title = Text(rs, "Title");
        plan.Phone = Text(rs, "Phone");
        plan.LoadVerifApp = Code(rs, "LoadVerifApp");
        plan.LoadVerifDetail = Text(rs, "LoadVerifDetail");
        plan.LoadVerifNotes = Text(rs, "LoadVerifNotes");
        plan.HourVerifApp = Code(rs, "HourVerifApp");
        plan.HourVerifDetail = Text(rs, "HourVerifDetail");
        plan.HourVerifNotes = Text(rs, "HourVerifNotes");
        plan.EquipApp = Code(rs, "EquipApp");
        plan.EquipDetail = Text(rs, "EquipDetail");
        plan.EquipNotes = Text(rs, "EquipNotes");
        plan.ReportingApp = Code(rs, "ReportingApp");
        plan.ReportingDetail = Text(rs, "ReportingDetail");
        plan.ReportingNotes = Text(rs, "ReportingNotes");
        plan.ScheduleApp = Code(rs, "ScheduleApp");
        plan.ScheduleDetail = Text(rs, "ScheduleDetail");
        plan.ScheduleNotes = Text(rs, "ScheduleNotes");
        plan.NumGroups = Code(rs, "NumGroups");
        pops = SafeCStr(rs.Value(QStringLiteral("PopSizes")));
    }
    rs.Close();
    if (!ParsePopSizes(pops, plan.PopSizes))
        qWarning("M&V plan of measure %d: populations beyond group %d were dropped", measureID, kMVPopSlots - 1);
}

void SaveMVPlan(qint16 measureID, const MVPlan& plan, qint16 part)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM MVDetail WHERE ID=") + QString::number(measureID), WorkingConnection,
            ado::adOpenDynamic, ado::adLockPessimistic);
    // A new row needs the ID, since LoadMVPlan finds the row by it.
    if (rs.Eof()) {
        rs.AddNew();
        rs[QStringLiteral("ID")] = measureID;
    }
    PutText(rs, "Name", plan.Name);
    PutText(rs, "Title", plan.Title);
    PutText(rs, "Phone", plan.Phone);
    PutCode(rs, "LoadVerifApp", plan.LoadVerifApp);
    PutText(rs, "LoadVerifDetail", plan.LoadVerifDetail);
    PutText(rs, "LoadVerifNotes", plan.LoadVerifNotes);
    PutCode(rs, "HourVerifApp", plan.HourVerifApp);
    PutText(rs, "HourVerifDetail", plan.HourVerifDetail);
    PutText(rs, "HourVerifNotes", plan.HourVerifNotes);
    if (part != 1) {
        PutCode(rs, "EquipApp", plan.EquipApp);
        PutText(rs, "EquipDetail", plan.EquipDetail);
        PutText(rs, "EquipNotes", plan.EquipNotes);
        PutCode(rs, "ReportingApp", plan.ReportingApp);
        PutText(rs, "ReportingDetail", plan.ReportingDetail);
        PutText(rs, "ReportingNotes", plan.ReportingNotes);
        PutCode(rs, "ScheduleApp", plan.ScheduleApp);
        PutText(rs, "ScheduleDetail", plan.ScheduleDetail);
        PutText(rs, "ScheduleNotes", plan.ScheduleNotes);
        PutCode(rs, "NumGroups", plan.NumGroups);
        // Only the first NumGroups slots are written, so lowering the group count drops the
        // populations above it from the row.
        rs[QStringLiteral("PopSizes")] = PopSizesText(plan.PopSizes, plan.NumGroups);
    }
    rs.Update();
    rs.Close();
}

namespace {

// The offered approaches of a section for the measure, joined to their details.
const char* const kOfferedApproaches =
    "FROM MVDefaults, MVDefDetails, Measure "
    "WHERE MVDefaults.MeasureTypeID = Measure.MeasureTypeID "
    "AND MVDefaults.CalcMethodID = Measure.CalcMethodID "
    "AND MVDefaults.SectionID = ? AND MVDefaults.DetailID = MVDefDetails.ID AND Measure.ID = ?";

// Whether the working database's MVDefDetails says which fuel an approach
// measures (databases made before it did offer every approach).
bool ApproachesHaveFuel()
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('MVDefDetails') WHERE name = 'Fuel'"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    const bool found = !rs.Eof() && SafeCInt(rs[0].Value()) > 0;
    rs.Close();
    return found;
}

// The approaches of a fuel the measure's savings are not in are left out: an
// electric approach needs kWh savings, a gas approach therm savings, unless
// the measure has neither (its fuel is not known yet).
const char* const kFitsTheFuel =
    " AND (COALESCE(MVDefDetails.Fuel, 0) NOT IN (1, 2)"
    " OR (MVDefDetails.Fuel = 1 AND (COALESCE(Measure.SavedKWh, 0) <> 0 OR COALESCE(Measure.SavedTherm, 0) = 0))"
    " OR (MVDefDetails.Fuel = 2 AND (COALESCE(Measure.SavedTherm, 0) <> 0 OR COALESCE(Measure.SavedKWh, 0) = 0)))";

} // namespace

QStringList GetMVApproachNames(qint16 measureID, qint16 sectionID)
{
    ado::Recordset rs;
    // The values follow the order of the question marks, section before measure; the fuel
    // condition has none, so it can be left out without changing them. A measure with 500 kWh and
    // 0 therms loses the approaches with Fuel 2 and keeps those with Fuel 1, 0 or null.
    rs.Open(QStringLiteral("SELECT MVDefDetails.Approach ") + QLatin1String(kOfferedApproaches)
                + (ApproachesHaveFuel() ? QLatin1String(kFitsTheFuel) : QLatin1String(""))
                + QStringLiteral(" ORDER BY MVDefaults.ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(sectionID), QVariant(measureID)});
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext())
        names << SafeCStr(rs.Value(QStringLiteral("Approach"))).trimmed();
    rs.Close();
    return names;
}

qint16 GetMVApproachCode(const QString& approach, qint16 measureID, qint16 sectionID)
{
    ado::Recordset rs;
    // No fuel condition applies here, so a name still finds its code when GetMVApproachNames would
    // leave it out. The lowest ID wins when several rows match.
    rs.Open(QStringLiteral("SELECT MVDefaults.ID ") + QLatin1String(kOfferedApproaches)
                + QStringLiteral(" AND TRIM(MVDefDetails.Approach) = TRIM(?) ORDER BY MVDefaults.ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            {QVariant(sectionID), QVariant(measureID), QVariant(approach)});
    const qint16 code = rs.Eof() ? kMVCustomApproach : SafeCInt(rs.Value(QStringLiteral("ID")));
    rs.Close();
    return code;
}

QString GetMVApproachName(qint16 code)
{
    // An unknown code gives 9999 as the detail ID; as long as MVDefDetails has no row with that
    // ID, the second lookup then falls back to "Custom".
    const qint16 detailID = LookupInt(QStringLiteral("DetailID"), QStringLiteral("MVDefaults"),
                                      QStringLiteral("ID = ?"), kMVCustomApproach, nullptr, {QVariant(code)});
    return LookupString(QStringLiteral("Approach"), QStringLiteral("MVDefDetails"), QStringLiteral("ID = ?"),
                        QStringLiteral("Custom"), nullptr, {QVariant(detailID)})
        .trimmed();
}

QString GetMVDefaultDetails(const QString& approach, qint16 measureID, qint16 sectionID)
{
    ado::Recordset rs;
    // The matching and order are those of GetMVApproachCode, so the text comes from the row whose
    // ID that function returns.
    rs.Open(QStringLiteral("SELECT MVDefDetails.Details ") + QLatin1String(kOfferedApproaches)
                + QStringLiteral(" AND TRIM(MVDefDetails.Approach) = TRIM(?) ORDER BY MVDefaults.ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            {QVariant(sectionID), QVariant(measureID), QVariant(approach)});
    QString details;
    if (!rs.Eof())
        details = SafeCStr(rs.Value(QStringLiteral("Details"))).trimmed();
    rs.Close();
    return details;
}
