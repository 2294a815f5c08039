#include "shell/PageSave.h"

#include "data/GlobalVars.h"
#include "ui/MsgBox.h"

std::optional<ado::DbError> WriteInOneTransaction(const std::function<void()>& writes)
{
    try {
        ado::Transaction transaction(*WorkingConnection);
        writes();
        transaction.Commit();
        return std::nullopt;
    } catch (const ado::DbError& e) {
        return e;
    }
}

bool SaveInOneTransaction(const QString& what, const std::function<void()>& writes)
{
    if (const std::optional<ado::DbError> error = WriteInOneTransaction(writes)) {
        MsgBox(what + QStringLiteral(" could not be saved:\n") + error->Message(), vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
    return true;
}
