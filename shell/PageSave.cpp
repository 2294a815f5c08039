#include "shell/PageSave.h"

#include "data/GlobalVars.h"
#include "ui/MsgBox.h"

bool SaveInOneTransaction(const std::function<void()>& writes, const QString& what)
{
    // A savepoint nests inside a transaction that a caller may have begun.
    const QString name = QStringLiteral("page_save");
    try {
        WorkingConnection->ExecuteScript(QStringLiteral("SAVEPOINT ") + name);
        writes();
        WorkingConnection->ExecuteScript(QStringLiteral("RELEASE ") + name);
        return true;
    } catch (const ado::DbError& e) {
        try {
            WorkingConnection->ExecuteScript(QStringLiteral("ROLLBACK TO ") + name);
            WorkingConnection->ExecuteScript(QStringLiteral("RELEASE ") + name);
        } catch (const ado::DbError&) {
            // Nothing was begun, or the connection is gone: nothing to undo.
        }
        MsgBox(what + QStringLiteral(" could not be saved:\r\n") + e.Message(), vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
}
