#pragma once
// One transaction per save of a page: the writes run together on the working
// database and stay only when all of them succeed; a failure is reported in
// a message box and leaves the stored data as it was. Every transaction of
// the pages' code is opened here.

#include "ado/Ado.h"

#include <QString>

#include <functional>
#include <optional>

// Runs the writes on the working database (or on `database`) in one
// transaction (nested in a transaction that a caller may have begun): when
// one of them throws ado::DbError, none stays written and the error is
// returned; nothing when all of them stayed. The caller tells the user, or
// passes the error on to its own caller.
std::optional<ado::DbError> WriteInOneTransaction(const std::function<void()>& writes);
std::optional<ado::DbError> WriteInOneTransaction(ado::Connection& database, const std::function<void()>& writes);

// The same, the error thrown on: for writes whose caller tells the user or
// ends its own work.
void WriteAllOrNone(const std::function<void()>& writes);
void WriteAllOrNone(ado::Connection& database, const std::function<void()>& writes);

// Runs the writes of one save as one transaction on the working database.
// On a database error nothing of it stays written, the user is told what
// could not be saved and why (ReportNotSaved), and the result is false.
bool SaveInOneTransaction(const QString& what, const std::function<void()>& writes);

// The one message of a save that failed: "<what> could not be saved:" and
// the database's reason, then what the failure means for the user's work
// (`after`), when there is something to say.
void ReportNotSaved(const QString& what, const ado::DbError& error, const QString& after = QString());

// Writes that take effect in the working database and the project store at
// once (a removal of records): run on the working database, then on the
// store, each in one transaction; all of a database's writes stay or none,
// and the error of the one that failed passes to the caller. A database that
// is not open is left out.
void WriteOnBothDatabases(const std::function<void(const ado::ConnectionPtr&)>& writes);
