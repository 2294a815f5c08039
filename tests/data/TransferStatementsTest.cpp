// The statements an import runs for one described table, printed: the read
// of the file, the query that names what the import changes, the copy as it
// stands and as the verdicts say, and the copy of an open. The texts are the
// expectation: a change of a rule shows here as a change of its one place.
#include "data/TransferStatements.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iostream>

namespace {

using transfer::TableColumns;

// A compressor measure of a file: its key, its hours (a reference whose 0
// names the measure's own record), a 16-bit count and a short note.
const TableColumns kCompressor{
    {"ID", "OpHoursID", "Compressors", "Notes"}, {"INTEGER", "INTEGER", "SMALLINT", "TEXT(20)"}, {"ID"}};

QString Printed(const transfer::TableStatements& s, const QString& kept)
{
    return QStringLiteral("read:\n%1\ncheck:\n%2\ncopy:\n%3\nfixed copy:\n%4\nopen's copy:\n%5\n")
        .arg(s.read, s.check, s.copy, s.fixedCopy, kept);
}

TEST(TransferStatements, PrintsTheStatementsOfADescribedTable)
{
    const ProjectTable* table = FindProjectTable(QStringLiteral("AirCompressorMeasure"), 2003);
    ASSERT_NE(table, nullptr);
    const transfer::TableStatements s =
        transfer::BuildTableStatements(*table, kCompressor.names, kCompressor, kCompressor, false);
    const QString printed = Printed(s, transfer::KeptIDsCopy(*table, kCompressor.names, kCompressor));
    std::cout << printed.toStdString();
    EXPECT_EQ(printed.toStdString(), std::string(R"(read:
SELECT "ID", "OpHoursID", "Compressors", "Notes" FROM "AirCompressorMeasure" WHERE ID IN (SELECT value FROM json_each(?1)) LIMIT ?2
check:
WITH numbers AS (SELECT c0, c1, c2, c3, (CASE typeof(c0) WHEN 'integer' THEN c0 WHEN 'real' THEN c0 WHEN 'text' THEN (CASE WHEN length(substr(c0, 1, 41)) > 40 THEN NULL WHEN c0 = CAST(c0 AS NUMERIC) THEN CAST(c0 AS NUMERIC) END) END) AS n0, (CASE typeof(c1) WHEN 'integer' THEN c1 WHEN 'real' THEN c1 WHEN 'text' THEN (CASE WHEN length(substr(c1, 1, 41)) > 40 THEN NULL WHEN c1 = CAST(c1 AS NUMERIC) THEN CAST(c1 AS NUMERIC) END) END) AS n1, (CASE typeof(c2) WHEN 'integer' THEN c2 WHEN 'real' THEN c2 WHEN 'text' THEN (CASE WHEN length(substr(c2, 1, 41)) > 40 THEN NULL WHEN c2 = CAST(c2 AS NUMERIC) THEN CAST(c2 AS NUMERIC) END) END) AS n2 FROM vorn_rows),
keys AS (SELECT s.*, (CASE WHEN s.n0 = CAST(s.n0 AS INTEGER) THEN CAST(s.n0 AS INTEGER) END) AS k0, (CASE WHEN s.n1 = CAST(s.n1 AS INTEGER) THEN CAST(s.n1 AS INTEGER) END) AS k1, (CASE WHEN s.n2 = CAST(s.n2 AS INTEGER) THEN CAST(s.n2 AS INTEGER) END) AS k2 FROM numbers AS s),
judged AS (SELECT s.*, (CASE WHEN s.c1 IS NULL THEN NULL WHEN s.k1 IS NULL THEN 'ref' WHEN s.k1 > 0 THEN (CASE WHEN EXISTS (SELECT 1 FROM temp.vorn_keys WHERE kind = 7 AND old = s.k1) THEN NULL ELSE 'ref' END) WHEN s.k1 < -2147483648 THEN 'small' WHEN s.k1 > 2147483647 THEN 'big' END) AS v1, (CASE WHEN s.c2 IS NULL OR typeof(s.c2) = 'integer' AND s.c2 BETWEEN -32768 AND 32767 THEN NULL WHEN s.n2 IS NULL THEN 'nan' WHEN s.n2 < -32768 THEN 'small' WHEN s.n2 > 32767 THEN 'big' END) AS v2, (CASE WHEN typeof(s.c3) IN ('text', 'blob') AND length(s.c3) > 20 THEN 'cut' END) AS v3 FROM keys AS s)
SELECT s.c0, s.v1, (CASE typeof(s.c1) WHEN 'null' THEN NULL WHEN 'blob' THEN 'bytes ' || hex(substr(s.c1, 1, 13)) WHEN 'text' THEN substr(s.c1, 1, 31) ELSE CAST(s.c1 AS TEXT) END), s.v2, (CASE typeof(s.c2) WHEN 'null' THEN NULL WHEN 'blob' THEN 'bytes ' || hex(substr(s.c2, 1, 13)) WHEN 'text' THEN substr(s.c2, 1, 31) ELSE CAST(s.c2 AS TEXT) END), s.v3, (CASE typeof(s.c3) WHEN 'null' THEN NULL WHEN 'blob' THEN 'bytes ' || hex(substr(s.c3, 1, 13)) WHEN 'text' THEN substr(s.c3, 1, 31) ELSE CAST(s.c3 AS TEXT) END)
FROM judged AS s WHERE s.v1 IS NOT NULL OR s.v2 IS NOT NULL OR s.v3 IS NOT NULL LIMIT ?1
copy:
WITH numbers AS (SELECT c0, c1, c2, c3, (CASE typeof(c0) WHEN 'integer' THEN c0 WHEN 'real' THEN c0 WHEN 'text' THEN (CASE WHEN length(substr(c0, 1, 41)) > 40 THEN NULL WHEN c0 = CAST(c0 AS NUMERIC) THEN CAST(c0 AS NUMERIC) END) END) AS n0, (CASE typeof(c1) WHEN 'integer' THEN c1 WHEN 'real' THEN c1 WHEN 'text' THEN (CASE WHEN length(substr(c1, 1, 41)) > 40 THEN NULL WHEN c1 = CAST(c1 AS NUMERIC) THEN CAST(c1 AS NUMERIC) END) END) AS n1, (CASE typeof(c2) WHEN 'integer' THEN c2 WHEN 'real' THEN c2 WHEN 'text' THEN (CASE WHEN length(substr(c2, 1, 41)) > 40 THEN NULL WHEN c2 = CAST(c2 AS NUMERIC) THEN CAST(c2 AS NUMERIC) END) END) AS n2 FROM vorn_rows),
keys AS (SELECT s.*, (CASE WHEN s.n0 = CAST(s.n0 AS INTEGER) THEN CAST(s.n0 AS INTEGER) END) AS k0, (CASE WHEN s.n1 = CAST(s.n1 AS INTEGER) THEN CAST(s.n1 AS INTEGER) END) AS k1, (CASE WHEN s.n2 = CAST(s.n2 AS INTEGER) THEN CAST(s.n2 AS INTEGER) END) AS k2 FROM numbers AS s),
judged AS (SELECT s.*, (CASE WHEN s.c1 IS NULL THEN NULL WHEN s.k1 IS NULL THEN 'ref' WHEN s.k1 > 0 THEN (CASE WHEN EXISTS (SELECT 1 FROM temp.vorn_keys WHERE kind = 7 AND old = s.k1) THEN NULL ELSE 'ref' END) WHEN s.k1 < -2147483648 THEN 'small' WHEN s.k1 > 2147483647 THEN 'big' END) AS v1, (CASE WHEN s.c2 IS NULL OR typeof(s.c2) = 'integer' AND s.c2 BETWEEN -32768 AND 32767 THEN NULL WHEN s.n2 IS NULL THEN 'nan' WHEN s.n2 < -32768 THEN 'small' WHEN s.n2 > 32767 THEN 'big' END) AS v2, (CASE WHEN typeof(s.c3) IN ('text', 'blob') AND length(s.c3) > 20 THEN 'cut' END) AS v3 FROM keys AS s)
INSERT INTO main."AirCompressorMeasure" ("ID", "OpHoursID", "Compressors", "Notes")
SELECT k.new, coalesce(r1.new, s.c1), s.c2, s.c3
FROM judged AS s JOIN temp.vorn_keys AS k ON k.kind = 4 AND k.old = s.c0
LEFT JOIN temp.vorn_keys AS r1 ON r1.kind = 7 AND r1.old = (CASE WHEN s.c1 = 0 THEN s.c0 ELSE s.c1 END)
fixed copy:
WITH numbers AS (SELECT c0, c1, c2, c3, (CASE typeof(c0) WHEN 'integer' THEN c0 WHEN 'real' THEN c0 WHEN 'text' THEN (CASE WHEN length(substr(c0, 1, 41)) > 40 THEN NULL WHEN c0 = CAST(c0 AS NUMERIC) THEN CAST(c0 AS NUMERIC) END) END) AS n0, (CASE typeof(c1) WHEN 'integer' THEN c1 WHEN 'real' THEN c1 WHEN 'text' THEN (CASE WHEN length(substr(c1, 1, 41)) > 40 THEN NULL WHEN c1 = CAST(c1 AS NUMERIC) THEN CAST(c1 AS NUMERIC) END) END) AS n1, (CASE typeof(c2) WHEN 'integer' THEN c2 WHEN 'real' THEN c2 WHEN 'text' THEN (CASE WHEN length(substr(c2, 1, 41)) > 40 THEN NULL WHEN c2 = CAST(c2 AS NUMERIC) THEN CAST(c2 AS NUMERIC) END) END) AS n2 FROM vorn_rows),
keys AS (SELECT s.*, (CASE WHEN s.n0 = CAST(s.n0 AS INTEGER) THEN CAST(s.n0 AS INTEGER) END) AS k0, (CASE WHEN s.n1 = CAST(s.n1 AS INTEGER) THEN CAST(s.n1 AS INTEGER) END) AS k1, (CASE WHEN s.n2 = CAST(s.n2 AS INTEGER) THEN CAST(s.n2 AS INTEGER) END) AS k2 FROM numbers AS s),
judged AS (SELECT s.*, (CASE WHEN s.c1 IS NULL THEN NULL WHEN s.k1 IS NULL THEN 'ref' WHEN s.k1 > 0 THEN (CASE WHEN EXISTS (SELECT 1 FROM temp.vorn_keys WHERE kind = 7 AND old = s.k1) THEN NULL ELSE 'ref' END) WHEN s.k1 < -2147483648 THEN 'small' WHEN s.k1 > 2147483647 THEN 'big' END) AS v1, (CASE WHEN s.c2 IS NULL OR typeof(s.c2) = 'integer' AND s.c2 BETWEEN -32768 AND 32767 THEN NULL WHEN s.n2 IS NULL THEN 'nan' WHEN s.n2 < -32768 THEN 'small' WHEN s.n2 > 32767 THEN 'big' END) AS v2, (CASE WHEN typeof(s.c3) IN ('text', 'blob') AND length(s.c3) > 20 THEN 'cut' END) AS v3 FROM keys AS s)
INSERT INTO main."AirCompressorMeasure" ("ID", "OpHoursID", "Compressors", "Notes")
SELECT k.new, CASE WHEN r1.old IS NOT NULL THEN r1.new WHEN s.v1 IS NULL THEN s.k1 WHEN s.v1 = 'ref' THEN NULL END, CASE WHEN s.v2 IS NULL THEN s.n2 END, CASE WHEN s.v3 IS NULL THEN s.c3 ELSE substr(s.c3, 1, 20) END
FROM judged AS s JOIN temp.vorn_keys AS k ON k.kind = 4 AND k.old = s.c0
LEFT JOIN temp.vorn_keys AS r1 ON r1.kind = 7 AND r1.old = (CASE WHEN s.k1 = 0 THEN s.c0 ELSE s.k1 END)
open's copy:
INSERT INTO main."AirCompressorMeasure" ("ID", "OpHoursID", "Compressors", "Notes") SELECT s.c0, s.c1, s.c2, s.c3 FROM vorn_rows AS s WHERE s.c0 NOT IN (SELECT ID FROM main."AirCompressorMeasure" WHERE ID IN (SELECT value FROM json_each(?1)))
)"));
    // The judged columns: the hours, the count and the note.
    EXPECT_EQ(s.judged, (QVector<int>{1, 2, 3}));
    // The copy of the rows that nothing is said of: the copy as it stands,
    // of the rows whose every verdict is Null.
    EXPECT_EQ(s.cleanCopy, s.copy + QStringLiteral("\nWHERE s.v1 IS NULL AND s.v2 IS NULL AND s.v3 IS NULL"));
}

// The shape decides the text: a file whose key column has no type reads its
// key as the number it stands for, and leaving repeated lines out takes
// their list as the read's second parameter.
TEST(TransferStatements, TextFollowsTheShapeOfTheFile)
{
    const ProjectTable* lines = FindProjectTable(QStringLiteral("LightingDetail"), 2003);
    ASSERT_NE(lines, nullptr);
    const TableColumns typed{{"ID", "LineItem"}, {"INTEGER", "SMALLINT"}, {"ID", "LineItem"}};
    const TableColumns untyped{{"ID", "LineItem"}, {"", ""}, {}};
    const auto a = transfer::BuildTableStatements(*lines, typed.names, typed, typed, false);
    const auto b = transfer::BuildTableStatements(*lines, untyped.names, untyped, typed, true);
    EXPECT_TRUE(a.read.startsWith(QStringLiteral("SELECT \"ID\", \"LineItem\" FROM \"LightingDetail\" WHERE ID IN")));
    EXPECT_TRUE(a.read.endsWith(QStringLiteral("LIMIT ?2")));
    EXPECT_TRUE(b.read.contains(QStringLiteral("json_each(?2)")));
    EXPECT_TRUE(b.read.endsWith(QStringLiteral("LIMIT ?3")));
    EXPECT_TRUE(b.copy.contains(QStringLiteral("k.old = s.k0")));
    EXPECT_TRUE(a.copy.contains(QStringLiteral("k.old = s.c0")));
    // Kept once for each shape.
    EXPECT_EQ(&transfer::TableStatementsFor(*lines, typed.names, typed, typed, false),
              &transfer::TableStatementsFor(*lines, typed.names, typed, typed, false));
}

// A value of the file as the record number it stands for, as SQLite takes
// it in a column without a type: a whole number of any kind, Null for
// anything else (a fraction, a number too wide, a text that reads as none or
// longer than any number, bytes).
TEST(TransferStatements, KeyOfTakesAValueAsTheRecordNumberItStandsFor)
{
    struct Case {
        const char* value;
        const char* key; // as SQLite shows it; "null" for Null
    };
    const Case cases[] = {
        {"NULL", "null"},
        {"12", "12"},
        {"-3", "-3"},
        {"12.0", "12"},
        {"12.5", "null"},
        {"9.3e18", "null"},
        {"'12'", "12"},
        {"' 12 '", "12"},
        {"'00012'", "12"},
        {"'+5'", "5"},
        {"'12.0'", "12"},
        {"'1e3'", "1000"},
        {"'12.5'", "null"},
        {"'0x10'", "null"},
        {"'abc'", "null"},
        {"''", "null"},
        {"'9223372036854775807'", "9223372036854775807"},
        {"'9223372036854775808'", "null"},
        {"'12345678901234567890123456789012345678901'", "null"},
        {"x'3132'", "null"},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (v)", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray fill = QByteArrayLiteral("DELETE FROM t; INSERT INTO t VALUES (") + c.value + ')';
        ASSERT_EQ(sqlite3_exec(db, fill.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        const QByteArray query = QStringLiteral("SELECT coalesce(CAST(%1 AS TEXT), 'null') FROM t")
                                     .arg(transfer::KeyOf(QStringLiteral("v")))
                                     .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, query.constData(), -1, &stmt, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), c.key);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

} // namespace
