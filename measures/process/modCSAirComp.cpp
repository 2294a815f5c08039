/*
 * Finds the per-unit kW of a compressor measure in reference tables whose names are themselves
 * data, and reads and writes the measure's row. The compressor type leads to a table, the control
 * code and, for types that use pressure, the nearest rated pressure lead to a pair of columns, and
 * the motor size picks the row. Names cannot be bound as parameters, so they are matched against
 * the database's schema and quoted before they enter a statement, while values are bound. The
 * queries run on the shared WorkingConnection, which must be open first.
 */
#include "measures/process/modCSAirComp.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "incentives/ReportTemplate.h"

#include <QStringList>
#include <QVariantList>

#include <cmath>

namespace {

// Widens the record's 16-bit fields to an int variant, which the database layer binds as an
// integer.
QVariant Int(qint32 value)
{
    return QVariant(static_cast<int>(value));
}

// The first row's first field of a statement with bound values; null without a row.
QVariant FirstValue(const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    QVariant value;
    bool found = !rs.Eof();
    if (found)
        value = rs.Fields(0).Value();
    rs.Close();
    // A null field comes back as an empty text because callers use isValid() to learn whether the
    // row exists. Passing the null on would make a row with an empty field look like a missing
    // row.
    return found ? (value.isNull() ? QVariant(QString()) : value) : QVariant();
}

// Doubling the inner quotes keeps the whole name a single SQL identifier.
QString QuoteName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The columns of a table of the working database in their order; empty when
// there is no such table.
QStringList TableColumns(const QString& table)
{
    QStringList columns;
    if (table.isEmpty())
        return columns;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {table});
    const bool exists = !rs.Eof();
    rs.Close();
    if (!exists)
        return columns;
    rs.Open(QStringLiteral("PRAGMA table_info(") + QuoteName(table) + QStringLiteral(")"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    while (!rs.Eof()) {
        columns << SafeCStr(rs[QStringLiteral("name")].Value());
        rs.MoveNext();
    }
    rs.Close();
    return columns;
}

bool HasColumn(const QStringList& columns, const QString& name)
{
    // SQLite matches column names without regard to case, so this test does too.
    return columns.contains(name, Qt::CaseInsensitive);
}

} // namespace

bool IsPressureInTypeRange(float pressure, qint16 compTypeID)
{
    float lowest = 0.0f;
    float highest = 0.0f;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT MinPressure, MaxPressure FROM CompType WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(compTypeID)});
    if (!rs.Eof()) {
        lowest = static_cast<float>(SafeCDbl(rs.Fields(0).Value()));
        highest = static_cast<float>(SafeCDbl(rs.Fields(1).Value()));
    }
    rs.Close();
    return lowest <= pressure && pressure <= highest;
}

qint16 FindNearestPressureColumn(float pressure, qint16 compTypeID, const QString& tableName)
{
    const QString table = tableName.isEmpty() ? GetCompTypeTable(compTypeID) : tableName;
    qint16 best = 0;
    for (const QString& column : TableColumns(table)) {
        const qint16 n = GetTrailingNumber(column);
        // A number of 0 cannot be a candidate, since best uses 0 for nothing found yet.
        if (n == 0)
            continue;
        const float dNew = std::fabs(pressure - static_cast<float>(n));
        const float dBest = std::fabs(pressure - static_cast<float>(best));
        // The first numbered column is taken whatever its distance; without the test for 0, a
        // pressure of 0 would stop the scan at once. After that the scan ends at the first column
        // that is farther away, so it relies on ascending numbers. With columns ending in 100 and
        // 125, a pressure of 110 takes 100 (10 away) and stops at 125 (15 away), while 112.5 is
        // 12.5 from both and takes 125.
        if (dBest >= dNew || best == 0)
            best = n;
        else
            break;
    }
    return best;
}

std::optional<bool> GetCSUsesPressure(qint16 compTypeID)
{
    const QVariant value =
        FirstValue(QStringLiteral("SELECT bCSUsesPressure FROM CompType WHERE ID = ?"), {Int(compTypeID)});
    // A missing row is kept apart from a stored false, so the caller picks the default;
    // LookupCSAirCompDemand takes false.
    if (!value.isValid())
        return std::nullopt;
    return SafeCDbl(value) != 0.0;
}

QString GetControlColumnCode(qint16 controlCode)
{
    // These are the leading parts of demand column names, so they must match the spelling used in
    // the reference tables.
    switch (controlCode) {
    case 1: return QStringLiteral("InValwO");
    case 2: return QStringLiteral("InValW");
    case 3: return QStringLiteral("Geo");
    case 4: return QStringLiteral("LdUn");
    default: return QString();
    }
}

std::optional<double> GetAnnualHoursForShifts(qint16 shiftsPerWeek)
{
    const QVariant value =
        FirstValue(QStringLiteral("SELECT AnnOpHours FROM AnnOpHours WHERE ID = ?"), {Int(shiftsPerWeek)});
    // An unknown shift count gives no value, so it cannot be mistaken for 0 hours.
    if (!value.isValid())
        return std::nullopt;
    return SafeCDbl(value);
}

QString GetCompTypeTable(qint16 compTypeID)
{
    const QVariant value = FirstValue(QStringLiteral("SELECT sTable FROM CompType WHERE ID = ?"), {Int(compTypeID)});
    // A missing row and a blank name both end as an empty text, for which TableColumns returns no
    // columns, so callers need no separate test.
    return value.isValid() ? SafeCStr(value).trimmed() : QString();
}

QList<qint16> GetCompTypeMotorSizes(qint16 compTypeID)
{
    QList<qint16> sizes;
    qint16 minHP = 0;
    qint16 maxHP = 0;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT MinHP, MaxHP FROM CompType WHERE ID = ?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(compTypeID)});
        if (!rs.Eof()) {
            minHP = SafeCInt(rs.Fields(0).Value());
            maxHP = SafeCInt(rs.Fields(1).Value());
        }
        rs.Close();
    }
    // A limit of 0, whether stored or left over from a missing row, ends the search before the
    // type's table is looked up.
    if (minHP == 0 || maxHP == 0)
        return sizes;
    const QString table = GetCompTypeTable(compTypeID);
    if (!HasColumn(TableColumns(table), QStringLiteral("MotorSize")))
        return sizes;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT MotorSize FROM ") + QuoteName(table)
                + QStringLiteral(" WHERE MotorSize >= ? AND MotorSize <= ? ORDER BY MotorSize"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(minHP), Int(maxHP)});
    while (!rs.Eof()) {
        const qint16 size = SafeCInt(rs.Fields(0).Value());
        // The rows come sorted, so equal sizes are neighbours and comparing with the last one kept
        // is enough to drop repeats.
        if (size != 0 && (sizes.isEmpty() || sizes.constLast() != size))
            sizes << size;
        rs.MoveNext();
    }
    rs.Close();
    return sizes;
}

CSAirCompDemand LookupCSAirCompDemand(const CSAirCompRecord& record)
{
    CSAirCompDemand demand;
    const QString table = GetCompTypeTable(record.CompType);
    const QStringList columns = TableColumns(table);
    if (columns.isEmpty()) {
        demand.Reason = QStringLiteral("the compressor type has no reference table.");
        return demand;
    }
    // The column names are built in steps: code 3 gives Geo_Base and Geo_Prop, and with a nearest
    // rating of 100 they become Geo_Base_100 and Geo_Prop_100. An unknown code leaves just _Base
    // and _Prop, and a nearest pressure of 0 adds _0; the column check below decides whether such
    // names exist.
    const QString code = GetControlColumnCode(record.CompControl);
    QString baseColumn = code + QStringLiteral("_Base");
    QString propColumn = code + QStringLiteral("_Prop");
    if (GetCSUsesPressure(record.CompType).value_or(false)) {
        const QString p = QString::number(FindNearestPressureColumn(record.OpPressure, record.CompType, table));
        baseColumn += QLatin1Char('_') + p;
        propColumn += QLatin1Char('_') + p;
    }
    // This has to come before the SELECT: SQLite may take a double-quoted name that matches no
    // column as a text literal, so a wrong name could return its own text instead of failing.
    if (!HasColumn(columns, QStringLiteral("MotorSize")) || !HasColumn(columns, baseColumn)
        || !HasColumn(columns, propColumn)) {
        demand.Reason = QStringLiteral("the reference table has no demand for this control method and pressure.");
        return demand;
    }
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + QuoteName(baseColumn) + QStringLiteral(", ") + QuoteName(propColumn)
                + QStringLiteral(" FROM ") + QuoteName(table) + QStringLiteral(" WHERE MotorSize = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {static_cast<double>(record.MotorHP)});
    // Found turns true only when the row exists and both cells are filled, so an empty cell is
    // reported and not passed on as 0 kW.
    if (rs.Eof()) {
        demand.Reason = QStringLiteral("the reference table has no row for a ") + SingleText(record.MotorHP)
                        + QStringLiteral(" hp motor.");
    } else if (rs.Fields(0).Value().isNull() || rs.Fields(1).Value().isNull()) {
        demand.Reason = QStringLiteral("the reference table's demand for this motor size is empty.");
    } else {
        demand.Found = true;
        demand.BaseKW = SafeCDbl(rs.Fields(0).Value());
        demand.PropKW = SafeCDbl(rs.Fields(1).Value());
    }
    rs.Close();
    return demand;
}

void LoadCSAirCompMeasure(qint16 measureID, CSAirCompRecord& record)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT NumUnits, CompType, CompControl, MotorHP, OpPressure, NumShifts "
                           "FROM AirCompressorMeasure WHERE ID = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(measureID)});
    if (!rs.Eof()) {
        // Fields are read by position, so the indexes must follow the SELECT list.
        record.NumUnits = SafeCInt(rs.Fields(0).Value());
        record.CompType = SafeCInt(rs.Fields(1).Value());
        record.CompControl = SafeCInt(rs.Fields(2).Value());
        record.MotorHP = static_cast<float>(SafeCDbl(rs.Fields(3).Value()));
        record.OpPressure = static_cast<float>(SafeCDbl(rs.Fields(4).Value()));
        record.NumShifts = static_cast<qint16>(SafeCLng(rs.Fields(5).Value()));
    }
    rs.Close();
}

void SaveCSAirCompMeasure(qint16 measureID, const CSAirCompRecord& record)
{
    // One list serves both statements, so its order must match the SET list and the INSERT
    // columns. Only the ID moves: last for the UPDATE's WHERE, first for the INSERT.
    const QVariantList values{Int(record.NumUnits),
                              Int(record.CompType),
                              Int(record.CompControl),
                              static_cast<double>(record.MotorHP),
                              static_cast<double>(record.OpPressure),
                              Int(record.NumShifts)};
    QVariantList update = values;
    update << Int(measureID);
    // The count of changed rows tells whether the measure has a row. SQLite counts a matched row
    // even when its values stay the same, so saving an unchanged record does not fall through to
    // the INSERT.
    if (WorkingConnection->Execute(QStringLiteral("UPDATE AirCompressorMeasure SET NumUnits = ?, CompType = ?, "
                                                  "CompControl = ?, MotorHP = ?, OpPressure = ?, NumShifts = ? "
                                                  "WHERE ID = ?"),
                                   update)
        > 0)
        return;
    QVariantList insert{Int(measureID)};
    insert << values;
    WorkingConnection->Execute(QStringLiteral("INSERT INTO AirCompressorMeasure (ID, NumUnits, CompType, CompControl, "
                                              "MotorHP, OpPressure, NumShifts) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               insert);
}
