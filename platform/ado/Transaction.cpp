// Transactions of a connection: savepoints that are released or rolled back.

#include "ado/Ado.h"

namespace ado {

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection) : m_conn(connection)
{
    // One name serves every level: each statement names the innermost savepoint.
    m_name = QStringLiteral("vorn_tx");
    m_conn.Execute(QStringLiteral("SAVEPOINT ") + m_name);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_conn.Execute(QStringLiteral("ROLLBACK TO ") + m_name);
        m_conn.Execute(QStringLiteral("RELEASE ") + m_name);
    } catch (const DbError&) {
        // The connection was lost: what it had not committed is gone with it.
    }
}

void Transaction::Commit()
{
    m_conn.Execute(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
}

} // namespace ado
