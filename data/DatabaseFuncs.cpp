/*
 * Opens and reopens the program's database files and reads or writes single values in them for the
 * rest of the program. Most reads build a short SELECT, pass through OpenBound, which turns
 * numbers in the condition into parameters, and take the first row. LookupInt, LookupDouble and
 * LookupString return a caller's default when no row is found, while FirstValue and FirstRow
 * return an empty optional that each accessor turns into its own fallback. Two shared connections,
 * WorkingConnection and StoreConnection, must be open before the accessors that use them run. The
 * PlainC conversions throw ConversionError on Null, so a Null column can surface as an exception
 * where a missing row does not.
 */
#include "data/DatabaseFuncs.h"

#include "data/GlobalVars.h"

#include "data/Conversions.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

// Whether the file at path (or its log or journal) is refused because it is
// not a regular file; notRegular, when given, then says why.
bool RefusedAsNotRegular(const QString& path, QString* notRegular)
{
    // An empty refusal means the path is accepted. The caller's string is overwritten in that case
    // too, so text left from an earlier call does not linger.
    const QString refusal = ado::NotRegularFileRefusal(path);
    if (notRegular)
        *notRegular = refusal;
    return !refusal.isEmpty();
}

} // namespace

// Opens the file on a new connection and hands it to conn only once it is open. On failure conn is
// neither closed nor replaced, so the caller keeps working with the database it had.
bool OpenDatabaseFile(const QString& path, ado::ConnectionPtr& conn, QString* notRegular)
{
    const QFileInfo info(path);
    // The order of the tests matters to callers: a missing file returns before notRegular is
    // written, so the string then keeps whatever it held. A hidden file is turned down without a
    // reason.
    if (!info.exists() || RefusedAsNotRegular(path, notRegular) || !info.isFile() || info.isHidden())
        return false;

    auto fresh = ado::NewConnection();
    try {
        fresh->Open(kJet40Provider + ado::QuoteDataSource(path) + kConnectionTail);
    } catch (const ado::DbError&) {
        // The second provider is tried only when the first one throws. If both throw, nothing is
        // reported here; the state check below turns that into false.
        try {
            fresh->Open(kJet351Provider + ado::QuoteDataSource(path) + kConnectionTail);
        } catch (const ado::DbError&) {
        }
    }
    if (fresh->State() != ado::adStateOpen)
        return false;

    // The old connection is closed only now that the new one is known to be open. Closing it
    // earlier would leave the caller with no database after a failed open.
    if (conn)
        conn->Close();
    conn = fresh;
    return true;
}

// Switches the same connection object to another file, so code holding a reference to it sees the
// new database without being told. As the object has to be closed before it can be opened again,
// the old connection string is kept for going back.
bool ReopenConnection(ado::Connection& conn, const QString& path, QString* notRegular)
{
    if (RefusedAsNotRegular(path, notRegular))
        return false;
    QString previous;
    // A connection that was closed on entry leaves previous empty, and a failed open then has
    // nothing to restore.
    if (conn.State() == ado::adStateOpen) {
        previous = conn.ConnectionString();
        conn.Close();
    }
    const QString source = ado::QuoteDataSource(path);
    bool failed = false;
    try {
        conn.Open(kJet40Provider + source + kConnectionTail);
    } catch (const ado::DbError&) {
        failed = true;
    }
    // The fallback runs after an exception and also when Open returned without leaving the
    // connection open. The flag is cleared first so that it describes the second attempt alone.
    if (failed || conn.State() != ado::adStateOpen) {
        failed = false;
        try {
            conn.Open(kJet351Provider + source + kConnectionTail);
        } catch (const ado::DbError&) {
            failed = true;
        }
    }
    if (failed || conn.State() != ado::adStateOpen) {
        // Going back to the old database still counts as failure, so the result is false either
        // way. If the old one cannot be opened again, that error is swallowed and the connection
        // may be left closed; a caller that goes on using it should check State.
        if (!previous.isEmpty()) {
            try {
                conn.Open(previous);
            } catch (const ado::DbError&) {
            }
        }
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- generic lookups

namespace {

// A null connection stands for WorkingConnection, looked up at each call, so a replaced global is
// picked up. The result is a reference to the argument or the global, not a copy.
const ado::ConnectionPtr& Conn(const ado::ConnectionPtr& conn)
{
    return conn ? conn : WorkingConnection;
}

// A statement of the program's own whose condition compares columns with
// whole numbers written in (WHERE ID=12), with those numbers bound instead,
// so that one prepared statement serves every record. Statements that
// already take parameters or hold quoted text are left as they are.
void OpenBound(ado::Recordset& rs, const QString& sql, const ado::ConnectionPtr& conn, const QVariantList& params)
{
    // Only text from the first WHERE onward is searched, so numbers in the column list stay put. A
    // statement with caller parameters must not be rewritten, because added marks would shift the
    // order of the values.
    const qsizetype where = sql.indexOf(QStringLiteral(" WHERE "), 0, Qt::CaseInsensitive);
    if (!params.isEmpty() || where < 0 || sql.contains(QLatin1Char('?')) || sql.contains(QLatin1Char('\''))
        || sql.contains(QLatin1Char('"'))) {
        rs.Open(sql, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
        return;
    }
    // The name must stand directly before the equals sign, so "ID > 0" and a join such as "m.ID =
    // pm.MeasureID" are not touched. Nine digits at most keep the value within an int, and the
    // final lookahead rejects 12.5 as a whole instead of binding its 12.
    static const QRegularExpression compared(
        QStringLiteral("(\\b[A-Za-z_][A-Za-z0-9_.]*\\s*=\\s*)(-?\\d{1,9})(?![\\w.])"));
    QString bound = sql.left(where);
    QVariantList values;
    // from marks the end of the text already copied. With "WHERE ID=12 AND LineItem=3" the loop
    // copies up to 12, adds a mark, continues after 12, and ends with "WHERE ID=? AND LineItem=?"
    // and the values 12 and 3, in the order of their marks.
    qsizetype from = where;
    for (auto it = compared.globalMatch(sql, where); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bound += QStringView(sql).mid(from, m.capturedStart(2) - from);
        bound += QLatin1Char('?');
        values << m.captured(2).toInt();
        from = m.capturedEnd(2);
    }
    // The rest after the last number is copied here. When nothing matched, this restores the full
    // statement and the value list is empty.
    bound += QStringView(sql).mid(from);
    rs.Open(bound, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, values);
}

// Runs "SELECT field FROM table [WHERE where]" and opens it on rs.
void OpenLookup(ado::Recordset& rs, const QString& field, const QString& table, const QString& where,
                const ado::ConnectionPtr& conn, const QVariantList& params)
{
    QString sql = QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table;
    // A blank condition is dropped, and the lookup then reads the first row of the whole table.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    OpenBound(rs, sql, Conn(conn), params);
}

bool HasRow(const ado::Recordset& rs)
{
    return !(rs.Bof() && rs.Eof()) && !rs.Eof();
}

} // namespace

// Text form of a value, with error 94 for Null instead of an empty string. Booleans are spelled
// out because QVariant would give "true" and "false" in lower case, and doubles go through
// NumberText rather than Qt's own formatting.
QString PlainCStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw ConversionError(94, QStringLiteral("Invalid use of Null"));
    if (value.typeId() == QMetaType::Double)
        return NumberText(value.toDouble());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

// Converts to a 16-bit integer, throwing 94 for Null, 13 for a value that is no number and 6 when
// it does not fit.
qint16 PlainCInt(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw ConversionError(94, QStringLiteral("Invalid use of Null"));
    double number = 0;
    if (!ValueToNumber(value, number))
        throw ConversionError(13, QStringLiteral("Type mismatch"));
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The range is tested after rounding, so 32767.4 is accepted and 32767.5, which becomes 32768,
    // overflows. The test must come before the cast, which is undefined for values out of range.
    const double rounded = std::nearbyint(number);
    if (!std::isfinite(rounded) || rounded < -32768.0 || rounded > 32767.0)
        throw ConversionError(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(rounded);
}

double PlainCDbl(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw ConversionError(94, QStringLiteral("Invalid use of Null"));
    double number = 0;
    if (!ValueToNumber(value, number))
        throw ConversionError(13, QStringLiteral("Type mismatch"));
    return number;
}

// The default covers a missing row and a column whose type is not numeric. A Null in a numeric
// column does not select it; the result is then whatever SafeCInt makes of the value.
qint16 LookupInt(const QString& field, const QString& table, const QString& where, qint16 def,
                 const ado::ConnectionPtr& conn, const QVariantList& params)
{
    ado::Recordset rs;
    OpenLookup(rs, field, table, where, conn, params);
    qint16 result = def;
    if (HasRow(rs) && IsNumericFieldType(rs.Fields(0).Type()))
        result = SafeCInt(rs.Fields(0).Value());
    rs.Close();
    return result;
}

double LookupDouble(const QString& field, const QString& table, const QString& where, double def,
                    const ado::ConnectionPtr& conn, const QVariantList& params)
{
    ado::Recordset rs;
    OpenLookup(rs, field, table, where, conn, params);
    double result = def;
    if (HasRow(rs) && IsNumericFieldType(rs.Fields(0).Type()))
        result = SafeCDbl(rs.Fields(0).Value());
    rs.Close();
    return result;
}

// Unlike the numeric lookups this has no type check, so a number column is returned as text. The
// default is used only when there is no row; a Null in the row found throws from PlainCStr.
QString LookupString(const QString& field, const QString& table, const QString& where, const QString& def,
                     const ado::ConnectionPtr& conn, const QVariantList& params)
{
    ado::Recordset rs;
    OpenLookup(rs, field, table, where, conn, params);
    QString result = def;
    if (HasRow(rs))
        result = PlainCStr(rs.Fields(0).Value());
    rs.Close();
    return result;
}

bool IsTextFieldType(qint32 typeCode)
{
    switch (typeCode) {
    case 8:
    case 129:
    case 130:
    case 200:
    case 201:
    case 202:
    case 203: return true;
    default: return false;
    }
}

// Decides whether LookupInt and LookupDouble read a column at all. The codes here and in
// IsTextFieldType do not overlap, and a code in neither list, such as 7, makes those lookups
// return their default.
bool IsNumericFieldType(qint32 typeCode)
{
    switch (typeCode) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 131:
    case 139: return true;
    default: return false;
    }
}

// Finds a message by form name and code, or returns an empty string when the pair is unknown. The
// values are bound in the order of the marks, code first, which is the reverse of the arguments.
QString GetFormMessage(const QString& formName, const QString& code)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT m.Message FROM Messages m, Forms f "
                           "WHERE m.Code = ? AND m.FormID = f.ID AND f.Name = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {code, formName});
    QString result;
    if (HasRow(rs))
        result = PlainCStr(rs.Fields(0).Value());
    rs.Close();
    return result;
}

// ---------------------------------------------------------------- named accessors

namespace {

QString Num(qint64 value)
{
    return QString::number(value);
}

// The first column of the first row of a statement of the program's own,
// or nothing when there is no row.
std::optional<QVariant> FirstValue(const QString& sql, const ado::ConnectionPtr& conn, const QVariantList& params = {})
{
    ado::Recordset rs;
    OpenBound(rs, sql, Conn(conn), params);
    // The optional keeps two cases apart: it is empty when there is no row, but holds a null
    // QVariant when the row exists and its column is Null. Callers that pass the value on to a
    // PlainC conversion therefore throw only in the second case.
    std::optional<QVariant> value;
    if (!rs.Eof())
        value = rs.Fields(0).Value();
    rs.Close();
    return value;
}

// The named columns of the first row, or nothing when there is no row.
std::optional<QVariantList> FirstRow(const QString& sql, const QStringList& columns)
{
    ado::Recordset rs;
    OpenBound(rs, sql, WorkingConnection, {});
    std::optional<QVariantList> row;
    if (!rs.Eof()) {
        // The list is created before it is filled, and its values follow the order of columns, so
        // callers can read them by position.
        row.emplace();
        for (const QString& column : columns)
            row->push_back(rs[column].Value());
    }
    rs.Close();
    return row;
}

// One-column writer: sets the column of the first matching row.
void WriteColumn(const QString& table, const QString& column, const QString& keyColumn, qint16 key,
                 const QVariant& value, const ado::ConnectionPtr& conn)
{
    ado::Recordset rs;
    // The dynamic cursor and pessimistic lock are there because the row is changed through the
    // recordset; the read-only settings used for lookups would not allow Update. When no row
    // matches, nothing is written and the caller is not told.
    rs.Open("SELECT " + column + " FROM " + table + " WHERE " + keyColumn + "=" + Num(key), Conn(conn),
            ado::adOpenDynamic, ado::adLockPessimistic);
    if (!rs.Eof()) {
        rs.Fields(0) = value;
        rs.Update();
    }
    rs.Close();
}

// Fills ids for counting from 1: slot 0 holds 0 and the linked IDs follow in ascending order. IDs
// 7 and 9 give {0, 7, 9}, and a project without links gives {0}, so the number of links is the
// size less one.
void GetLinkIDs(const QString& table, const QString& column, qint16 projectID, QVector<qint16>& ids)
{
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + table + " WHERE ProjectID=" + Num(projectID) + " ORDER BY " + column,
            Conn(StoreConnection), ado::adOpenStatic, ado::adLockReadOnly);
    // The IDs are collected separately first, so a Null or too large ID that makes PlainCInt throw
    // leaves the caller's list unchanged.
    QVector<qint16> found;
    while (!rs.Eof()) {
        found.push_back(PlainCInt(rs[column].Value()));
        rs.MoveNext();
    }
    rs.Close();
    ids.fill(0, found.size() + 1);
    for (int i = 0; i < found.size(); ++i)
        ids[i + 1] = found[i];
}

} // namespace

// Returns -1 for an unknown name. The name is bound, so a quote in it stays part of the value
// instead of ending the SQL text.
qint16 GetStoredProjectID(const QString& projectName)
{
    return LookupInt("ID", "Project", "Name = ?", -1, StoreConnection, {projectName});
}

QString GetStoredProjectName(qint16 projectID)
{
    return LookupString("Name", "Project", "ID=" + Num(projectID), QString(), StoreConnection);
}

qint16 GetStoredProjectSponsorID(const QString& projectName)
{
    return LookupInt("SponsorID", "Project", "Name = ?", -1, StoreConnection, {projectName});
}

qint16 GetProjectSponsorID(qint16 projectID)
{
    return LookupInt("SponsorID", "Project", "ID=" + Num(projectID), -1);
}

qint16 GetProjectUtilityID(qint16 projectID)
{
    return LookupInt("UtilityID", "Project", "ID=" + Num(projectID), -1);
}

// The null connection makes the lookup run on WorkingConnection, through Conn. An unknown name
// gives -1.
qint16 GetUtilityIDByName(const QString& fullName)
{
    return LookupInt("ID", "Utility", "FullName = ?", -1, nullptr, {fullName});
}

qint16 GetCustomerProjectID(qint16 customerID)
{
    return LookupInt("ProjectID", "ProjectCustomer", "CustomerID=" + Num(customerID), -1);
}

qint16 GetMeasureProjectID(qint16 measureID)
{
    return LookupInt("ProjectID", "ProjectMeasure", "MeasureID=" + Num(measureID), -1);
}

qint16 GetMeasureApproach(qint16 measureID)
{
    return LookupInt("ApproachID", "Measure", "ID=" + Num(measureID), -1);
}

qint16 GetMeasureApproachID(qint16 measureID)
{
    return GetMeasureApproach(measureID);
}

qint16 GetMeasureTypeIDByName(const QString& typeName)
{
    return LookupInt("ID", "MeasureType", "Name = ?", -1, nullptr, {typeName});
}

QString GetMeasureTypeName(qint32 measureTypeID)
{
    return LookupString("Name", "MeasureType", "ID=" + Num(measureTypeID), QString());
}

qint16 GetMeasureTypeID(qint16 measureID)
{
    return LookupInt("MeasureTypeID", "Measure", "ID=" + Num(measureID), -1);
}

qint16 GetMeasureCalcMethodID(qint16 measureID)
{
    return LookupInt("CalcMethodID", "Measure", "ID=" + Num(measureID), -1);
}

// Takes the ID of a WeatherZone row, not the zone itself, and returns that row's ZoneID, or -1
// when there is no such row.
qint16 GetWeatherZone(qint16 weatherZoneRowID)
{
    return LookupInt("ZoneID", "WeatherZone", "ID=" + Num(weatherZoneRowID), -1);
}

// ID 0 answers "Unknown" without a query. The text "-1" serves as the default that marks a missing
// row, which becomes "None Selected".
QString GetUtilityName(qint16 utilityID)
{
    if (utilityID == 0)
        return QStringLiteral("Unknown");
    const QString name = LookupString("FullName", "Utility", "ID=" + Num(utilityID), QStringLiteral("-1"));
    return name == QLatin1String("-1") ? QStringLiteral("None Selected") : name;
}

// Tests the latest stage first, so a later date wins even if an earlier one is blank: with only
// the install date set the result is 3. Blank text counts as not submitted, 1 is never returned,
// and a Null date throws from PlainCStr.
qint32 GetLastSubmittedLevel(qint16 projectID)
{
    const QString where = "ID=" + Num(projectID);
    const QString app = LookupString("AppSubmitDate", "Project", where, QString()).trimmed();
    const QString install = LookupString("InstallSubmitDate", "Project", where, QString()).trimmed();
    const QString year1 = LookupString("Year1SubmitDate", "Project", where, QString()).trimmed();
    if (!year1.isEmpty())
        return 4;
    if (!install.isEmpty())
        return 3;
    if (!app.isEmpty())
        return 2;
    return 0;
}

// Takes the approach of whichever of the project's measures comes back first, since the statement
// sets no order. A project without measures gives 0.
qint16 GetProjectApproachID(qint16 projectID)
{
    const auto value =
        FirstValue("SELECT m.ApproachID FROM Measure m, ProjectMeasure pm WHERE m.ID = pm.MeasureID AND pm.ProjectID = "
                       + Num(projectID),
                   WorkingConnection);
    return value ? PlainCInt(*value) : qint16(0);
}

QString GetMeasureTypeNameOfMeasure(qint16 measureID)
{
    const auto value = FirstValue("SELECT mt.Name FROM MeasureType mt, Measure m WHERE m.ID=" + Num(measureID)
                                      + " AND mt.ID=m.MeasureTypeID",
                                  WorkingConnection);
    return value ? PlainCStr(*value) : QString();
}

qint16 CountStoredProjects()
{
    // COUNT yields a row even for an empty table, so zero projects come back as 0. Projects with
    // an ID of 0 or below are left out, and a count above 32767 throws Overflow.
    return PlainCInt(FirstValue("SELECT COUNT(ID) FROM Project WHERE ID > 0", StoreConnection).value_or(QVariant()));
}

qint16 CountProjectCustomers(qint16 projectID)
{
    return PlainCInt(FirstValue("SELECT COUNT(CustomerID) FROM ProjectCustomer WHERE ProjectID =" + Num(projectID),
                                WorkingConnection)
                         .value_or(QVariant()));
}

void GetProjectCustomerIDs(qint16 projectID, QVector<qint16>& ids)
{
    GetLinkIDs(QStringLiteral("ProjectCustomer"), QStringLiteral("CustomerID"), projectID, ids);
}

void GetProjectSiteIDs(qint16 projectID, QVector<qint16>& ids)
{
    GetLinkIDs(QStringLiteral("ProjectSite"), QStringLiteral("SiteID"), projectID, ids);
}

void GetProjectMeasureIDs(qint16 projectID, QVector<qint16>& ids)
{
    GetLinkIDs(QStringLiteral("ProjectMeasure"), QStringLiteral("MeasureID"), projectID, ids);
}

// The table code picks the equipment table that rowID refers to. "N/A" stands for a row that does
// not exist, while a Null code in an existing row throws.
QString GetEquipmentCode(qint16 rowID, qint32 tableCode)
{
    QString table;
    switch (tableCode) {
    case 1: table = QStringLiteral("LightingTableCS"); break;
    case 2: table = QStringLiteral("HVACDescriptionCS"); break;
    case 3: table = QStringLiteral("VSDDescriptionCS"); break;
    default: break; // no table: the statement fails
    }
    const auto value = FirstValue("SELECT EquipmentCode FROM " + table + " WHERE ID=" + Num(rowID), WorkingConnection);
    return value ? PlainCStr(*value) : QStringLiteral("N/A");
}

namespace {

// The ID columns of LightingTable that a catalogue lookup may name, as the
// schema spells them; empty for any other name, which then finds nothing.
QString LightingTableIDColumn(const QString& name)
{
    // A column name cannot be bound as a parameter and has to go into the SQL text. Returning the
    // spelling from this list, not the caller's, means that only these five names can get there.
    for (const char* column : {"LampTypeID", "TubeLengthID", "BallastTypeID", "LampsPerFixID", "WattsPerLampID"})
        if (name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return QLatin1String(column);
    return QString();
}

} // namespace

// Returns the description only if the definition is used in the given column of LightingTable. An
// ID that exists but is used only in another column gives an empty string, as does an unknown
// column name.
QString GetLightingTableDefDescription(qint16 definitionID, const QString& lightingTableColumn)
{
    const QString column = LightingTableIDColumn(lightingTableColumn);
    if (column.isEmpty())
        return QString();
    const auto value = FirstValue("SELECT Description FROM LightingTableDefs WHERE ID=" + Num(definitionID)
                                      + " AND ID IN (SELECT DISTINCT " + column + " FROM LightingTable)",
                                  WorkingConnection);
    return value ? PlainCStr(*value) : QString();
}

// The reverse of GetLightingTableDefDescription, with the same limit to definitions used in the
// named column. Returns 0 when nothing matches.
qint16 GetLightingTableDefID(const QString& description, const QString& lightingTableColumn)
{
    const QString column = LightingTableIDColumn(lightingTableColumn);
    if (column.isEmpty() || description.isEmpty())
        return 0;
    // The first row in ID order decides when two rows share a description.
    const auto value = FirstValue("SELECT ID FROM LightingTableDefs WHERE Description = ? AND ID IN (SELECT DISTINCT "
                                      + column + " FROM LightingTable) ORDER BY ID",
                                  WorkingConnection, {description});
    return value ? PlainCInt(*value) : qint16(0);
}

qint16 GetHVACDescriptionID(const QString& description)
{
    const auto value =
        FirstValue("SELECT ID FROM HVACDescriptionCS WHERE Description = ?", WorkingConnection, {description});
    return value ? PlainCInt(*value) : qint16(0);
}

// All five IDs must match one row of LightingTable. A combination that is not in the table gives
// 0.0, which cannot be told from a stored zero.
double GetWattsPerFixture(qint16 lampTypeID, qint16 tubeLengthID, qint16 ballastTypeID, qint16 lampsPerFixID,
                          qint16 wattsPerLampID)
{
    const auto value =
        FirstValue("SELECT WattsPerFixture FROM LightingTable WHERE LampTypeID=" + Num(lampTypeID)
                       + " AND TubeLengthID=" + Num(tubeLengthID) + " AND BallastTypeID=" + Num(ballastTypeID)
                       + " AND LampsPerFixID=" + Num(lampsPerFixID) + " AND WattsPerLampID=" + Num(wattsPerLampID),
                   WorkingConnection);
    return value ? PlainCDbl(*value) : 0.0;
}

// A missing row is passed on as an empty QVariant, so SafeCDbl settles that case as well as a
// Null, and nothing is thrown by a PlainC conversion here.
double GetSpaceTypeUsage(qint16 spaceTypeID)
{
    return SafeCDbl(FirstValue("SELECT Usage FROM LightingSpaceTypes WHERE ID=" + Num(spaceTypeID), WorkingConnection)
                        .value_or(QVariant()));
}

// The line item comes before the measure here, the other way round from HasCustomLamp. Both are
// qint16, so the compiler will not notice a swap. The table's ID column holds the measure's ID.
qint16 GetLightingControlType(qint16 lineItem, qint16 measureID)
{
    return SafeCInt(FirstValue("SELECT ControlType FROM LightingControlDetail WHERE ID=" + Num(measureID)
                                   + " AND LineItem=" + Num(lineItem),
                               WorkingConnection)
                        .value_or(QVariant()));
}

// Returns true if either lamp of the line is a custom one. The two flags are only ever raised, not
// cleared, so the caller must set them to false first; this also lets one pair gather results over
// several lines. With 999 as LampTypeIDE and 5 as LampTypeIDP, only existing is raised.
bool HasCustomLamp(qint16 measureID, qint16 lineItem, bool& existing, bool& proposed)
{
    constexpr qint16 kCustomLamp = 999;
    const auto row = FirstRow("SELECT LampTypeIDE, LampTypeIDP FROM LightingDetail WHERE ID=" + Num(measureID)
                                  + " AND LineItem=" + Num(lineItem),
                              {QStringLiteral("LampTypeIDE"), QStringLiteral("LampTypeIDP")});
    if (!row)
        return false;
    if (SafeCInt(row->at(0)) == kCustomLamp)
        existing = true;
    if (SafeCInt(row->at(1)) == kCustomLamp)
        proposed = true;
    return SafeCInt(row->at(0)) == kCustomLamp || SafeCInt(row->at(1)) == kCustomLamp;
}

bool HasCustomControlLamp(qint16 measureID, qint16 lineItem)
{
    const auto value = FirstValue("SELECT LampTypeID FROM LightingControlDetail WHERE ID=" + Num(measureID)
                                      + " AND LineItem=" + Num(lineItem),
                                  WorkingConnection);
    return value && SafeCInt(*value) == 999;
}

qint16 GetUtilityIDByMeterNum(const QString& utilityMeterNum)
{
    // The meter page stores a number followed by one blank: numbers are compared without surrounding blanks.
    return SafeCInt(FirstValue("SELECT UtilityID FROM Meter WHERE TRIM(UtilityMeterNum) = TRIM(?) COLLATE NOCASE",
                               WorkingConnection, {utilityMeterNum})
                        .value_or(QVariant()));
}

// Field, table and key names go into the SQL as given and must be real names in the schema. A key
// written as a whole number of up to nine digits is bound by OpenBound; one with a fraction stays
// in the text.
qint16 LookupIntByKey(const QString& field, const QString& table, double keyValue, const QString& keyField)
{
    return SafeCInt(
        FirstValue("SELECT " + field + " FROM " + table + " WHERE " + keyField + " = " + NumberText(keyValue),
                   WorkingConnection)
            .value_or(QVariant()));
}

qint16 GetMeasureUtilityID(qint16 measureID)
{
    // Meter IDs are numbered within their site: the measure's site and meter
    // number together name its meter.
    const auto row = FirstRow("SELECT SiteID, MeterID FROM Measure WHERE ID = " + Num(measureID),
                              {QStringLiteral("SiteID"), QStringLiteral("MeterID")});
    if (!row)
        return 0;
    return SafeCInt(FirstValue("SELECT UtilityID FROM Meter WHERE SiteID = " + Num(SafeCInt(row->at(0)))
                                   + " AND ID = " + Num(SafeCInt(row->at(1))),
                               WorkingConnection)
                        .value_or(QVariant()));
}

QString GetNameByID(const QVariant& rowID, const QString& table)
{
    return SafeCStr(FirstValue("SELECT Name FROM " + table + " WHERE ID=" + Num(SafeCLng(rowID)), WorkingConnection)
                        .value_or(QVariant()));
}

// The list has three entries even when the table has fewer rows; the rest stay empty. Names are
// placed in ID order, so a position is a rank and not the utility's ID.
QStringList GetUtilityNames()
{
    QStringList names = {QString(), QString(), QString()};
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT FullName FROM Utility ORDER BY ID"), WorkingConnection);
    // The programme has three utilities; rows past the third are not listed.
    for (int i = 0; i < names.size() && !rs.Eof(); ++i) {
        names[i] = PlainCStr(rs.Fields(0).Value());
        rs.MoveNext();
    }
    rs.Close();
    return names;
}

// Returns 1 for a gas measure and 0 otherwise. A type other than 0 decides alone: 4 gives 1 and 2
// gives 0. Only type 0 calls generalEndUse, which spares the other types a query, and an end use
// of 3 then gives 1. A Null type throws.
qint16 GasMeasureOf(const QVariant& measureTypeID, const std::function<QVariant()>& generalEndUse)
{
    constexpr qint16 kBoiler = 4;
    constexpr qint16 kGasEndUse = 3;
    const qint16 type = PlainCInt(measureTypeID);
    if (type != 0)
        return type == kBoiler ? 1 : 0;
    return SafeCInt(generalEndUse()) == kGasEndUse ? 1 : 0;
}

qint16 IsGasMeasure(qint16 measureID)
{
    const auto row =
        FirstRow("SELECT * from Measure m Where m.ID = " + Num(measureID), {QStringLiteral("MeasureTypeID")});
    // A measure without its row counts as a general one.
    return GasMeasureOf(row ? row->at(0) : QVariant(qint16(0)), [measureID] {
        return FirstValue("SELECT EndUseID FROM GeneralMeasure WHERE ID =" + Num(measureID), WorkingConnection)
            .value_or(QVariant());
    });
}

// Maps the measure type to an end use and queries GeneralMeasure only for type 0. Negative results
// mark failures: -2 when a general measure has no row there, -3 for an unlisted type, which
// includes the -1 that GetMeasureTypeID returns for a missing measure. Type 4 gives 3, in step
// with GasMeasureOf.
qint16 GetMeasureEndUse(qint16 measureID)
{
    switch (GetMeasureTypeID(measureID)) {
    case 1:
    case 11: return 1;
    case 2: return 2;
    case 4: return 3;
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12: return 4;
    case 0: {
        const auto value =
            FirstValue("SELECT EndUseID FROM GeneralMeasure WHERE ID =" + Num(measureID), WorkingConnection);
        return value ? PlainCInt(*value) : qint16(-2);
    }
    default: return -3;
    }
}

// The order of the type numbers is the order of the names returned. Type 12 is listed for method 2
// only when ProgramYear is above 2002. A type missing from the table leaves an empty name, so
// later entries keep their places; an unknown method gives a single empty string.
QStringList GetMeasureTypeNames(qint32 calcMethodID)
{
    QList<int> types;
    if (calcMethodID == 1)
        types = {1, 11, 2, 3, 8, 0};
    else if (calcMethodID == 2 && ProgramYear > 2002)
        types = {1, 11, 2, 9, 12, 3, 8, 10, 6, 7, 5, 4, 0};
    else if (calcMethodID == 2)
        types = {1, 11, 2, 9, 3, 8, 10, 6, 7, 5, 4, 0};
    else
        return {QString()};
    QStringList names;
    for (int type : types)
        names << GetMeasureTypeName(type);
    return names;
}

qint16 GetGeneralMeasureLoadUnits(qint16 measureID)
{
    const auto value =
        FirstValue("SELECT LoadUnits FROM GeneralMeasure WHERE ID =" + Num(measureID), WorkingConnection);
    return value ? SafeCInt(*value) : qint16(-1);
}

// Counts by walking through the rows, so the recordset needs a cursor that can return to the
// start. The caller's position is lost: afterwards the first row is current. More than 32767 rows
// throw Overflow.
qint16 CountRecords(ado::Recordset& rs)
{
    if (rs.Bof() && rs.Eof())
        return 0;
    rs.MoveFirst();
    qint32 count = 0;
    while (!rs.Eof()) {
        ++count;
        rs.MoveNext();
    }
    rs.MoveFirst();
    return PlainCInt(count);
}

// ---------------------------------------------------------------- one-column writers

void SetMeasureApproachID(qint16 measureID, qint32 approachID)
{
    WriteColumn("Measure", "ApproachID", "ID", measureID, approachID, WorkingConnection);
}

void SetMeasureTypeID(qint16 measureID, qint32 measureTypeID)
{
    WriteColumn("Measure", "MeasureTypeID", "ID", measureID, measureTypeID, WorkingConnection);
}

void SetMeasureCalcMethodID(qint16 measureID, qint32 calcMethodID)
{
    WriteColumn("Measure", "CalcMethodID", "ID", measureID, calcMethodID, WorkingConnection);
}

void SetMeasureName(qint16 measureID, const QString& name)
{
    WriteColumn("Measure", "Name", "ID", measureID, name, WorkingConnection);
}

// Moves a measure to another project by changing its link row, found by MeasureID. It writes
// through StoreConnection, unlike the setters above, and takes the project first.
void SetMeasureProjectID(qint16 projectID, qint16 measureID)
{
    WriteColumn("ProjectMeasure", "ProjectID", "MeasureID", measureID, projectID, StoreConnection);
}

// Updates the row with this ID and inserts it if the update touched none. Columns and values must
// have the same length and order, and columns must not name ID, which is added here.
void SaveRowByID(const QString& table, qint16 ID, const QStringList& columns, const QVariantList& values)
{
    QStringList sets;
    // Starts with one mark for the ID, which only the INSERT puts first. Columns Name and Code
    // give "Name = ?, Code = ?" for the update and three marks for the insert.
    QStringList marks{QStringLiteral("?")};
    for (const QString& column : columns) {
        sets << column + QStringLiteral(" = ?");
        marks << QStringLiteral("?");
    }
    QVariantList update = values;
    // The values must follow the marks: the ID goes last here, for the closing WHERE, and first in
    // the insert list below.
    update << QVariant(static_cast<int>(ID));
    if (WorkingConnection->Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                       + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = ?"),
                                   update)
        > 0)
        return;
    QVariantList insert{QVariant(static_cast<int>(ID))};
    insert << values;
    WorkingConnection->Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID, ")
                                   + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                   + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                               insert);
}
