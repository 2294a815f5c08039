#pragma once
// Database access shared by every page: opening files, lookups, accessors,
// one-column writers, the field-type predicates and the small measure rules.
//
// Unless an operation names another connection it works on WorkingConnection.
// Operations return their default for a missing row; a database error, a
// Null met by a plain conversion and a 16-bit overflow are passed on to the
// caller as ado::DbError (ConversionError for the last two).

#include "ado/Ado.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// A conversion that cannot be made: a Null where a value is needed (code 94)
// or a number outside the target range (code 6).
class ConversionError : public ado::DbError {
public:
    ConversionError(int code, const QString& message) : ado::DbError(code, message) {}
};

// The plain conversions of field values: a Null raises ConversionError 94,
// a value outside the 16-bit range ConversionError 6; whole numbers round
// halves to even. Text conversion gives a number's decimal text.
qint16 PlainCInt(const QVariant& value);
double PlainCDbl(const QVariant& value);
QString PlainCStr(const QVariant& value);

// Opens the database file at path on a new connection. On success the
// connection conn referred to is closed, conn refers to the new one and the
// result is true; otherwise conn is left as it was. Never throws.
bool OpenDatabaseFile(const QString& path, ado::ConnectionPtr& conn);

// Points the connection object conn at the database file at path. Returns
// true when it is open on that file; otherwise tries to reopen the file it
// held before and returns false. Never throws.
bool ReopenConnection(ado::Connection& conn, const QString& path);

// ---------------------------------------------------------------- generic lookups
// "SELECT field FROM table [WHERE where]" on conn (WorkingConnection when
// none); the first column of the first row, or def when there is no row.
//
// field, table and where are pieces of SQL pasted into the statement: pass
// only the program's own text there (column and table names, conditions on
// numbers). Text that a user typed or that came from a file goes into params
// as a bound value, referred to by '?' in where.
//
// LookupInt/LookupDouble: def also when the column is not numeric (a Yes/No
// or date column); a numeric Null or a value out of range gives 0.
// LookupString: a text column as it stands, another column as its text; a
// Null value raises ConversionError.
qint16 LookupInt(const QString& field, const QString& table, const QString& where, qint16 def,
                 const ado::ConnectionPtr& conn = nullptr, const QVariantList& params = {});
double LookupDouble(const QString& field, const QString& table, const QString& where, double def,
                    const ado::ConnectionPtr& conn = nullptr, const QVariantList& params = {});
QString LookupString(const QString& field, const QString& table, const QString& where, const QString& def,
                     const ado::ConnectionPtr& conn = nullptr, const QVariantList& params = {});

// ADO field-type classes: text (8, 129, 130, 200-203) and numeric (2-6, 14,
// 16-21, 131, 139). Yes/No and date fields are neither.
bool IsTextFieldType(qint32 typeCode);
bool IsNumericFieldType(qint32 typeCode);

// The Message of the Messages row with that Code that belongs to the page
// (its form name, "frmStartScreen" for the start screen); empty when none.
QString GetFormMessage(const QString& formName, const QString& code);
