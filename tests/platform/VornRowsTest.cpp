// The table vorn_rows: a statement of one connection runs over the rows of a
// query of another (RunOverRows), read once by one cursor, the values as
// they are stored, under the source's budget, and never reached by a view
// or trigger.
#include "ado/Ado.h"

#include "QueryLimitsScope.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ado;

namespace {

const QString kJet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
const QString kTail = QStringLiteral(";Mode=Share Deny Read|Share Deny Write;Persist Security Info=False");

class VornRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (auto* conn : {&m_source, &m_target}) {
            const QString path = m_dir.filePath(conn == &m_source ? QStringLiteral("s.mdb") : QStringLiteral("t.mdb"));
            Connection::CreateFile(path);
            *conn = NewConnection();
            (*conn)->Open(kJet + path + kTail);
        }
        m_source->ExecuteScript(QStringLiteral("CREATE TABLE Item (ID, Value);"
                                               "INSERT INTO Item VALUES (1, 7), (2, 2.5), (3, 'seven'), "
                                               "(4, x'00ff'), (5, NULL), (6, 9223372036854775807), (7, ''), "
                                               "(8, x'');"));
        m_target->ExecuteScript(QStringLiteral("CREATE TABLE Copy (ID, Value, Kind, Beyond);"));
    }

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

    // The message of the error that running the statement over the items gives; empty when none.
    QString ErrorOf(const QString& statement, const QString& query = QStringLiteral("SELECT ID, Value FROM Item"))
    {
        try {
            RunOverRows(*m_target, statement, {}, *m_source, query);
        } catch (const DbError& e) {
            return e.Message();
        }
        return QString();
    }

    // Both connections still serve a copy.
    void ExpectUsable()
    {
        m_target->Execute(QStringLiteral("DELETE FROM Copy"));
        EXPECT_EQ(RunOverRows(*m_target, QStringLiteral("INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows"), {},
                              *m_source, QStringLiteral("SELECT ID FROM Item")),
                  8);
        EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT COUNT(*) FROM Copy")), (QList<QStringList>{{"8"}}));
    }

    QTemporaryDir m_dir;
    ConnectionPtr m_source;
    ConnectionPtr m_target;
};

TEST_F(VornRowsTest, ValuesPassAsStoredAndColumnsBeyondTheQueryAreNull)
{
    EXPECT_EQ(RunOverRows(*m_target,
                          QStringLiteral("INSERT INTO Copy (ID, Value, Kind, Beyond) SELECT c0, c1, typeof(c1), "
                                         "coalesce(c2, 'none') FROM vorn_rows WHERE c0 > ?"),
                          {0}, *m_source, QStringLiteral("SELECT ID, Value FROM Item ORDER BY ID")),
              8);
    EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT ID, quote(Value), Kind, Beyond FROM Copy ORDER BY ID")),
              (QList<QStringList>{{"1", "7", "integer", "none"},
                                  {"2", "2.5", "real", "none"},
                                  {"3", "'seven'", "text", "none"},
                                  {"4", "X'00FF'", "blob", "none"},
                                  {"5", "NULL", "null", "none"},
                                  {"6", "9223372036854775807", "integer", "none"},
                                  {"7", "''", "text", "none"},
                                  {"8", "X''", "blob", "none"}}));
}

// The rows come from one statement of the source: a statement that would
// read them twice (a self-join, a correlated count) is refused, never left
// to read the shared statement without end.
TEST_F(VornRowsTest, AStatementReadsTheRowsOnceOrIsRefused)
{
    const QueryLimitsScope limits(TimeLimitFirst());
    QueryBudget budget(*m_source); // a refusal that failed would run into it rather than on
    const QString twice = QStringLiteral("vorn_rows is read once by a statement: it cannot be named twice in it");
    for (const char* statement :
         {"INSERT INTO Copy (ID, Value) SELECT a.c0, b.c0 FROM vorn_rows AS a, vorn_rows AS b",
          "INSERT INTO Copy (ID, Value) SELECT a.c0, (SELECT COUNT(*) FROM vorn_rows AS b WHERE b.c0 <= a.c0) FROM "
          "vorn_rows AS a",
          "INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows UNION ALL SELECT c0 FROM vorn_rows"}) {
        SCOPED_TRACE(statement);
        EXPECT_EQ(ErrorOf(QString::fromLatin1(statement)), twice);
        EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT COUNT(*) FROM Copy")), (QList<QStringList>{{"0"}}));
    }
    EXPECT_FALSE(budget.Exceeded());
    // Once, however often the statement's plan rereads it, it serves.
    EXPECT_EQ(RunOverRows(*m_target,
                          QStringLiteral("INSERT INTO Copy (ID, Value) SELECT s.c0, n.x FROM (SELECT 1 AS x UNION ALL "
                                         "SELECT 2) AS n CROSS JOIN vorn_rows AS s"),
                          {}, *m_source, QStringLiteral("SELECT ID FROM Item")),
              8);
    EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT COUNT(*) FROM Copy")), (QList<QStringList>{{"16"}}));
    ExpectUsable();
}

TEST_F(VornRowsTest, FailuresOfEitherSideAreErrorsAndLeaveBothUsable)
{
    struct Case {
        const char* name;
        QString statement;
        QString query;
        const char* said; // a part of the error's message
    };
    QString wide = QStringLiteral("SELECT 0");
    for (int c = 1; c < 65; ++c)
        wide += QStringLiteral(", %1").arg(c);
    const Case cases[] = {
        {"the source's query fails as it runs", QStringLiteral("INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows"),
         QStringLiteral("SELECT abs(ID - 9223372036854775807 - 9) FROM Item"), "integer overflow"},
        {"the source's query cannot be made", QStringLiteral("INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows"),
         QStringLiteral("SELECT Absent FROM Item"), "no such column: Absent"},
        {"the statement fails", QStringLiteral("INSERT INTO Copy (ID, Missing) SELECT c0, c1 FROM vorn_rows"),
         QStringLiteral("SELECT ID, Value FROM Item"), "Missing"},
        {"more columns than the table has", QStringLiteral("INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows"), wide,
         "at most 64 columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = ErrorOf(c.statement, c.query);
        EXPECT_TRUE(error.contains(QLatin1String(c.said))) << error.toStdString();
        EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT COUNT(*) FROM Copy")), (QList<QStringList>{{"0"}}));
    }
    // Outside a copy, and onto the connection the rows come from, there are no rows.
    try {
        m_target->Execute(QStringLiteral("INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows"));
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("vorn_rows gives rows only to a copy between two connections"));
    }
    EXPECT_THROW(RunOverRows(*m_source, QStringLiteral("SELECT 1"), {}, *m_source, QStringLiteral("SELECT 1")),
                 DbError);
    ExpectUsable();
}

// A view or trigger of the target's database cannot read the rows: only the
// statement the program runs over them does.
TEST_F(VornRowsTest, NoViewOrTriggerReachesTheRows)
{
    ExpectUsable(); // the table is known to the target from now on
    m_target->ExecuteScript(QStringLiteral("CREATE TABLE Log (ID);"
                                           "CREATE VIEW Seen AS SELECT c0 AS ID FROM vorn_rows;"
                                           "CREATE TRIGGER Logged AFTER INSERT ON Copy BEGIN INSERT INTO Log (ID) "
                                           "SELECT c0 FROM vorn_rows; END;"));
    EXPECT_TRUE(
        ErrorOf(QStringLiteral("INSERT INTO Log (ID) SELECT ID FROM Seen")).contains(QLatin1String("unsafe use")));
    m_target->Execute(QStringLiteral("DELETE FROM Copy"));
    EXPECT_TRUE(ErrorOf(QStringLiteral("INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows"))
                    .contains(QLatin1String("unsafe use")));
    EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT COUNT(*) FROM Log")), (QList<QStringList>{{"0"}}));
    EXPECT_EQ(Dump(*m_target, QStringLiteral("SELECT COUNT(*) FROM Copy")), (QList<QStringList>{{"0"}}));
}

// The source's budget bounds the whole statement, its own work on the rows
// included; when the budget was spent before the statement ran, nothing of
// the rows stays behind for a later statement to find.
TEST_F(VornRowsTest, TheSourcesBudgetStopsTheStatementAndLeavesNoRowsBehind)
{
    {
        const QueryLimitsScope limits({200, 32LL * 1024 * 1024});
        QueryBudget budget(*m_source);
        try {
            // Counting to thirty million takes SQLite seconds.
            RunOverRows(*m_target,
                        QStringLiteral("INSERT INTO Copy (ID, Value) SELECT s.c0, n.x FROM vorn_rows AS s, (WITH "
                                       "RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 30000000) "
                                       "SELECT COUNT(*) AS x FROM c) AS n"),
                        {}, *m_source, QStringLiteral("SELECT ID FROM Item"));
            ADD_FAILURE() << "not stopped";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.LimitReached()) << e.what();
        }
        EXPECT_TRUE(budget.Exceeded());
        // Spent: the next statement over the rows stops before it starts.
        try {
            RunOverRows(*m_target, QStringLiteral("INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows"), {}, *m_source,
                        QStringLiteral("SELECT ID FROM Item"));
            ADD_FAILURE() << "not stopped";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.LimitReached()) << e.what();
        }
    }
    try {
        m_target->Execute(QStringLiteral("INSERT INTO Copy (ID) SELECT c0 FROM vorn_rows"));
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("vorn_rows gives rows only to a copy between two connections"));
    }
    // The target's own statements run unbounded again.
    EXPECT_EQ(Dump(*m_target, QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                                             "300000) SELECT COUNT(*) FROM c")),
              (QList<QStringList>{{"300000"}}));
    ExpectUsable();
}

// A query over the rows returns what it selects, each value as stored, and
// both connections serve on; the stamp of each connection's tables is its
// own and moves when they change, so what is kept under it is never read
// for another connection or for tables that are no longer so.
TEST_F(VornRowsTest, AQueryReturnsItsRowsAsStoredAndEachConnectionHasItsOwnStamp)
{
    const QList<QVariantList> rows =
        QueryOverRows(*m_target, QStringLiteral("SELECT c0, c1 FROM vorn_rows WHERE c0 IN (?, ?, ?, ?, ?)"),
                      {1, 2, 3, 4, 5}, *m_source, QStringLiteral("SELECT ID, Value FROM Item ORDER BY ID"));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(0).at(1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rows.at(1).at(1).typeId(), QMetaType::Double);
    EXPECT_EQ(rows.at(2).at(1), QVariant(QStringLiteral("seven")));
    EXPECT_EQ(rows.at(3).at(1), QVariant(QByteArray("\x00\xff", 2)));
    EXPECT_TRUE(rows.at(4).at(1).isNull());
    ExpectUsable();

    const quint64 source = m_source->SchemaStamp();
    const quint64 target = m_target->SchemaStamp();
    EXPECT_NE(source, 0u);
    EXPECT_NE(source, target);
    EXPECT_EQ(m_target->SchemaStamp(), target);
    m_target->Execute(QStringLiteral("CREATE TABLE Later (ID)"));
    EXPECT_NE(m_target->SchemaStamp(), target);
    EXPECT_EQ(m_source->SchemaStamp(), source);
}

} // namespace
