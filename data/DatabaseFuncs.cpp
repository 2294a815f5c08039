#include "data/DatabaseFuncs.h"

#include "data/GlobalVars.h"

#include "shell/Utils.h"

#include <QFileInfo>

#include <cmath>

bool OpenDatabaseFile(const QString& path, ado::ConnectionPtr& conn)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isHidden())
        return false;

    auto fresh = ado::NewConnection();
    try {
        fresh->Open(kJet40Provider + path + kConnectionTail);
    } catch (const ado::DbError&) {
        try {
            fresh->Open(kJet351Provider + path + kConnectionTail);
        } catch (const ado::DbError&) {
        }
    }
    if (fresh->State() != ado::adStateOpen)
        return false;

    if (conn)
        conn->Close();
    conn = fresh;
    return true;
}

bool ReopenConnection(ado::Connection& conn, const QString& path)
{
    QString previous;
    if (conn.State() == ado::adStateOpen) {
        previous = conn.ConnectionString();
        conn.Close();
    }
    const QString source = QStringLiteral("\"") + path + QStringLiteral("\"");
    bool failed = false;
    try {
        conn.Open(kJet40Provider + source + kConnectionTail);
    } catch (const ado::DbError&) {
        failed = true;
    }
    if (failed || conn.State() != ado::adStateOpen) {
        failed = false;
        try {
            conn.Open(kJet351Provider + source + kConnectionTail);
        } catch (const ado::DbError&) {
            failed = true;
        }
    }
    if (failed || conn.State() != ado::adStateOpen) {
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

const ado::ConnectionPtr& Conn(const ado::ConnectionPtr& conn)
{
    return conn ? conn : WorkingConnection;
}

// Runs "SELECT field FROM table [WHERE where]" and opens it on rs.
void OpenLookup(ado::Recordset& rs, const QString& field, const QString& table, const QString& where,
                const ado::ConnectionPtr& conn, const QVariantList& params)
{
    QString sql = QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table;
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    rs.Open(sql, Conn(conn), ado::adOpenForwardOnly, ado::adLockReadOnly, params);
}

bool HasRow(const ado::Recordset& rs)
{
    return !(rs.Bof() && rs.Eof()) && !rs.Eof();
}

} // namespace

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

qint16 PlainCInt(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw ConversionError(94, QStringLiteral("Invalid use of Null"));
    double number = 0;
    if (!ValueToNumber(value, number))
        throw ConversionError(13, QStringLiteral("Type mismatch"));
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
    case 8: case 129: case 130: case 200: case 201: case 202: case 203:
        return true;
    default:
        return false;
    }
}

bool IsNumericFieldType(qint32 typeCode)
{
    switch (typeCode) {
    case 2: case 3: case 4: case 5: case 6: case 14:
    case 16: case 17: case 18: case 19: case 20: case 21:
    case 131: case 139:
        return true;
    default:
        return false;
    }
}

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
