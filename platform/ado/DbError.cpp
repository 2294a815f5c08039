// The errors of the database layer: DbError and the error SQLite reports.

#include "ado/AdoInternal.h"

#include "sys/System.h"

#include <cerrno>

namespace ado {

QString ErrorText(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

[[noreturn]] void Throw(sqlite3* db, int code, const QString& statement)
{
    // SQLite's "database or disk is full" is about the disk, where the program's files are written.
    DbError error(code, code == SQLITE_FULL ? sys::FileErrorText(ENOSPC) : ErrorText(db), statement);
    if (db)
        if (const char* file = sqlite3_db_filename(db, "main"))
            error.SetFile(QString::fromUtf8(file));
    throw error;
}

DbError::DbError(int code, const QString& message, const QString& statement)
    : std::runtime_error(
        (statement.isEmpty() ? message : message + QStringLiteral(" [") + statement + QStringLiteral("]"))
            .toStdString()),
      m_code(code), m_message(message), m_statement(statement)
{
}

} // namespace ado
