// Values and fields: the type codes of declared column types and of values,
// values as they are bound to statements and read from them, a stored value
// for a field of its type, and the field's value in its record set.

#include "ado/AdoInternal.h"

#include <QDateTime>

namespace ado {

// ---------------------------------------------------------------- values

namespace {

// Binds one value at SQLite's parameter position, which counts from 1. The variant's type picks
// the storage class. ColumnValue reads that class back, and ValueForType then turns it into what
// the column's type calls for.
void BindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& value, const QString& sql)
{
    int rc = SQLITE_OK;
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        // Stored as 1 or 0, which ValueForType reads back for adBoolean as nonzero or zero.
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: rc = sqlite3_bind_int64(stmt, index, value.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt, index, value.toDouble()); break;
        case QMetaType::QDateTime:
            // This text form is the first that ValueForType tries for adDate, so the two must
            // change together. Fractions of a second are not kept. The length -1 means up to the
            // terminating zero, and SQLITE_TRANSIENT makes SQLite copy the text, since the
            // temporary string dies at the end of this statement.
            rc = sqlite3_bind_text16(stmt, index,
                                     value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_text16(stmt, index, value.toDate().toString(QStringLiteral("yyyy-MM-dd")).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString text = value.toString();
            // The length is in bytes, two for each UTF-16 unit: "abc" is passed as 6.
            rc = sqlite3_bind_text16(stmt, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        Throw(db, rc, sql);
}

} // namespace

// Binds the whole list in order. The count is checked first, so a mismatch throws before any
// parameter is touched. If a later value fails to bind, the ones before it stay bound.
void BindAll(sqlite3* db, const Statement& stmt, const QVariantList& params)
{
    // SQLite gives the highest parameter number here, not the number of places: a statement that
    // uses ?1 twice still expects one value.
    const int expected = sqlite3_bind_parameter_count(stmt.get());
    if (expected != params.size())
        throw DbError(
            SQLITE_RANGE,
            QStringLiteral("The statement takes %1 parameters but %2 were given.").arg(expected).arg(params.size()),
            stmt.sql());
    for (int i = 0; i < params.size(); ++i)
        BindValue(db, stmt.get(), i + 1, params.at(i), stmt.sql());
}

// Reads a column of the current row by the storage class of the value itself, not by the column's
// declaration. Text and blobs are copied, because SQLite's buffers last only until the statement
// is stepped or reset. Integers come out as qlonglong, which is the type ValueForType tests for.
QVariant ColumnValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        // The size in bytes is halved to UTF-16 units: 6 bytes make 3 characters.
        return QVariant(QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(stmt, col)),
                                sqlite3_column_bytes16(stmt, col) / 2));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col)));
    default: return QVariant();
    }
}

// Takes the type code from the value in the current row, so the answer can differ from row to row;
// NULL gives adEmpty.
int TypeFromValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return adInteger;
    case SQLITE_FLOAT: return adDouble;
    case SQLITE_TEXT: return adVarWChar;
    case SQLITE_BLOB: return adLongVarBinary;
    default: return adEmpty;
    }
}

// Type codes of declared column types seen so far, so that opening a record
// set does not parse the same declarations again.
int TypeFromDeclaredBytes(const char* decl)
{
    // Made on the first call and kept until the program ends. The key is the declaration's bytes
    // as written, so "int" and "INT" are two entries with the same code. A null declaration gives
    // an empty key and ends as adEmpty.
    static QHash<QByteArray, int>* known = new QHash<QByteArray, int>;
    const QByteArray key(decl);
    auto it = known->constFind(key);
    if (it != known->constEnd())
        return *it;
    const int type = TypeFromDeclaration(QString::fromUtf8(key));
    known->insert(key, type);
    return type;
}

int TypeFromDeclaration(const QString& declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    // Matches a whole leading word, so sizes and further words are ignored: "VARCHAR(50)" matches
    // VARCHAR because "(" follows it. "INTEGER2" does not match INTEGER, since a digit follows, so
    // the order of the tests below does not decide between such names.
    auto starts = [&t](const char* name) {
        const QString n = QString::fromLatin1(name);
        if (!t.startsWith(n))
            return false;
        return t.size() == n.size() || !t.at(n.size()).isLetterOrNumber();
    };
    if (starts("TEXT") || starts("VARCHAR") || starts("CHAR") || starts("NVARCHAR"))
        return adVarWChar;
    if (starts("MEMO") || starts("LONGTEXT") || starts("NOTE"))
        return adLongVarWChar;
    if (starts("BYTE"))
        return adUnsignedTinyInt;
    if (starts("SHORT") || starts("SMALLINT") || starts("INTEGER2"))
        return adSmallInt;
    if (starts("LONG") || starts("INTEGER") || starts("INT") || starts("COUNTER") || starts("AUTOINCREMENT"))
        return adInteger;
    if (starts("SINGLE") || starts("REAL") || starts("FLOAT4"))
        return adSingle;
    if (starts("DOUBLE") || starts("FLOAT") || starts("NUMBER"))
        return adDouble;
    if (starts("CURRENCY") || starts("MONEY"))
        return adCurrency;
    if (starts("DATETIME") || starts("DATE") || starts("TIME"))
        return adDate;
    if (starts("YESNO") || starts("BIT") || starts("BOOLEAN") || starts("LOGICAL"))
        return adBoolean;
    // No known word: adEmpty, which ValueForType handles in its default case.
    return adEmpty;
}

namespace {

// A stored integer as the layer reads it: an int where it fits, else whole,
// never wrapped into an int.
QVariant WholeInteger(const QVariant& stored)
{
    // 2147483647 becomes an int, while 2147483648 stays the qlonglong it was.
    const qlonglong v = stored.toLongLong();
    return v >= INT_MIN && v <= INT_MAX ? QVariant(static_cast<int>(v)) : stored;
}

} // namespace

// Turns a stored value into the form its field's type code calls for. SQLite lets a column hold
// values of other classes than declared, so a value that does not fit the type is mostly handed on
// as stored rather than refused.
QVariant ValueForType(const QVariant& stored, int type)
{
    if (stored.isNull() || !stored.isValid())
        return QVariant();
    switch (type) {
    case adVarWChar:
    case adLongVarWChar:
    case adBSTR:
    case adChar:
    case adWChar:
    case adVarChar:
    case adLongVarChar: return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toString());
    case adBoolean:
        if (stored.typeId() == QMetaType::QString) {
            const QString s = stored.toString().trimmed();
            // "Yes" and "TRUE" are true in any case, and so is text that reads as a nonzero
            // number, such as "-1". Other text, such as "no", converts to 0.0 and is false.
            return QVariant(s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
                            || s.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0.0));
        }
        return QVariant(stored.toDouble() != 0.0);
    case adSmallInt:
    case adInteger:
    case adUnsignedTinyInt:
    case adTinyInt:
    case adBigInt:
        // The narrowing looks at the range of int only, not at that of the declared type: 70000 in
        // an adSmallInt column comes back as 70000.
        if (stored.typeId() == QMetaType::LongLong)
            return WholeInteger(stored);
        return stored; // text in a number column (a blank, say) is passed on as it is
    case adSingle:
    case adDouble:
    case adCurrency:
        // A whole number is widened, so 3 in an adDouble column comes back as 3.0; adCurrency is a
        // double here too.
        if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double)
            return QVariant(stored.toDouble());
        return stored;
    case adDate:
        if (stored.typeId() == QMetaType::QString) {
            const QString s = stored.toString();
            // Tried in turn: the form BindValue writes, then ISO forms such as
            // "2024-03-05T10:00:00", then the date by itself, which becomes the start of that day.
            // Text that none of them reads is returned as stored.
            QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(s, Qt::ISODate);
            if (dt.isValid())
                return QVariant(dt);
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                return QVariant(d.startOfDay());
        }
        // A number in a date column is not read as a date; it stays a number.
        if (stored.typeId() == QMetaType::LongLong)
            return WholeInteger(stored);
        return stored;
    default: return stored.typeId() == QMetaType::LongLong ? WholeInteger(stored) : stored;
    }
}

// ---------------------------------------------------------------- Field

QVariant Field::Value() const
{
    // The field keeps no value itself: it asks its record set for the column at its index, so the
    // answer follows the set's current row.
    return m_owner->CurrentValue(m_index);
}

void Field::SetValue(const QVariant& value)
{
    // Handed to the record set under the same index that Value reads from.
    m_owner->SetCurrentValue(m_index, value);
}

} // namespace ado
