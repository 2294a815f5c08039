/*
 * Checks the lookup helpers: which row and column they read, when they give the caller's default,
 * how they convert a value and when they raise. Every test starts from the two projects that the
 * fixture inserts, and adds rows of its own where it needs more. Work fills the database that a
 * lookup reads when no connection is passed, and Store fills the one behind StoreConnection.
 */
#include "data/DatabaseFuncs.h"

#include "DataFixture.h"

namespace {

// SponsorID is the telling column: 40000 in project 4 lies above the 16-bit limit of 32767, and
// project 5 holds Null.
class LookupTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Inserted first and with the lower ID, this is the row that lookups without a condition
        // are expected to find.
        Work(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID, UtilityID, AppSubmitDate) "
                            "VALUES (4, 'Office Tower', 40000, 2, '2003-05-01 00:00:00')"));
        Work(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID, UtilityID) VALUES (5, 'Depot', NULL, 3)"));
    }
};

TEST_F(LookupTest, GenericLookupsReadTheFirstColumnOfTheFirstRow)
{
    EXPECT_EQ(LookupInt("UtilityID", "Project", "ID=5", -1), 3);
    EXPECT_EQ(LookupInt("UtilityID", "Project", "ID=99", -1), -1);
    // An empty or blank condition reads the first row of the whole table.
    EXPECT_EQ(LookupInt("ID", "Project", "   ", -1), 4);
    EXPECT_EQ(LookupInt("ID", "Project", "", -1), 4);
    // Above the 16-bit range: the tolerant conversion's 0, not the default.
    EXPECT_EQ(LookupInt("SponsorID", "Project", "ID=4", -1), 0);
    // A numeric Null reads as 0.
    EXPECT_EQ(LookupInt("SponsorID", "Project", "ID=5", -1), 0);
    // A date column is not numeric: the default.
    EXPECT_EQ(LookupInt("AppSubmitDate", "Project", "ID=4", -7), -7);
    EXPECT_DOUBLE_EQ(LookupDouble("AppSubmitDate", "Project", "ID=4", 1.5), 1.5);
    // The same 40000 that LookupInt turns into 0 comes back whole as a double.
    EXPECT_DOUBLE_EQ(LookupDouble("SponsorID", "Project", "ID=4", -1), 40000.0);
    // A text column read as a number gives the default too.
    EXPECT_EQ(LookupInt("Name", "Project", "ID=4", -2), -2);
}

TEST_F(LookupTest, LookupIntOfAYesNoColumnGivesTheDefault)
{
    Work(QStringLiteral("INSERT INTO StepByStep (ID, FormID, Name, Required) VALUES (1, 1, 'txtName', 1)"));
    // The stored value is 1 and the default 9, so a 9 shows that the column's value was not used.
    EXPECT_EQ(LookupInt("Required", "StepByStep", "ID=1", 9), 9);
}

TEST_F(LookupTest, LookupStringConvertsNumbersAndRefusesNull)
{
    EXPECT_EQ(LookupString("Name", "Project", "ID=4", "x"), QStringLiteral("Office Tower"));
    EXPECT_EQ(LookupString("UtilityID", "Project", "ID=4", "x"), QStringLiteral("2"));
    EXPECT_EQ(LookupString("Name", "Project", "ID=99", "none"), QStringLiteral("none"));
    // Project 5 was inserted without a GlobalID. A Null number reads as 0 in LookupInt, but here a
    // Null raises, even though a default is given.
    EXPECT_THROW(LookupString("GlobalID", "Project", "ID=5", ""), ConversionError);
}

TEST_F(LookupTest, LookupsTakeAConnectionAndBoundText)
{
    Store(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (9, 'O''Brien''s Store')"));
    // The bound text needs no doubled apostrophe. It is in lower case and still has to match, so
    // the comparison ignores case.
    EXPECT_EQ(LookupInt("ID", "Project", "Name = ?", -1, StoreConnection, {QStringLiteral("o'brien's store")}), 9);
    // A null connection does not reach the store's row: even the exact name gives the default.
    EXPECT_EQ(LookupInt("ID", "Project", "Name = ?", -1, nullptr, {QStringLiteral("O'Brien's Store")}), -1);
}

TEST_F(LookupTest, ErrorsPassToTheCaller)
{
    // The default covers a missing row, not a wrong column or table name, which raises.
    EXPECT_THROW(LookupInt("NoSuchColumn", "Project", "", 0), ado::DbError);
    EXPECT_THROW(LookupString("Name", "NoSuchTable", "", ""), ado::DbError);
    // PlainCInt is the strict conversion: it raises for the 40000 that LookupInt reads as 0.
    EXPECT_THROW(PlainCInt(QVariant(40000)), ConversionError);
    EXPECT_EQ(PlainCInt(QVariant(2.5)), 2);
}

// A column counts as text or as a number by its declared type, as the
// database files declare them; a date or a Yes/No column is neither, and a
// numeric lookup of it gives the default.
TEST_F(LookupTest, ColumnsAreTextOrNumbersByTheirDeclaredType)
{
    Work(QStringLiteral("CREATE TABLE Kinds (cText TEXT(50), cMemo MEMO, cByte BYTE, cShort SHORT, cLong LONG, "
                        "cCounter COUNTER, cSingle SINGLE, cDouble DOUBLE, cCurrency CURRENCY, cDate DATETIME, "
                        "cYesNo YESNO)"));
    // The text is '12' on purpose: it could be read as a number, so the -1 expected for cText
    // shows that the declared type decides and not the content.
    Work(QStringLiteral("INSERT INTO Kinds VALUES ('12', 'memo', 7, -3, 70000, 1, 4.5, 5.25, 6.5, "
                        "'2003-05-01 00:00:00', 1)"));
    struct Case {
        const char* column;
        bool text;
        bool numeric;
        double looked; // LookupDouble with the default -1
    };
    const Case cases[] = {
        {"cText", true, false, -1},    {"cMemo", true, false, -1},     {"cByte", false, true, 7},
        {"cShort", false, true, -3},   {"cLong", false, true, 70000},  {"cCounter", false, true, 1},
        {"cSingle", false, true, 4.5}, {"cDouble", false, true, 5.25}, {"cCurrency", false, true, 6.5},
        {"cDate", false, false, -1},   {"cYesNo", false, false, -1},
    };
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Kinds"), WorkingConnection);
    for (const Case& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        const int type = rs[column].Type();
        EXPECT_EQ(IsTextFieldType(type), c.text) << c.column << " " << type;
        EXPECT_EQ(IsNumericFieldType(type), c.numeric) << c.column << " " << type;
        // No stored number equals -1, so the default cannot be mistaken for a value that was read.
        EXPECT_DOUBLE_EQ(LookupDouble(column, QStringLiteral("Kinds"), QString(), -1), c.looked) << c.column;
    }
    rs.Close();
}

// Both forms have a message with the code lblProjtitle, so the right text comes back only if form
// and code are both matched. An unknown code or form gives an empty string and raises nothing.
TEST_F(LookupTest, FormMessageBelongsToItsForm)
{
    Work(QStringLiteral("DELETE FROM Messages WHERE FormID = (SELECT ID FROM Forms WHERE Name='frmStartScreen')"));
    Work(QStringLiteral("INSERT INTO Forms (ID, Name) VALUES (77, 'frmOther')"));
    Work(QStringLiteral("INSERT INTO Messages (Code, Message, FormID) VALUES ('lblProjtitle', 'Other page', 77)"));
    Work(QStringLiteral("INSERT INTO Messages (Code, Message, FormID) VALUES ('lblProjtitle', 'Keldrane Projects', "
                        "(SELECT ID FROM Forms WHERE Name='frmStartScreen'))"));
    EXPECT_EQ(GetFormMessage("frmStartScreen", "lblProjtitle"), QStringLiteral("Keldrane Projects"));
    EXPECT_EQ(GetFormMessage("frmOther", "lblProjtitle"), QStringLiteral("Other page"));
    EXPECT_EQ(GetFormMessage("frmStartScreen", "lblAdministrators"), QString());
    EXPECT_EQ(GetFormMessage("frmNoSuchPage", "lblProjtitle"), QString());
}

} // namespace
