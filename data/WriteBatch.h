#pragma once
// Groups the writes of one project copy on its target into one commit. What
// was written before a failure stays written: the batch is committed on
// every way out, never rolled back.

#include "ado/Ado.h"

class WriteBatch {
public:
    explicit WriteBatch(const ado::ConnectionPtr& target) : m_target(target)
    {
        m_target->ExecuteScript(QStringLiteral("BEGIN"));
    }
    ~WriteBatch()
    {
        try {
            m_target->ExecuteScript(QStringLiteral("COMMIT"));
        } catch (const ado::DbError&) {
            // The connection was lost; there is nothing left to keep.
        }
    }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

private:
    ado::ConnectionPtr m_target;
};
