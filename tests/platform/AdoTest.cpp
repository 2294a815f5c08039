/*
 * Exercises an ADO-style database interface that keeps its data in SQLite files, from connection
 * strings and file locking to recordsets, nested transactions and copying rows between databases.
 * Tests built on a fixture get fresh files in a temporary directory with connections already open;
 * the others create their own. Most tests change data through a connection, then read it back
 * through a Recordset, often a second one, so that what is checked is the stored data and not the
 * state of the set that wrote it. Two helpers look below the interface at SQLite's own list of
 * prepared statements, and a separate probe program is run to see the file locks from another
 * process.
 */
#include "ado/Ado.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ado;

namespace {

const QString kJet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
// Begins with a semicolon because the path is placed directly before it: kJet + path + kTail gives
// "...Data Source=/dir/test.mdb;Mode=...". Without it the options would run on from the file name.
const QString kTail = QStringLiteral(";Mode=Share Deny Read|Share Deny Write;Persist Security Info=False");

// Gives each test its own database file with an empty Item table and an open connection. As the
// connection holds the file, a test that wants to open it again, here or in another process, must
// first close m_conn.
class AdoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // path in a directory that could not be made.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.mdb"));
        // The file has to exist before Open, which refuses a missing one instead of creating it.
        Connection::CreateFile(m_path);
        m_conn = NewConnection();
        m_conn->Open(kJet + m_path + kTail);
        // The eleven columns cover the declared types whose mapping is tested below. Two tests
        // count them, so adding a column here means changing the counts of 11 and 12 and the
        // expected types as well.
        m_conn->ExecuteScript(QStringLiteral(
            "CREATE TABLE Item (ID SHORT PRIMARY KEY, Name TEXT(50) COLLATE NOCASE, Notes LONGTEXT COLLATE NOCASE,"
            " Qty LONG, Price CURRENCY, Ratio DOUBLE, Small SINGLE, Flag YESNO, Code BYTE, Made DATETIME,"
            " Memo2 MEMO COLLATE NOCASE);"));
    }

    // Members are destroyed in reverse order, so the directory, declared first, is removed only
    // after m_conn has let go of its pointer to the connection.
    QTemporaryDir m_dir;
    QString m_path;
    ConnectionPtr m_conn;
};

TEST_F(AdoTest, FieldTypesFollowTheDeclaredAccessTypes)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Item"), m_conn, adOpenStatic, adLockReadOnly);
    const struct {
        const char* name;
        int type;
    } expected[] = {
        {"ID", adSmallInt},          {"Name", adVarWChar}, {"Notes", adLongVarWChar}, {"Qty", adInteger},
        {"Price", adCurrency},       {"Ratio", adDouble},  {"Small", adSingle},       {"Flag", adBoolean},
        {"Code", adUnsignedTinyInt}, {"Made", adDate},     {"Memo2", adLongVarWChar},
    };
    // Checked apart from the loop, which looks fields up by name and would not notice an extra
    // column in the set.
    ASSERT_EQ(rs.FieldCount(), 11);
    for (const auto& e : expected)
        EXPECT_EQ(rs.Fields(QString::fromLatin1(e.name)).Type(), e.type) << e.name;
}

TEST_F(AdoTest, TextComparesWithoutCaseAndMemoTextStaysText)
{
    // Leading zeros show whether the memo is treated as a number: SQLite gives a column declared
    // LONGTEXT text affinity, so "0012" keeps its four characters, while a numeric column would
    // turn it into 12.
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Name, Notes) VALUES (1, 'Office Tower', ?)"),
                    {QStringLiteral("0012")});
    Recordset rs;
    // The match comes from the NOCASE collation declared on the column, which also applies to a
    // bound value: 'Office Tower' equals "OFFICE TOWER" here. The value read back still has the
    // case it was stored with.
    rs.Open(QStringLiteral("SELECT Name, Notes FROM Item WHERE Name = ?"), m_conn, adOpenStatic, adLockReadOnly,
            {QStringLiteral("OFFICE TOWER")});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["Name"].Value().toString(), QStringLiteral("Office Tower"));
    EXPECT_EQ(rs["Notes"].Value().toString(), QStringLiteral("0012"));
}

TEST_F(AdoTest, NullValuesReadAsNull)
{
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID) VALUES (1)"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Item"), m_conn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_FALSE(rs["ID"].IsNull());
    // Columns left out of the INSERT have no default, so they hold Null. Flag matters most in this
    // list: an unset Yes/No field has to stay distinguishable from one that is false.
    for (const char* name : {"Name", "Notes", "Qty", "Price", "Flag", "Made"})
        EXPECT_TRUE(rs[QString::fromLatin1(name)].IsNull()) << name;
}

// A stored integer wider than the column's type is read whole, as stored,
// never wrapped into a narrower number (2^32 + 5 would read as 5).
TEST_F(AdoTest, StoredIntegersAreReadWholeNeverWrapped)
{
    // The values lie just past 32 bits: 2147483648 is 2^31, one more than the largest int, and
    // -4294967296 is -2^32, whose low 32 bits are all zero and would read as 0 if cut. Price gets
    // the largest 64-bit integer.
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Qty, Code, Made, Price) VALUES (1, 4294967301, 2147483648, "
                                   "-4294967296, 9223372036854775807)"));
    // The second row turns the cases round: now ID is the wide value, and small ones stand in the
    // columns that were wide before. The width therefore has to be chosen for each value, not once
    // for a column. -5 in the BYTE column also has to keep its sign.
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Qty, Code, Made) VALUES (2147483648, 7, -5, 3)"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, Qty, Code, Made, Price FROM Item ORDER BY ID"), m_conn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["ID"].Value(), QVariant(1));
    EXPECT_EQ(rs["Qty"].Value(), QVariant(qlonglong(4294967301)));
    EXPECT_EQ(rs["Code"].Value(), QVariant(qlonglong(2147483648)));
    EXPECT_EQ(rs["Made"].Value(), QVariant(qlonglong(-4294967296)));
    // A double cannot hold 2^63 - 1 exactly. The stored integer and the literal both round to
    // 2^63, which is why an exact comparison works here.
    EXPECT_EQ(rs["Price"].Value().toDouble(), 9223372036854775807.0);
    rs.MoveNext();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["ID"].Value(), QVariant(qlonglong(2147483648)));
    EXPECT_EQ(rs["Qty"].Value(), QVariant(7));
    EXPECT_EQ(rs["Code"].Value(), QVariant(-5));
    EXPECT_EQ(rs["Made"].Value(), QVariant(3));
}

TEST_F(AdoTest, AddedRowsAreSeenByMoveFirstAndFind)
{
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Name) VALUES (1, 'first')"));
    Recordset rs;
    // Both the cursor and the lock type are given, as the set is to be written to. With
    // adLockReadOnly, AddNew would throw.
    rs.Open(QStringLiteral("SELECT * FROM Item ORDER BY ID"), m_conn, adOpenKeyset, adLockOptimistic);
    rs.AddNew();
    rs["ID"] = 2;
    rs["Name"] = QStringLiteral("Second");
    rs["Flag"] = true;
    rs.Update();
    // Returns to the row that was there before the set was opened, which shows that adding a row
    // neither replaced it nor changed the order.
    rs.MoveFirst();
    EXPECT_EQ(rs["ID"].Value().toInt(), 1);
    // Find moves to the first row that meets the criterion. It ignores case as the column's
    // collation does, so 'SECOND' finds the row stored as "Second", although that row was added
    // after the set was opened.
    rs.Find(QStringLiteral("Name = 'SECOND'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["ID"].Value().toInt(), 2);
    EXPECT_EQ(rs["Flag"].Value(), QVariant(true));
    // Going back to the start first lets the search pass over both rows, so ending at Eof means
    // that neither has ID 7 and not merely that the search began too late.
    rs.MoveFirst();
    rs.Find(QStringLiteral("ID = 7"));
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 2);

    // A new set asks the table itself. The checks above could also be met by a row that lived only
    // in the memory of the first set.
    Recordset check;
    check.Open(QStringLiteral("SELECT COUNT(*) AS N FROM Item"), m_conn);
    EXPECT_EQ(check["N"].Value().toInt(), 2);
}

TEST_F(AdoTest, ChangingAFieldOfTheCurrentRowWritesItBack)
{
    // The row with ID 1 is there as a witness: the set below holds only ID 2, and the write must
    // reach that row alone.
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Name) VALUES (1, 'a'), (2, 'b')"));
    {
        // The block ends the writing set before the table is read again, so the values checked
        // below come from the file and not from its buffered row.
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Item WHERE ID = 2"), m_conn, adOpenKeyset, adLockOptimistic);
        rs["Name"] = QStringLiteral("changed");
        rs.Update();
    }
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM Item ORDER BY ID"), m_conn);
    EXPECT_EQ(rs["Name"].Value().toString(), QStringLiteral("a"));
    rs.MoveNext();
    EXPECT_EQ(rs["Name"].Value().toString(), QStringLiteral("changed"));
}

TEST_F(AdoTest, ARepeatedStatementSeesAChangedTable)
{
    Recordset before;
    // The text is the same before and after the change, so the second open can meet a statement
    // prepared when the table had 11 columns.
    before.Open(QStringLiteral("SELECT * FROM Item"), m_conn);
    EXPECT_EQ(before.FieldCount(), 11);
    before.Close();
    m_conn->Execute(QStringLiteral("ALTER TABLE Item ADD COLUMN Extra TEXT(5) COLLATE NOCASE"));
    Recordset after;
    after.Open(QStringLiteral("SELECT * FROM Item"), m_conn);
    ASSERT_EQ(after.FieldCount(), 12);
    // SQLite adds a new column at the end and fields are counted from 0, so the twelfth field has
    // index 11.
    EXPECT_EQ(after.Fields(11).Name(), QStringLiteral("Extra"));
    EXPECT_EQ(after.Fields(11).Type(), adVarWChar);
}

// Statements and fields kept from before a change of tables are not used
// after it, however the change is written: a statement that begins with a
// comment changes the tables as any other does. Each set reads the table as
// it is now, the kept statement, a query of the same text prepared afresh
// and a set that adds a row.
TEST_F(AdoTest, KeptStatementsFollowAnyChangeOfTables)
{
    const struct {
        const char* name;
        const char* change;
        // The expected names in table order. The last of them is also the column that the added
        // row writes 7 to, so it must be able to give 7 back as a number; in a text column such as
        // Name it is stored as '7', which toInt still reads as 7.
        QStringList fields;
        QVariant second; // the row's value of the second field
    } cases[] = {
        {"a column added",
         "/* one more */ ALTER TABLE Item ADD COLUMN Extra TEXT(5) COLLATE NOCASE",
         {"ID", "Name", "Qty", "Extra"},
         QStringLiteral("one")},
        {"a column dropped", "-- no quantity\nALTER TABLE Item DROP COLUMN Qty", {"ID", "Name"}, QStringLiteral("one")},
        {"a column renamed",
         "\n/**/ALTER TABLE Item RENAME COLUMN Name TO Title",
         {"ID", "Title", "Qty"},
         QStringLiteral("one")},
        {"the table made anew",
         "-- new\nDROP TABLE Item; CREATE TABLE Item (ID SHORT PRIMARY KEY, A LONG, B LONG, C LONG, D LONG)",
         {"ID", "A", "B", "C", "D"},
         2},
    };
    const QString all = QStringLiteral("SELECT * FROM Item");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the table for good, so the next one starts by making it anew with
        // three columns and the single row 1, 'one', 5.
        m_conn->ExecuteScript(
            QStringLiteral("DROP TABLE Item; CREATE TABLE Item (ID SHORT PRIMARY KEY, "
                           "Name TEXT(50) COLLATE NOCASE, Qty LONG); INSERT INTO Item VALUES (1, 'one', 5);"));
        {
            // Opening and closing this set leaves behind a statement for the old shape of the
            // table, the one that must not be used after the change. The block ends the set before
            // the table is altered or dropped.
            Recordset before;
            before.Open(all, m_conn);
            ASSERT_EQ(before.FieldCount(), 3);
        }
        // Statement by statement, as the program runs them, with no script to tell of the change.
        for (const QString& statement : QString::fromLatin1(c.change).split(QStringLiteral("; ")))
            m_conn->Execute(statement);
        // Wrapping the name in a QByteArray compares the characters; two plain char pointers would
        // be compared by address. Only this case needs a row, as its new table is empty. The 2
        // goes into A, the second field, and is what the case expects there.
        if (QByteArray(c.name) == "the table made anew")
            m_conn->Execute(QStringLiteral("INSERT INTO Item VALUES (1, 2, 3, 4, 5)"));

        // The plain open comes first, while the outdated statement can still be at hand. OpenQuery
        // then has to reach the same fields with the same text.
        for (const bool asQuery : {false, true}) {
            SCOPED_TRACE(asQuery ? "a query prepared afresh" : "the kept statement");
            Recordset after;
            if (asQuery)
                after.OpenQuery(all, m_conn);
            else
                after.Open(all, m_conn);
            // The whole list is compared, names and order, so a dropped column still listed or a
            // renamed one under its old name fails the test, as a wrong count does.
            QStringList names;
            for (int i = 0; i < after.FieldCount(); ++i)
                names << after.Fields(i).Name();
            EXPECT_EQ(names, c.fields);
            ASSERT_FALSE(after.Eof());
            EXPECT_EQ(after[QStringLiteral("ID")].Value().toInt(), 1);
            EXPECT_EQ(after.Fields(1).Value().toString(), c.second.toString());
        }
        Recordset adding;
        // Adding a row relies on the field list too: an outdated one would name a column that is
        // gone or not know the new one that is assigned here.
        adding.Open(all, m_conn, adOpenKeyset, adLockOptimistic);
        adding.AddNew();
        adding[QStringLiteral("ID")] = 2;
        adding[c.fields.last()] = 7;
        adding.Update();
        Recordset check;
        check.Open(QStringLiteral("SELECT * FROM Item WHERE ID = 2"), m_conn);
        ASSERT_FALSE(check.Eof());
        EXPECT_EQ(check[c.fields.last()].Value().toInt(), 7);
    }
}

TEST_F(AdoTest, ReadOnlySetRefusesChanges)
{
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Name) VALUES (1, 'a')"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Item"), m_conn, adOpenForwardOnly, adLockReadOnly);
    EXPECT_THROW(rs.AddNew(), DbError);
    // The assignment itself throws, without waiting for Update, so a change to a read-only set is
    // reported at the place where it is made.
    EXPECT_THROW(rs["Name"] = QStringLiteral("x"), DbError);
}

TEST_F(AdoTest, QueryOnlySetsReadAndRefuseEverythingElse)
{
    // A write statement the program itself ran (and kept) is not reused for a query.
    const QString remove = QStringLiteral("DELETE FROM Item");
    // Run first so that exactly this text has already been prepared as an ordinary statement when
    // the loop passes it to OpenQuery as its first case.
    m_conn->Execute(remove);
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Name) VALUES (1, 'Pump')"));
    const QString attached = m_dir.filePath(QStringLiteral("other.db"));
    for (const QString& sql :
         {remove, QStringLiteral("UPDATE Item SET Name = 'x'"),
          QStringLiteral("INSERT INTO Item (ID) VALUES (2) RETURNING ID"), QStringLiteral("PRAGMA query_only = 0"),
          QStringLiteral("DROP TABLE Item"), QStringLiteral("CREATE TABLE T (A)"), QStringLiteral("BEGIN"),
          QStringLiteral("ATTACH DATABASE '%1' AS other").arg(attached)}) {
        Recordset rs;
        EXPECT_THROW(rs.OpenQuery(sql, m_conn), DbError) << sql.toStdString();
    }
    EXPECT_FALSE(QFile::exists(attached));
    // The count of 1 sums up the loop: the table is still there, its row was not deleted, and the
    // INSERT with RETURNING added no second one. It also shows that the refused queries left the
    // connection able to write.
    EXPECT_EQ(m_conn->Execute(QStringLiteral("UPDATE Item SET Qty = 1")), 1);
    Recordset rs;
    // A query may begin with WITH, so going by a leading SELECT would refuse too much.
    rs.OpenQuery(QStringLiteral("WITH n AS (SELECT Name FROM Item) SELECT UPPER(Name) AS N FROM n"), m_conn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["N"].Value().toString(), QStringLiteral("PUMP"));
    // The connection itself still writes.
    EXPECT_EQ(m_conn->Execute(QStringLiteral("UPDATE Item SET Name = 'Fan' WHERE ID = 1")), 1);
}

// A function of the program's own serves the statements of its connection,
// queries included: Null in and out, its exception a failed statement; a
// second definition of the name keeps the first; closing ends it.
TEST_F(AdoTest, DefinedFunctionsServeTheConnectionsStatements)
{
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Ratio) VALUES (1, 2.5), (2, NULL)"));
    m_conn->DefineFunction("TWICE", 1, [](const QVariantList& arguments) -> QVariant {
        if (arguments.at(0).isNull())
            return QVariant();
        if (arguments.at(0).toDouble() < 0)
            throw std::runtime_error("no negatives");
        return arguments.at(0).toDouble() * 2;
    });
    // Would return 0 for any argument if it took effect. The results of 5 and 6 below show that
    // the first definition is still the one called.
    m_conn->DefineFunction("TWICE", 1, [](const QVariantList&) -> QVariant { return 0; });
    Recordset rs;
    // For the row with Ratio 2.5 the three columns give 5, then 6, as the text '3' converts to the
    // number 3, then 5, the total over both rows: TOTAL skips the Null that TWICE returns for the
    // second one.
    rs.OpenQuery(QStringLiteral("SELECT TWICE(Ratio), TWICE('3'), TOTAL(TWICE(Ratio)) OVER () FROM Item ORDER BY ID"),
                 m_conn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs[0].Value().toDouble(), 5.0);
    EXPECT_EQ(rs[1].Value().toDouble(), 6.0);
    EXPECT_EQ(rs[2].Value().toDouble(), 5.0);
    rs.MoveNext();
    EXPECT_TRUE(rs[0].Value().isNull());
    rs.Close();
    Recordset failing;
    // The std::runtime_error thrown in the function comes out of the open as a DbError, so callers
    // have one type of exception to catch.
    EXPECT_THROW(failing.OpenQuery(QStringLiteral("SELECT TWICE(-1)"), m_conn), DbError);

    m_conn->Close();
    // The same connection object is opened again without defining the function. A definition lasts
    // as long as the open database, so code that needs one has to define it after each Open.
    m_conn->Open(kJet + m_path + kTail);
    Recordset gone;
    EXPECT_THROW(gone.Open(QStringLiteral("SELECT TWICE(1)"), m_conn, adOpenStatic, adLockReadOnly), DbError);
}

TEST_F(AdoTest, ErrorsCarryCodeMessageAndStatement)
{
    const QString sql = QStringLiteral("SELECT * FROM NoSuchTable");
    try {
        Recordset rs;
        rs.Open(sql, m_conn);
        FAIL() << "no error";
    } catch (const DbError& e) {
        // 1 is SQLITE_ERROR, the general code SQLite gives for a statement it cannot prepare, here
        // because the table does not exist. Only the message tells which table.
        EXPECT_EQ(e.Code(), 1);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NoSuchTable")));
        EXPECT_EQ(e.Statement(), sql);
    }
    // Two values for a statement with no placeholder: a wrong number of parameters is an error,
    // not something silently ignored.
    EXPECT_THROW(m_conn->Execute(QStringLiteral("INSERT INTO Item (ID) VALUES (1)"), {1, 2}), DbError);
    Recordset empty;
    empty.Open(QStringLiteral("SELECT * FROM Item"), m_conn);
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    // An empty set is at Bof and Eof at once and has no current row. Reading a value then throws
    // instead of returning Null, which would look like a stored Null.
    EXPECT_THROW(empty["Name"].Value(), DbError);
}

TEST_F(AdoTest, BoundTextKeepsApostrophesAndSemicolons)
{
    // As part of the SQL text, the apostrophes would end the literal and the semicolons would
    // split the statement. Bound to a placeholder, the whole string is plain data, both when
    // stored and when compared.
    const QString tricky = QStringLiteral("O'Brien's; DROP TABLE Item; --");
    m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Name) VALUES (?, ?)"), {1, tricky});
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM Item WHERE Name = ?"), m_conn, adOpenStatic, adLockReadOnly, {tricky});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["Name"].Value().toString(), tricky);
    rs.Close();
    rs.Open(QStringLiteral("SELECT * FROM Item"), m_conn);
    // Find takes its criterion as text, not as a bound value, so the apostrophes have to be
    // doubled as in SQL. Semicolons and dashes inside the quotes still belong to the value.
    rs.Find(QStringLiteral("Name = 'O''Brien''s; DROP TABLE Item; --'"));
    EXPECT_FALSE(rs.Eof());
}

TEST_F(AdoTest, SecondOpenOfAnOpenFileFailsInThisProcessAndAnother)
{
    Connection second;
    EXPECT_THROW(second.Open(kJet + m_path + kTail), DbError);
    // A failed Open leaves the object closed and usable: the same one is opened successfully at
    // the end, once the file is free.
    EXPECT_EQ(second.State(), adStateClosed);

    // The probe's exit code is 1 when it cannot open the file and 0 when it can. QProcess::execute
    // returns -2 if the program does not start and -1 if it crashes, so comparing with exactly 1
    // keeps such failures from passing as a refusal.
    const int probe = QProcess::execute(QStringLiteral(VORN_OPEN_PROBE), {m_path});
    EXPECT_EQ(probe, 1) << "another process could open a file held by this one";

    m_conn->Close();
    EXPECT_EQ(QProcess::execute(QStringLiteral(VORN_OPEN_PROBE), {m_path}), 0);
    second.Open(kJet + m_path + kTail);
    EXPECT_EQ(second.State(), adStateOpen);
}

// Whether a file is a regular one is looked at without opening a database
// this process holds: closing a descriptor of it would let go of SQLite's
// locks, and another process could then open it.
TEST_F(AdoTest, LookingAtAnOpenFileKeepsItHeld)
{
    // An empty string means that there is nothing to refuse. The two opens that follow are the
    // real test, since a lost lock would show up only there.
    EXPECT_EQ(NotRegularFileRefusal(m_path), QString());
    Connection second;
    EXPECT_THROW(second.Open(kJet + m_path + kTail), DbError);
    EXPECT_EQ(QProcess::execute(QStringLiteral(VORN_OPEN_PROBE), {m_path}), 1)
        << "another process could open a file held by this one";
}

TEST_F(AdoTest, ConnectionHeldByAGlobalClosesCleanlyAtExit)
{
    // Released first, because the probe has to open the same file and would otherwise be turned
    // away.
    m_conn->Close();
    EXPECT_EQ(QProcess::execute(QStringLiteral(VORN_OPEN_PROBE), {m_path, QStringLiteral("--hold")}), 0);
    // The file was closed properly and can be opened again.
    m_conn->Open(kJet + m_path + kTail);
    EXPECT_EQ(m_conn->State(), adStateOpen);
}

TEST_F(AdoTest, OpenRefusesMissingFilesAndFilesThatAreNoDatabase)
{
    Connection conn;
    // The missing file must be reported, not created, as SQLite by default would do for a new
    // path.
    EXPECT_THROW(conn.Open(kJet + m_dir.filePath(QStringLiteral("missing.mdb")) + kTail), DbError);
    const QString text = m_dir.filePath(QStringLiteral("notes.mdb"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is a plain text file and no database at all, long enough to have a header.\n");
    f.close();
    // The QFile is already closed, so size() asks the file system for the length on disk, both
    // here and after the failed open.
    const qint64 size = f.size();
    EXPECT_THROW(conn.Open(kJet + text + kTail), DbError);
    EXPECT_EQ(conn.State(), adStateClosed);
    EXPECT_EQ(f.size(), size) << "a failed open must not change the file";
    // SQLite puts its write-ahead log beside the database under the same name with "-wal" added;
    // one here would mean that the open had begun to set the text file up as a database.
    EXPECT_FALSE(QFile::exists(text + QStringLiteral("-wal")));
}

TEST_F(AdoTest, SwitchedOffProviderFailsSoTheCallerCanFallBack)
{
    // The file has to be free first. Otherwise the first open would fail because of the lock,
    // whatever the provider, and the second one could not succeed.
    m_conn->Close();
    SetProviderAvailable(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), false);
    Connection conn;
    EXPECT_THROW(conn.Open(kJet + m_path + kTail), DbError);
    conn.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=") + m_path + kTail);
    EXPECT_EQ(conn.State(), adStateOpen);
    // The setting belongs to no single connection, so leaving it off would make the SetUp of tests
    // that follow in the same process fail.
    SetProviderAvailable(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), true);
}

TEST(AdoConnectionString, DataSourceIsTakenAsOneValue)
{
    // An unquoted path may contain a semicolon: in "/p/a;b.mdb;Mode=..." the value goes on past
    // the first one and ends at the one before Mode. Quotes around the path are removed while
    // those inside it stay, and a string without a Data Source gives an empty path.
    const struct {
        const char* connection;
        const char* source;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/working.mdb;Mode=Share Deny Read|Share Deny Write;"
         "Persist Security Info=False",
         "/p/working.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/a;b.mdb;Mode=Share Deny Read|Share Deny Write;"
         "Persist Security Info=False",
         "/p/a;b.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/p/a;b.mdb\";Mode=Share Deny Read|Share Deny Write;"
         "Persist Security Info=False",
         "/p/a;b.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/p/say \"hi\".mdb\";Mode=Share Deny Read|Share Deny Write;"
         "Persist Security Info=False",
         "/p/say \"hi\".mdb"},
        {"Provider=Microsoft.Jet.OLEDB.3.51;Data Source=/only.mdb", "/only.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataSourceOf(QString::fromUtf8(c.connection)), QString::fromUtf8(c.source)) << c.connection;
    EXPECT_EQ(ProviderOf(QString::fromUtf8(cases[0].connection)), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
}

TEST(AdoConnectionString, ProviderIsTheFirstProviderPart)
{
    // Case, and blanks before the name or around the value, do not matter, but the name must stand
    // directly before the equals sign: "provider = x" is passed over and the result is y. With two
    // valid parts the first wins, and a file name that contains "Provider=" does not count.
    const struct {
        const char* connection;
        const char* provider;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/working.mdb", "Microsoft.Jet.OLEDB.4.0"},
        {"Data Source=/p/working.mdb; provider = x;Provider=y", "y"},
        {"Data Source=/p/working.mdb;  PROVIDER= Microsoft.Jet.OLEDB.3.51 ;Mode=Read", "Microsoft.Jet.OLEDB.3.51"},
        {"Data Source=/p/working.mdb;\tProvider=A;Provider=B", "A"},
        {"Data Source=/p/MyProvider=x.mdb", ""},
        {"Provider=", ""},
        {"Provider", ""},
        {";", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProviderOf(QString::fromUtf8(c.connection)), QString::fromUtf8(c.provider)) << c.connection;
}

TEST(AdoConnectionString, PathWithSemicolonOpensThatFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a;Mode=x.mdb"));
    // The path that a parser stopping at the first semicolon would arrive at. The check at the end
    // makes sure that no such file has come into being.
    const QString plain = dir.filePath(QStringLiteral("a"));
    Connection::CreateFile(path);
    Connection conn;
    conn.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"") + path + QStringLiteral("\"") + kTail);
    EXPECT_EQ(conn.State(), adStateOpen);
    EXPECT_FALSE(QFile::exists(plain));
}

TEST(AdoConnectionString, QuotedPathsComeBackWhole)
{
    // The last path is the hardest: it has a quote followed by ";Mode=x" in its name, which looks
    // just like the end of the quoted value and the start of an option. QuoteDataSource and
    // DataSourceOf have to agree well enough to return even this one unchanged.
    for (const char* path : {"/p/plain.mdb", "/p/a;Mode=Read.mdb", "/p/say \"hi\".mdb", "/p/end\"", "/p/\";Mode=x\""}) {
        const QString connection = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                                   + QuoteDataSource(QString::fromUtf8(path)) + kTail;
        EXPECT_EQ(DataSourceOf(connection), QString::fromUtf8(path)) << path;
    }
}

TEST(AdoConnection, ReadModeChangesNothingOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rollback.mdb"));
    Connection::CreateFile(path); // rollback journal, as another program leaves a file
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const QString readOnly = QStringLiteral(";Mode=Read|Share Deny Write;Persist Security Info=False");
    Connection conn;
    // There is no Provider part here, so one is not needed to open a file. Mode=Read is what makes
    // the connection read-only.
    conn.Open(QStringLiteral("Data Source=") + QuoteDataSource(path) + readOnly);
    EXPECT_TRUE(conn.IsReadOnly());
    EXPECT_THROW(conn.Execute(QStringLiteral("CREATE TABLE T (ID SHORT)")), DbError);
    // Held while open: no second connection of this process.
    Connection second;
    EXPECT_THROW(second.Open(QStringLiteral("Data Source=") + QuoteDataSource(path) + kTail), DbError);
    conn.Close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The comparison is byte for byte because even a change of journal mode, with no data touched,
    // rewrites the header of an SQLite file.
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // A file in write-ahead-log mode is read too, and writes are refused.
    const QString wal = dir.filePath(QStringLiteral("wal.mdb"));
    Connection::CreateFile(wal);
    {
        // The block closes the writer before the file is opened for reading, as two connections
        // cannot hold it at once.
        Connection writer;
        writer.Open(QStringLiteral("Data Source=") + QuoteDataSource(wal) + kTail);
        writer.Execute(QStringLiteral("CREATE TABLE T (ID SHORT)"));
        writer.Execute(QStringLiteral("INSERT INTO T (ID) VALUES (7)"));
    }
    conn.Open(QStringLiteral("Data Source=") + QuoteDataSource(wal) + readOnly);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ID FROM T"), conn);
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 7);
    // The set is closed before its connection, which ends its use of the table before the failing
    // write and the Close.
    rs.Close();
    EXPECT_THROW(conn.Execute(QStringLiteral("INSERT INTO T (ID) VALUES (8)")), DbError);
    conn.Close();
}

TEST(AdoConnection, ReadModeReadsALogBesideTheFileFromAPrivateCopy)
{
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("made.mdb"));
    const QString path = dir.filePath(QStringLiteral("logged.mdb"));
    Connection::CreateFile(made);
    {
        Connection writer;
        writer.Open(QStringLiteral("Data Source=") + QuoteDataSource(made) + kTail);
        writer.Execute(QStringLiteral("CREATE TABLE T (ID SHORT)"));
        // Moves the new table from the log into the database file. The row inserted next is then
        // in the log alone, so a reader that overlooks the log finds the table T but no row in it.
        writer.Checkpoint();
        writer.Execute(QStringLiteral("INSERT INTO T (ID) VALUES (7)")); // only in the log
        // Copied while the writer is still open: when the last connection closes, SQLite normally
        // folds the log back into the file and deletes it, and there would be no log left to test
        // with.
        ASSERT_TRUE(QFile::copy(made, path));
        ASSERT_TRUE(QFile::copy(made + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
    }
    auto bytes = [](const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    };
    const QByteArray file = bytes(path);
    const QByteArray log = bytes(path + QStringLiteral("-wal"));
    // The private copies of this process, and one that an ended process left behind.
    const QDir temp(QDir::tempPath());
    const QString mine = QStringLiteral("vorn-readonly-%1-*").arg(QCoreApplication::applicationPid());
    auto copies = [&] { return temp.entryList({mine}, QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    // A short process that has ended supplies a process number that belonged to a real process but
    // no longer does, which the name of a left-behind directory needs.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    // The number must be taken before waitForFinished, as processId returns 0 once the process is
    // no longer running.
    const QString left = QStringLiteral("vorn-readonly-%1-test").arg(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    ASSERT_TRUE(temp.mkpath(left));
    // Directories of this process may already exist, so the checks below look at the difference:
    // one more while the connection is open, the same number again after Close.
    const int before = copies();

    Connection conn;
    conn.Open(QStringLiteral("Data Source=") + QuoteDataSource(path)
              + QStringLiteral(";Mode=Read|Share Deny Write;Persist Security Info=False"));
    // The connection reports the file it was asked for, not the copy it reads from, so callers
    // never see the temporary path.
    EXPECT_EQ(conn.FilePath(), QFileInfo(path).canonicalFilePath());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ID FROM T"), conn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 7);
    rs.Close();
    EXPECT_THROW(conn.Execute(QStringLiteral("INSERT INTO T (ID) VALUES (8)")), DbError);
    EXPECT_EQ(copies(), before + 1);
    // Opening a copy also clears away directories whose process has ended. Those of a running
    // process, such as this one, must stay.
    EXPECT_FALSE(temp.exists(left));
    conn.Close();
    EXPECT_EQ(copies(), before);
    EXPECT_EQ(bytes(path), file);
    EXPECT_EQ(bytes(path + QStringLiteral("-wal")), log);
    // SQLite creates a "-shm" file beside a database it opens with a log. Its absence shows that
    // the original was not opened in that way.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
}

TEST(AdoTransaction, CommitsOrRollsBackAndNests)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tx.mdb"));
    Connection::CreateFile(path);
    Connection conn;
    conn.Open(QStringLiteral("Data Source=") + QuoteDataSource(path) + kTail);
    conn.Execute(QStringLiteral("CREATE TABLE T (ID SHORT)"));
    // The set lives only inside the lambda, so no read is left open when the surrounding
    // transaction commits or rolls back.
    auto count = [&conn] {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM T"), conn);
        return rs.Fields(0).Value().toInt();
    };
    {
        Transaction outer(conn);
        conn.Execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        {
            // Leaving the block without Commit undoes only what came after this object was made:
            // row 2 goes, row 1 stays, and the outer transaction is still open, which the count of
            // 1 and InTransaction confirm.
            Transaction inner(conn);
            conn.Execute(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
        } // not committed: only the inner insert goes
        EXPECT_TRUE(conn.InTransaction());
        EXPECT_EQ(count(), 1);
        outer.Commit();
    }
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(count(), 1);
    try {
        Transaction failing(conn);
        conn.Execute(QStringLiteral("INSERT INTO T (ID) VALUES (3)"));
        // This insert throws, so Commit is never reached. The Transaction is destroyed as the
        // exception leaves the block, which takes back row 3 as well, before the handler runs.
        conn.Execute(QStringLiteral("INSERT INTO Missing (ID) VALUES (4)"));
        failing.Commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(conn.InTransaction());
}

// The statements a connection keeps prepared for reuse, by their text (not
// the one that reads the schema version before each reuse).
QStringList PreparedStatements(Connection& conn)
{
    QStringList texts;
    // Starting from null, sqlite3_next_stmt walks through the statements of the connection that
    // have not been finalized. A text prepared twice appears twice, which is what lets a test
    // check that it was prepared only once.
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(conn.Handle(), nullptr); stmt;
         stmt = sqlite3_next_stmt(conn.Handle(), stmt))
        texts << QString::fromUtf8(sqlite3_sql(stmt));
    texts.removeOne(QStringLiteral("PRAGMA main.schema_version"));
    return texts;
}

// Whether any prepared statement of the connection is still running (and so
// holds a read of the file open).
bool AnyStatementRunning(Connection& conn)
{
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(conn.Handle(), nullptr); stmt;
         stmt = sqlite3_next_stmt(conn.Handle(), stmt))
        if (sqlite3_stmt_busy(stmt))
            return true;
    return false;
}

TEST_F(AdoTest, RepeatedQueriesArePreparedOnceAndKeptIdle)
{
    for (int id = 1; id <= 3; ++id)
        m_conn->Execute(QStringLiteral("INSERT INTO Item (ID, Name) VALUES (?, ?)"),
                        {id, QStringLiteral("n%1").arg(id)});
    const QString query = QStringLiteral("SELECT Name FROM Item WHERE ID < 3 ORDER BY ID");
    // Each round opens the same text with a new Recordset and writes in between. One prepared
    // statement has to serve all three rounds, although the sets that used it are gone.
    for (int round = 0; round < 3; ++round) {
        Recordset rs;
        rs.OpenQuery(query, m_conn);
        ASSERT_EQ(rs.RecordCount(), 2);
        EXPECT_EQ(rs["Name"].Value().toString(), QStringLiteral("n1"));
        // A read taken from the kept statements sees every change made since.
        m_conn->Execute(QStringLiteral("UPDATE Item SET Name = 'changed' WHERE ID = 2"));
    }
    EXPECT_EQ(PreparedStatements(*m_conn).count(query), 1);
    // A statement broken off after its first row, or one that failed, is
    // kept reset: nothing holds a read open, so the log can be written back.
    {
        Recordset first;
        first.Open(QStringLiteral("SELECT ID FROM Item WHERE ID > ?"), m_conn, adOpenForwardOnly, adLockReadOnly, {0});
    }
    // ID 1 is already taken, so the statement fails on the primary key while it runs, not when it
    // is prepared; that is the case in which a reset could be forgotten.
    EXPECT_THROW(m_conn->Execute(QStringLiteral("INSERT INTO Item (ID) VALUES (1)")), DbError);
    EXPECT_FALSE(AnyStatementRunning(*m_conn));
    EXPECT_NO_THROW(m_conn->Checkpoint());
    // A text that the program ran as its own statement is not taken for a query.
    m_conn->Execute(QStringLiteral("DELETE FROM Item WHERE ID = 3"));
    Recordset refused;
    EXPECT_THROW(refused.OpenQuery(QStringLiteral("DELETE FROM Item WHERE ID = 3"), m_conn), DbError);
}

TEST_F(AdoTest, KeptStatementsAreBoundedAndTheLeastRecentlyUsedGoFirst)
{
    // Used once in each round, this text is never the least recently used, so it has to survive
    // while the numbered queries around it are dropped.
    const QString often = QStringLiteral("SELECT COUNT(*) FROM Item");
    // 2500 different texts are far more than the 1024 that may be kept. The last, 2499, must
    // therefore still be there at the end and the first, 0, must be gone.
    for (int i = 0; i < 2500; ++i) {
        Recordset rs;
        rs.OpenQuery(QStringLiteral("SELECT %1 AS N").arg(i), m_conn);
        EXPECT_EQ(rs["N"].Value().toInt(), i);
        rs.Close();
        rs.Open(often, m_conn);
    }
    const QStringList kept = PreparedStatements(*m_conn);
    EXPECT_LE(kept.size(), 1024);
    EXPECT_TRUE(kept.contains(often));
    EXPECT_TRUE(kept.contains(QStringLiteral("SELECT 2499 AS N")));
    EXPECT_FALSE(kept.contains(QStringLiteral("SELECT 0 AS N")));
    // Closing finalizes them all: the file is free for another connection at once.
    m_conn->Close();
    Connection again;
    EXPECT_NO_THROW(again.Open(kJet + m_path + kTail));
}

// Two databases with the same tables, for copies between them.
class CopyRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The loop runs over the addresses of the two members, so it can both set each pointer and
        // tell by address which file name to use.
        for (auto* conn : {&m_source, &m_target}) {
            const QString path = m_dir.filePath(conn == &m_source ? QStringLiteral("s.mdb") : QStringLiteral("t.mdb"));
            Connection::CreateFile(path);
            *conn = NewConnection();
            (*conn)->Open(kJet + path + kTail);
            (*conn)->ExecuteScript(QStringLiteral(
                "CREATE TABLE Item (ID SHORT PRIMARY KEY, Name TEXT(50) COLLATE NOCASE, Ratio DOUBLE, Flag YESNO);"
                "CREATE TABLE Meter (ID SHORT, SiteID SHORT, Num TEXT(20) COLLATE NOCASE);"));
        }
        // Only the target has this column. It shows what a copy does to a column that the source
        // knows nothing of, and a later test adds it to the source too.
        m_target->Execute(QStringLiteral("ALTER TABLE Item ADD COLUMN Extra TEXT(10) COLLATE NOCASE"));
    }

    // Returns the rows as text for comparison in one step. A Null and an empty string both become
    // "", so a query that has to tell them apart, or text from numbers, wraps its columns in
    // SQLite's quote().
    static QList<QStringList> Dump(Connection& conn, const QString& sql)
    {
        QList<QStringList> rows;
        Recordset rs;
        rs.Open(sql, conn);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row << rs.Fields(i).Value().toString();
            rows << row;
        }
        return rows;
    }

    QTemporaryDir m_dir;
    ConnectionPtr m_source;
    ConnectionPtr m_target;
};

TEST_F(CopyRowsTest, RowsOverwriteTheirMatchOrAreAddedWithTheirValuesAsStored)
{
    // Stored values of every kind, each as it is: Access's -1 for Yes, text in
    // a number column, a Null, an integer in a floating-point column.
    m_source->Execute(QStringLiteral("INSERT INTO Item (ID, Name, Ratio, Flag) VALUES (1, 'new', ' ', -1)"));
    // The DOUBLE column has real affinity, so SQLite gives the integer 7 back as 7.0, which is the
    // form expected in the target. The ' ' of the first row is not a number and stays text.
    m_source->Execute(QStringLiteral("INSERT INTO Item (ID, Name, Ratio, Flag) VALUES (2, NULL, 7, 0)"));
    m_source->Execute(QStringLiteral("INSERT INTO Item (ID, Name) VALUES (3, 'not asked for')"));
    m_target->Execute(QStringLiteral("INSERT INTO Item (ID, Name, Ratio, Extra) VALUES (1, 'old', 2.5, 'kept')"));
    EXPECT_EQ(CopyRows(*m_target, QStringLiteral("Item"), {QStringLiteral("ID")}, *m_source,
                       QStringLiteral("SELECT * FROM Item WHERE ID < ?"), {3}),
              2);
    // The 'kept' in row 1 shows that a matched row is updated in place: deleting and inserting it
    // again would have left Extra Null, as it is in the added row 2.
    EXPECT_EQ(
        Dump(*m_target, QStringLiteral("SELECT ID, quote(Name), quote(Ratio), quote(Flag), quote(Extra) FROM Item "
                                       "ORDER BY ID")),
        (QList<QStringList>{{"1", "'new'", "' '", "-1", "'kept'"}, {"2", "NULL", "7.0", "0", "NULL"}}));

    // Without a key on the matched columns: the first matching row is
    // overwritten, the others added; no target row goes.
    m_source->Execute(QStringLiteral("INSERT INTO Meter (ID, SiteID, Num) VALUES (1, 4, 'new-1'), (2, 4, 'new-2'), "
                                     "(1, 9, 'other site')"));
    m_target->Execute(QStringLiteral("INSERT INTO Meter (ID, SiteID, Num) VALUES (1, 4, 'old-1'), (3, 4, 'old-3')"));
    EXPECT_EQ(CopyRows(*m_target, QStringLiteral("Meter"), {QStringLiteral("SiteID"), QStringLiteral("ID")}, *m_source,
                       QStringLiteral("SELECT * FROM Meter WHERE SiteID = ?"), {4}),
              2);
    // Row 1 of site 4 has been overwritten, row 2 added, and row 3, which the source does not
    // have, left alone. The source's row for site 9 was not selected and so is not here.
    EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT SiteID, ID, Num FROM Meter ORDER BY SiteID, ID")),
              (QList<QStringList>{{"4", "1", "new-1"}, {"4", "2", "new-2"}, {"4", "3", "old-3"}}));

    // With no match columns every row is added.
    EXPECT_EQ(CopyRows(*m_target, QStringLiteral("Meter"), {}, *m_source, QStringLiteral("SELECT * FROM Meter")), 3);
    // Three rows from before and three copied ones make six. The rows that are now in the table
    // twice show that nothing was matched.
    EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT COUNT(*) FROM Meter")), (QList<QStringList>{{"6"}}));
}

// Without a key on the matched columns, whichever rows of the source the
// target lacks or holds, and in whatever order they come: each source row
// overwrites the first target row of its number or is added, once.
TEST_F(CopyRowsTest, RowsWithoutAKeyOverwriteTheFirstOfTheirNumberOrAreAddedOnce)
{
    struct Case {
        const char* what;
        const char* target; // rows (SiteID, ID, Num) before the copy
        const char* source;
        QList<QStringList> after; // the target's rows in stored order
    };
    // A match means a row the target held before the copy. In the last case (4, 2, 'x') is added
    // and (4, 2, 'y') does not overwrite it but is added too. In the second case (4, 1, 'a')
    // changes only the first of two rows with that number, and 'second' stays.
    const Case cases[] = {
        {"the target holds none of the numbers", "", "(4, 2, 'b'), (4, 1, 'a')", {{"4", "2", "b"}, {"4", "1", "a"}}},
        {"the first row is new, a later one changes a row",
         "(4, 1, 'old'), (4, 1, 'second')",
         "(4, 3, 'c'), (4, 1, 'a')",
         {{"4", "1", "a"}, {"4", "1", "second"}, {"4", "3", "c"}}},
        {"the first row changes a row, a later one is new",
         "(4, 1, 'old')",
         "(4, 1, 'a'), (4, 3, 'c')",
         {{"4", "1", "a"}, {"4", "3", "c"}}},
        {"the first row is new, a later one is there as it is",
         "(4, 1, 'a')",
         "(4, 3, 'c'), (4, 1, 'a')",
         {{"4", "1", "a"}, {"4", "3", "c"}}},
        {"every row is there as it is",
         "(4, 1, 'a'), (4, 3, 'c')",
         "(4, 3, 'c'), (4, 1, 'a')",
         {{"4", "1", "a"}, {"4", "3", "c"}}},
        {"a new number comes twice, another changes a row",
         "(4, 1, 'old')",
         "(4, 2, 'x'), (4, 2, 'y'), (4, 1, 'a')",
         {{"4", "1", "a"}, {"4", "2", "x"}, {"4", "2", "y"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* conn : {&m_source, &m_target})
            (*conn)->Execute(QStringLiteral("DELETE FROM Meter"));
        // An empty list of rows would leave an INSERT that ends in VALUES, which is a syntax
        // error.
        if (*c.target)
            m_target->Execute(QStringLiteral("INSERT INTO Meter (SiteID, ID, Num) VALUES ") + c.target);
        m_source->Execute(QStringLiteral("INSERT INTO Meter (SiteID, ID, Num) VALUES ") + c.source);
        // The result of CopyRows must equal the number of source rows, whether they were added,
        // changed or found already the same. The count is compared as text because Dump returns
        // strings.
        const QList<QStringList> rows = Dump(*m_source, QStringLiteral("SELECT COUNT(*) FROM Meter"));
        EXPECT_EQ(QString::number(CopyRows(*m_target, QStringLiteral("Meter"),
                                           {QStringLiteral("SiteID"), QStringLiteral("ID")}, *m_source,
                                           QStringLiteral("SELECT * FROM Meter WHERE SiteID = ? ORDER BY rowid"), {4})),
                  rows.first().first());
        // Ordering by rowid shows the place of each row: an overwritten one keeps its place, while
        // one deleted and added again would move to the end.
        EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT SiteID, ID, Num FROM Meter ORDER BY rowid")), c.after);
    }
}

// The statements a copy makes follow the source's columns as they are now.
TEST_F(CopyRowsTest, AColumnAddedToTheSourceIsCopiedByTheNextCopy)
{
    // The same text is used for both copies, so a statement or column list kept from the first
    // could be taken up again by the second, which would then leave Extra out.
    const QString query = QStringLiteral("SELECT * FROM Item WHERE ID = ?");
    m_source->Execute(QStringLiteral("INSERT INTO Item (ID, Name) VALUES (1, 'first')"));
    EXPECT_EQ(CopyRows(*m_target, QStringLiteral("Item"), {QStringLiteral("ID")}, *m_source, query, {1}), 1);
    // The target has the column already (Extra); the source gets it now.
    m_source->Execute(QStringLiteral("ALTER TABLE Item ADD COLUMN Extra TEXT(10) COLLATE NOCASE"));
    m_source->Execute(QStringLiteral("UPDATE Item SET Extra = 'new'"));
    EXPECT_EQ(CopyRows(*m_target, QStringLiteral("Item"), {QStringLiteral("ID")}, *m_source, query, {1}), 1);
    EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT Name, Extra FROM Item")), (QList<QStringList>{{"first", "new"}}));
}

TEST_F(CopyRowsTest, AColumnTheTargetLacksStopsTheCopyWithTheError)
{
    m_source->Execute(QStringLiteral("ALTER TABLE Meter ADD COLUMN Reading DOUBLE"));
    m_source->Execute(QStringLiteral("INSERT INTO Meter (ID, SiteID, Reading) VALUES (1, 4, 9.5)"));
    try {
        CopyRows(*m_target, QStringLiteral("Meter"), {QStringLiteral("SiteID"), QStringLiteral("ID")}, *m_source,
                 QStringLiteral("SELECT * FROM Meter"));
        // Unlike FAIL, ADD_FAILURE does not return from the test, so the state of both databases
        // is still checked below.
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Reading"))) << e.what();
    }
    EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT COUNT(*) FROM Meter")), (QList<QStringList>{{"0"}}));
    // The copy stops while it is reading the source. Its query there has to be reset all the same,
    // or it would go on holding a read of that file open.
    EXPECT_FALSE(AnyStatementRunning(*m_source));
}

} // namespace
