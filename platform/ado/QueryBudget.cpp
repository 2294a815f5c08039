// The limits of statements that come from outside the program and the
// budget that holds them to those limits.

#include "ado/AdoInternal.h"

#include <QElapsedTimer>

namespace ado {

// ---------------------------------------------------------------- limits of outside statements

namespace {

QueryLimits& Limits()
{
    static QueryLimits* limits = new QueryLimits;
    return *limits;
}

} // namespace

// The layer's monotonic clock, in nanoseconds.
qint64 ClockNs()
{
    static const QElapsedTimer* clock = [] {
        auto* timer = new QElapsedTimer;
        timer->start();
        return timer;
    }();
    return clock->nsecsElapsed();
}

QueryLimits OutsideQueryLimits()
{
    return Limits();
}

void SetOutsideQueryLimits(const QueryLimits& limits)
{
    Limits() = limits;
}

QueryBudget::QueryBudget(Connection& connection) : m_conn(connection), m_saved(connection.m_budget)
{
    const QueryLimits limits = OutsideQueryLimits();
    Connection::Budget budget;
    budget.active = true;
    budget.limitNs = static_cast<qint64>(limits.milliseconds) * 1000000;
    budget.bytes = limits.bytes;
    m_conn.m_budget = budget;
    if (m_conn.m_db)
        sqlite3_progress_handler(m_conn.m_db, kStepsBetweenChecks, &Connection::StepWatch::OnProgress, &m_conn);
}

QueryBudget::~QueryBudget()
{
    m_conn.m_budget = m_saved;
    if (m_conn.m_db && !m_saved.active)
        sqlite3_progress_handler(m_conn.m_db, 0, nullptr, nullptr);
}

bool QueryBudget::Exceeded() const
{
    return m_conn.m_budget.exceeded;
}

} // namespace ado
