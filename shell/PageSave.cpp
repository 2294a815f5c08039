/*
 * Wraps a set of writes in one ado::Transaction and turns a database error into a returned value,
 * a thrown one or a message. The WriteInOneTransaction that takes a connection does the work and
 * the other writers end in it; those without a connection use WorkingConnection as it stands at
 * the call.
 */
#include "shell/PageSave.h"

#include "data/GlobalVars.h"
#include "ui/MsgBox.h"

std::optional<ado::DbError> WriteInOneTransaction(ado::Connection& database, const std::function<void()>& writes)
{
    try {
        ado::Transaction transaction(database);
        writes();
        // Reached only when the writes threw nothing. A DbError from Commit itself is returned
        // too; exceptions of other types pass to the caller.
        transaction.Commit();
        return std::nullopt;
    } catch (const ado::DbError& e) {
        return e;
    }
}

std::optional<ado::DbError> WriteInOneTransaction(const std::function<void()>& writes)
{
    return WriteInOneTransaction(*WorkingConnection, writes);
}

void WriteAllOrNone(ado::Connection& database, const std::function<void()>& writes)
{
    if (const std::optional<ado::DbError> error = WriteInOneTransaction(database, writes))
        throw *error;
}

void WriteAllOrNone(const std::function<void()>& writes)
{
    WriteAllOrNone(*WorkingConnection, writes);
}

void ReportNotSaved(const QString& what, const ado::DbError& error, const QString& after)
{
    QString text = what + QStringLiteral(" could not be saved:\n") + error.Message();
    if (!after.isEmpty())
        text += QStringLiteral("\n\n") + after;
    MsgBox(text, vbCritical | vbOKOnly, kAppTitle);
}

bool SaveInOneTransaction(const QString& what, const std::function<void()>& writes)
{
    if (const std::optional<ado::DbError> error = WriteInOneTransaction(writes)) {
        ReportNotSaved(what, *error);
        return false;
    }
    return true;
}

void WriteOnBothDatabases(const std::function<void(const ado::ConnectionPtr&)>& writes)
{
    // A failure on the working database throws before the store is touched.
    for (const ado::ConnectionPtr& database : {WorkingConnection, StoreConnection})
        if (database)
            WriteAllOrNone(*database, [&] { writes(database); });
}
