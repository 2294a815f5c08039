#pragma once
// One transaction per save of a page: the writes run together on the working
// database and stay only when all of them succeed; a failure is reported in
// a message box and leaves the stored data as it was.

#include <QString>

#include <functional>

// Runs the writes; false, after the message (what could not be saved and
// why), when one of them failed.
bool SaveInOneTransaction(const std::function<void()>& writes, const QString& what);
