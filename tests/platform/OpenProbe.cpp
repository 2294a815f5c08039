// Tries to open a database file through the layer: exit 0 when it opened, 1 when it did not.
#include "ado/Ado.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    try {
        ado::Connection conn;
        conn.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + QString::fromLocal8Bit(argv[1]));
        return 0;
    } catch (const ado::DbError&) {
        return 1;
    }
}
