// Tries to open a database file through the layer: exit 0 when it opened, 1 when it did not.
#include "ado/Ado.h"

#include <QCoreApplication>

#include <cstring>

// A connection held by a global, as the program's six are: it is still open
// when the process ends and closes during static destruction.
static ado::ConnectionPtr g_held;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    try {
        if (argc > 2 && std::strcmp(argv[2], "--hold") == 0) {
            g_held = ado::NewConnection();
            g_held->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                         + QString::fromLocal8Bit(argv[1]));
            return 0;
        }
        ado::Connection conn;
        conn.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + QString::fromLocal8Bit(argv[1]));
        return 0;
    } catch (const ado::DbError&) {
        return 1;
    }
}
