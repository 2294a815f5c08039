#include "data/DatabaseFuncs.h"

#include "data/GlobalVars.h"

#include <QFileInfo>

bool OpenDatabaseFile(const QString& path, ado::ConnectionPtr& conn)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isHidden())
        return false;

    auto fresh = ado::NewConnection();
    try {
        fresh->Open(kJet40Provider + path + kConnectionTail);
    } catch (const ado::DbError&) {
        try {
            fresh->Open(kJet351Provider + path + kConnectionTail);
        } catch (const ado::DbError&) {
        }
    }
    if (fresh->State() != ado::adStateOpen)
        return false;

    if (conn)
        conn->Close();
    conn = fresh;
    return true;
}

bool ReopenConnection(ado::Connection& conn, const QString& path)
{
    QString previous;
    if (conn.State() == ado::adStateOpen) {
        previous = conn.ConnectionString();
        conn.Close();
    }
    const QString source = QStringLiteral("\"") + path + QStringLiteral("\"");
    bool failed = false;
    try {
        conn.Open(kJet40Provider + source + kConnectionTail);
    } catch (const ado::DbError&) {
        failed = true;
    }
    if (failed || conn.State() != ado::adStateOpen) {
        failed = false;
        try {
            conn.Open(kJet351Provider + source + kConnectionTail);
        } catch (const ado::DbError&) {
            failed = true;
        }
    }
    if (failed || conn.State() != ado::adStateOpen) {
        if (!previous.isEmpty()) {
            try {
                conn.Open(previous);
            } catch (const ado::DbError&) {
            }
        }
        return false;
    }
    return true;
}
