// Copies 10,000 rows of a 40-column table between two database files, once
// through Recordset AddNew/Update (as the program's table copies do) and once
// with one INSERT … SELECT over ATTACH (the raw SQLite reference), and prints
// rows per second of both and their ratio.
#include "ado/Ado.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 10000;
// Counts the ID column too, so TableDefinition adds 39 more, numbered 1 to 39.
constexpr int kColumns = 40;
const QString kJet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");

// The type of a column follows from its number modulo 4: 1 gives S1 SHORT, 2 gives D2 DOUBLE, 3
// gives Y3 YESNO, 4 gives T4 TEXT. FillSource repeats the same cycle and must change with it.
QString TableDefinition()
{
    QStringList cols{QStringLiteral("ID LONG PRIMARY KEY")};
    for (int c = 1; c < kColumns; ++c) {
        switch (c % 4) {
        case 0: cols << QStringLiteral("T%1 TEXT(50) COLLATE NOCASE").arg(c); break;
        case 1: cols << QStringLiteral("S%1 SHORT").arg(c); break;
        case 2: cols << QStringLiteral("D%1 DOUBLE").arg(c); break;
        default: cols << QStringLiteral("Y%1 YESNO").arg(c); break;
        }
    }
    return QStringLiteral("CREATE TABLE Big (%1);").arg(cols.join(QStringLiteral(", ")));
}

ado::ConnectionPtr MakeDatabase(const QString& path)
{
    ado::Connection::CreateFile(path);
    auto conn = ado::NewConnection();
    conn->Open(kJet + path);
    conn->ExecuteScript(TableDefinition());
    return conn;
}

void FillSource(ado::Connection& conn)
{
    // One transaction holds all the inserts; without it SQLite would commit each row by itself and
    // filling would take far longer.
    conn.ExecuteScript(QStringLiteral("BEGIN;"));
    QStringList marks;
    for (int c = 0; c < kColumns; ++c)
        marks << QStringLiteral("?");
    // No column list is given, so values go in by position and each row must hold exactly kColumns
    // of them.
    const QString sql = QStringLiteral("INSERT INTO Big VALUES (%1)").arg(marks.join(QStringLiteral(",")));
    for (int r = 1; r <= kRows; ++r) {
        QVariantList row{r};
        for (int c = 1; c < kColumns; ++c) {
            switch (c % 4) {
            case 0: row << QStringLiteral("Line item %1 of %2").arg(r).arg(c); break;
            // Keeps the value within a SHORT. With 10,000 rows the largest sum is 10,037, so the
            // modulo matters only if kRows grows.
            case 1: row << (r + c) % 30000; break;
            case 2: row << r * 1.25 + c; break;
            default: row << ((r + c) % 2 == 0); break;
            }
        }
        conn.Execute(sql, row);
    }
    conn.ExecuteScript(QStringLiteral("COMMIT;"));
}

double CopyThroughRecordsets(const QString& sourcePath, const QString& targetPath)
{
    auto source = ado::NewConnection();
    source->Open(kJet + sourcePath);
    auto target = MakeDatabase(targetPath);
    QElapsedTimer timer;
    // Started after both databases are open and the target table exists, so only the copying is
    // timed.
    timer.start();
    ado::Recordset from;
    from.Open(QStringLiteral("SELECT * FROM Big"), source, ado::adOpenForwardOnly, ado::adLockReadOnly);
    ado::Recordset to;
    // IDs start at 1, so this matches no row: the recordset is opened only to add to.
    to.Open(QStringLiteral("SELECT * FROM Big WHERE ID = -1"), target, ado::adOpenKeyset, ado::adLockOptimistic);
    const int fields = from.FieldCount();
    while (!from.Eof()) {
        to.AddNew();
        // Fields are matched by position, which holds because TableDefinition made both tables.
        for (int f = 0; f < fields; ++f)
            to.Fields(f).SetValue(from.Fields(f).Value());
        to.Update();
        from.MoveNext();
    }
    return timer.nsecsElapsed() / 1e9;
}

double CopyThroughAttach(const QString& sourcePath, const QString& targetPath)
{
    auto target = MakeDatabase(targetPath);
    QElapsedTimer timer;
    timer.start();
    // Attaching and detaching count in the measured time.
    target->Execute(QStringLiteral("ATTACH DATABASE ? AS src"), {sourcePath});
    target->Execute(QStringLiteral("INSERT INTO Big SELECT * FROM src.Big"));
    target->Execute(QStringLiteral("DETACH DATABASE src"));
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.mdb"));
    {
        // The block lets go of the filling connection before the copies open the file.
        auto conn = MakeDatabase(source);
        FillSource(*conn);
    }
    // Best of three runs of each.
    double layer = 1e9;
    // In seconds, far above a real run, so the first run replaces it.
    double raw = 1e9;
    for (int run = 0; run < 3; ++run) {
        // Each run writes to files of its own, so no copy meets the rows of an earlier one.
        const QString a = dir.filePath(QStringLiteral("layer%1.mdb").arg(run));
        const QString b = dir.filePath(QStringLiteral("raw%1.mdb").arg(run));
        layer = std::min(layer, CopyThroughRecordsets(source, a));
        raw = std::min(raw, CopyThroughAttach(source, b));
    }
    const double layerRate = kRows / layer;
    const double rawRate = kRows / raw;
    std::printf("ado_copy_recordset  rows=%d cols=%d  %.0f rows/s  (%.1f ms)\n", kRows, kColumns, layerRate,
                layer * 1e3);
    std::printf("ado_copy_attach_raw rows=%d cols=%d  %.0f rows/s  (%.1f ms)\n", kRows, kColumns, rawRate, raw * 1e3);
    // Both rates share kRows, so this equals the recordset time over the raw time: 400 ms against
    // 50 ms prints 8.0x.
    std::printf("ratio raw/recordset  %.1fx\n", rawRate / layerRate);
    return 0;
}
