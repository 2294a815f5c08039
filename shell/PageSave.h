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

// Runs the writes; false, after the message (what could not be saved and
// why), when one of them failed.
bool SaveInOneTransaction(const std::function<void()>& writes, const QString& what);
