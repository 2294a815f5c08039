#pragma once
// One transaction per save of a page: the writes run together on the working
// database and stay only when all of them succeed; a failure is reported in
// a message box and leaves the stored data as it was.

#include "ado/Ado.h"

#include <QString>

#include <functional>
#include <optional>

// Runs the writes on the working database in one transaction (nested in a
// transaction that a caller may have begun): when one of them throws
// ado::DbError, none stays written and the error is returned; nothing when
// all of them stayed. The caller tells the user.
std::optional<ado::DbError> WriteInOneTransaction(const std::function<void()>& writes);

// Runs the writes of one save as one transaction on the working database.
// On a database error nothing of it stays written, the user is told what
// could not be saved and why, and the result is false.
bool SaveInOneTransaction(const QString& what, const std::function<void()>& writes);
