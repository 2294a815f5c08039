// The two custom building sheets: a blank definition and its defaults, the
// envelope's lists and formats, the name checks, watts per square foot on
// sheet 2, the economizer of an economizer measure, and the way back to the
// page that opened them through UpdateBuildingType.
#include "measures/building/BuildingTypeParent.h"
#include "measures/building/frmCustomBldg1.h"
#include "measures/building/frmCustomBldg2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "ui/MsgBox.h"

#include "PageFixture.h"

#include <QStringList>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The page that opens the custom sheets, as the sheets see it.
class FakeOpener : public FakePage, public BuildingTypeParent {
public:
    FakeOpener() : FakePage(QStringLiteral("frmFakeOpener")) {}
    void UpdateBuildingType(qint16 iBldgID) override { updates << iBldgID; }
    // Records the IDs in call order, so a test can check both how often the opener was called and
    // with what.
    QList<qint16> updates;
};

// Every definition row of the tests is complete: the columns not given are 0,
// as in a row the program creates.
void CompleteDefinitionRows(const ado::ConnectionPtr& conn)
{
    // BuildingDef stands first but gains nothing from the insert below, as its IDs are its own.
    // The other four tables get a row for each building ID they lack.
    for (const char* t : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"}) {
        const QString table = QLatin1String(t);
        // OR IGNORE skips IDs that are already present, so rows given by a test keep their values.
        // This relies on ID being unique in the table.
        conn->Execute(QStringLiteral("INSERT OR IGNORE INTO %1 (ID) SELECT ID FROM BuildingDef").arg(table));
        ado::Recordset rs;
        rs.Open(QStringLiteral("PRAGMA table_info(%1)").arg(table), conn);
        QStringList columns;
        while (!rs.Eof()) {
            columns << rs["name"].Value().toString();
            rs.MoveNext();
        }
        // The column names are read to the end and the recordset is closed before the updates, so
        // the table is not changed while a query on its schema is still open.
        rs.Close();
        // Name is left out because 0 would become a building's name. The IS NULL condition keeps
        // given values: SquareFt stays 1000 for building 1 and 400 for building 40.
        for (const QString& c : columns)
            if (c != QLatin1String("Name"))
                conn->Execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(table, c));
    }
}

class CustomBuildingTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(2003);
        // Both databases start without definitions, so the highest ID is known to be 40 after the
        // inserts below and the next new one can be predicted as 41.
        for (const char* table : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef", "BuildingType"}) {
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table), {}, StoreConnection);
        }
        // Type 5 is the one a definition made on the custom sheets is stored with. The types are
        // not written to the store.
        Exec(QStringLiteral("INSERT INTO BuildingType (ID, Name) VALUES (1, 'Office'), (5, 'Custom')"));
        // The two databases hold the same definitions. The name of building 40 ends in a blank
        // because the sheets save names with one.
        for (const auto& conn : {WorkingConnection, StoreConnection})
            Exec(QStringLiteral(
                     "INSERT INTO BuildingDef (ID, Name, BldgType, SquareFt) VALUES (1, 'Office A', 1, 1000), "
                     "(40, 'My Custom ', 5, 400)"),
                 {}, conn);
        // Has to follow the inserts: the helper takes its IDs from the BuildingDef rows present at
        // that moment.
        CompleteDefinitionRows(WorkingConnection);
        CompleteDefinitionRows(StoreConnection);
        // Measure 10 stands for a measure without influence on the sheets. Measure 12 is the
        // economizer measure, and its detail row 70 holds economizer code 2.
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, MissingData) VALUES "
                            "(10, 'Drive', 3, 2, ' '), (12, 'Economizer', 9, 2, ' ')"));
        Exec(QStringLiteral("INSERT INTO EconoCycleMeasure (ID, EconoCycleDetail, BuildingDetail) VALUES (12, 70, 0)"));
        Exec(QStringLiteral("INSERT INTO EconoCycleDetail (ID, EconoType) VALUES (70, 2)"));
        // The page has to be registered before Load can create it by name. TearDown takes the
        // registration back after the base class has finished with its pages.
        RegisterPage(QStringLiteral("frmFakeOpener"), [] { return new FakeOpener; });
        m_opener = static_cast<FakeOpener*>(Load(QStringLiteral("frmFakeOpener")));
        // Plain form entry. With 1 a page would start the guided walk of prompts while it is being
        // displayed.
        EntryMethod = 2;
        // A global flag: a value left over from another test would spoil the check that opening a
        // sheet is no edit.
        DataChanged = false;
        DialogScript::Instance().Reset();
    }

    void TearDown() override
    {
        // An answer left over means that a message the test expected never appeared. This has to
        // be checked before the reset below.
        EXPECT_EQ(DialogScript::Instance().PendingAnswers(), 0);
        DialogScript::Instance().Reset();
        PageTest::TearDown();
        UnregisterPage(QStringLiteral("frmFakeOpener"));
    }

    frmCustomBldg1* Sheet1(qint16 detail, qint16 measure = 10)
    {
        // Puts the opener into the state it has when a user opens the sheets, on the form stack
        // and hidden. The way back depends on it: the OK of sheet 2 must make it visible again.
        PushForm(m_opener);
        m_opener->hide();
        auto* page = LoadAs<frmCustomBldg1>(QStringLiteral("frmCustomBldg1"));
        EXPECT_NE(page, nullptr);
        page->DoFormDisplay(1, 2, measure, detail, m_opener);
        return page;
    }
    // Opens sheet 2 directly, without sheet 1 and without pushing the opener. It suits tests of
    // the sheet's contents; the way back is tested through Sheet1.
    frmCustomBldg2* Sheet2(qint16 detail, qint16 measure = 10)
    {
        auto* page = LoadAs<frmCustomBldg2>(QStringLiteral("frmCustomBldg2"));
        EXPECT_NE(page, nullptr);
        page->DoFormDisplay(1, 2, measure, detail, m_opener);
        return page;
    }
    static QString Text(Page* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name))->text(); }
    static void SetText(Page* page, const char* name, const QString& text)
    {
        Find<QLineEdit>(page, QLatin1String(name))->setText(text);
    }
    static QComboBox* List(Page* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }

    // Not owned by the fixture. Once a test unloads all forms the pointer is stale, and the opener
    // has to be loaded again before another sheet is opened with it.
    FakeOpener* m_opener = nullptr;
};

TEST_F(CustomBuildingTest, BlankDefinitionGetsTheNextStoreIDAndShowsItsDefaults)
{
    // A detail ID of -1 asks for a new definition. With 40 as the highest ID in use it becomes 41.
    frmCustomBldg1* page = Sheet1(-1);
    EXPECT_EQ(page->DetailID(), 41);
    EXPECT_EQ(Value(QStringLiteral("SELECT HVACEff FROM HVACDef WHERE ID=41")).toDouble(), 2.9);
    EXPECT_EQ(Value(QStringLiteral("SELECT HVACCap FROM HVACDef WHERE ID=41")).toDouble(), 57);
    EXPECT_EQ(Value(QStringLiteral("SELECT HeatEff FROM HVACDef WHERE ID=41")).toDouble(), 80);
    EXPECT_EQ(Value(QStringLiteral("SELECT HeatCap FROM HVACDef WHERE ID=41")).toDouble(), 1116000);
    // The row is in the store as soon as the sheet is open, before any save, so the ID is already
    // taken there.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM BuildingDef WHERE ID=41"), {}, StoreConnection).toInt(), 1);
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 1 of 2"));
    EXPECT_EQ(Text(page, "txtBldgName"), QString());
    // The formats differ by kind: the area has no decimals, R-values and heights have one,
    // U-values two and the SC columns three.
    EXPECT_EQ(Text(page, "txtCondArea"), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "txtWallRvalE"), QStringLiteral("0.0"));
    EXPECT_EQ(Text(page, "txtWallHeight"), QStringLiteral("0.0"));
    EXPECT_EQ(Text(page, "txtWindowUvalS"), QStringLiteral("0.00"));
    EXPECT_EQ(Text(page, "txtWindowSCW"), QStringLiteral("0.000"));
    EXPECT_EQ(List(page, "cmbRoofWeight")->currentText(), QStringLiteral("Light"));
    EXPECT_EQ(List(page, "cmbSuspended")->currentText(), QStringLiteral("No"));
    EXPECT_EQ(List(page, "cmbSkylight")->currentText(), QStringLiteral("None"));
    // Unlike the three lists above, absorption starts without a choice.
    EXPECT_EQ(List(page, "cmbAbsorption")->currentIndex(), -1);
    // Creating the rows and filling the boxes must not count as an edit by the user.
    EXPECT_FALSE(DataChanged);
}

TEST_F(CustomBuildingTest, AbsorptionListsTheNearestTenthAndKeepsAValueWithoutAnEntry)
{
    // The position is (1 - value) * 10 after rounding to a tenth: 0.72 becomes 0.7 and so position
    // 3, and 1.0 is position 0. The value 0.2 would need position 8, which the list does not have,
    // so it shows no choice.
    const struct {
        double stored;
        int position;
    } cases[] = {{0.7, 3}, {0.72, 3}, {0.3, 7}, {1.0, 0}, {0.05, -1}, {0.2, -1}};
    for (const auto& c : cases) {
        Exec(QStringLiteral("UPDATE BuildingDef SET RoofAbsorption = ? WHERE ID = 40"), {c.stored});
        frmCustomBldg1* page = Sheet1(40);
        EXPECT_EQ(List(page, "cmbAbsorption")->currentIndex(), c.position) << c.stored;
        // Saved without an edit, 0.72 comes back as 0.7 because position 3 is chosen, while 0.05
        // stays 0.05 because nothing is.
        page->SaveData();
        // Without a choice the stored value stays; a choice saves 1 - position / 10.
        const double saved = Value(QStringLiteral("SELECT RoofAbsorption FROM BuildingDef WHERE ID=40")).toDouble();
        EXPECT_DOUBLE_EQ(saved, c.position < 0 ? c.stored : 1 - c.position / 10.0) << c.stored;
        // Sheet1 pushes the opener on every call, so the stack is emptied between the cases.
        // Processing events lets what the unload has queued finish before the next sheet is
        // loaded.
        UnloadForm(page);
        ResetFormStack();
        ProcessEvents();
    }
    frmCustomBldg1* page = Sheet1(40);
    // The row still holds 0.2 from the last case, a value without an entry. Choosing position 7
    // replaces it with 1 - 7 / 10 = 0.3.
    List(page, "cmbAbsorption")->setCurrentIndex(7);
    page->SaveData();
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT RoofAbsorption FROM BuildingDef WHERE ID=40")).toDouble(), 0.3);
}

TEST_F(CustomBuildingTest, NameChecksRefuseEmptyNewBuildingAndTakenNames)
{
    frmCustomBldg1* page = Sheet1(40);
    // The stored name is 'My Custom ' with its blank; the box shows it trimmed.
    EXPECT_EQ(Text(page, "txtBldgName"), QStringLiteral("My Custom"));
    const struct {
        const char* name;
        const char* message;
    } refused[] = {
        {"   ", "Please enter a valid building name"},
        {" New Building ", "'New Building' is not a valid building name"},
        {"Office A", "There is already a building named 'Office A'.  Please enter a new name."},
        {"office a ", "There is already a building named 'office a'.  Please enter a new name."},
    };
    // Names are trimmed before they are checked and quoted, so three blanks count as empty. The
    // comparison with other buildings ignores case, yet the message quotes the name as typed:
    // 'office a'.
    for (const auto& r : refused) {
        SetText(page, "txtBldgName", QLatin1String(r.name));
        // The answer has to be scripted first, since the message box opens and is answered inside
        // Press.
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, QStringLiteral("cmdSave"));
        ASSERT_FALSE(DialogScript::Instance().MsgBoxes().isEmpty());
        EXPECT_EQ(DialogScript::Instance().LastPrompt(), QLatin1String(r.message)) << r.name;
        EXPECT_EQ(DialogScript::Instance().MsgBoxes().constLast().icon(), QStringLiteral("Exclamation"));
        EXPECT_TRUE(page->isVisible());
    }
    // After four refused saves the old name is still there, with its trailing blank.
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM BuildingDef WHERE ID=40")).toString(),
              QStringLiteral("My Custom "));

    // Its own name passes; lower-case "new building" passes; one trailing blank is kept.
    DialogScript::Instance().Reset();
    // The second "new building" meets the name just stored for the same row. It must neither count
    // as taken nor gain a second blank. Only the exact spelling 'New Building' is refused, so this
    // check respects case while the one for taken names does not.
    for (const char* name : {"My Custom", "new building", "new building"}) {
        SetText(page, "txtBldgName", QLatin1String(name));
        page->SaveData();
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty()) << name;
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM BuildingDef WHERE ID=40")).toString(),
              QStringLiteral("new building "));
}

TEST_F(CustomBuildingTest, LoadsShowPerSquareFootAndSaveInWatts)
{
    Exec(QStringLiteral("UPDATE BuildingDef SET LightLoadOcc = 500, PlugLoadUnocc = 100 WHERE ID = 40"));
    frmCustomBldg2* page = Sheet2(40);
    // 500 W over 400 square feet is 1.25 and 100 W is 0.25; a load of zero shows one decimal.
    EXPECT_EQ(Text(page, "txtOccLight"), QStringLiteral("1.25"));
    EXPECT_EQ(Text(page, "txtUnoccPlug"), QStringLiteral("0.25"));
    EXPECT_EQ(Text(page, "txtOccPlug"), QStringLiteral("0.0"));
    // Measure 10 has no economizer of its own, so the list stays open to the user here.
    EXPECT_TRUE(List(page, "cmbEconType")->isVisibleTo(page));
    // 1.3 W per square foot times 400 is stored as 520 W. The untouched plug load stays at 100 W.
    SetText(page, "txtOccLight", QStringLiteral("1.3"));
    page->SaveData();
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT LightLoadOcc FROM BuildingDef WHERE ID=40")).toDouble(), 520);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT PlugLoadUnocc FROM BuildingDef WHERE ID=40")).toDouble(), 100);
    UnloadForm(page);
    ProcessEvents();

    // Without a conditioned area the loads cannot be typed, and saving keeps the stored watts.
    Exec(QStringLiteral("UPDATE BuildingDef SET SquareFt = 0 WHERE ID = 40"));
    // The sheet is loaded anew so that it reads the area of 0. Watts per square foot cannot be
    // computed from it, so the box shows 0 and is disabled; saving that 0 would wipe out the 520 W
    // stored above.
    page = Sheet2(40);
    auto* box = Find<QLineEdit>(page, QStringLiteral("txtOccLight"));
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    EXPECT_FALSE(box->isEnabled());
    page->SaveData();
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT LightLoadOcc FROM BuildingDef WHERE ID=40")).toDouble(), 520);
}

// The boxes show rounded values; a box the user did not change keeps the
// stored value exactly, one the user changed stores what it shows.
TEST_F(CustomBuildingTest, UneditedBoxesKeepTheStoredValues)
{
    // With 1000 square feet, 1234 W is 1.234 and shows as 1.23. Saving what the box shows would
    // store 1230, so the test would notice a value written back from its rounded text.
    Exec(QStringLiteral("UPDATE BuildingDef SET SquareFt = 1000, LightLoadOcc = 1234, PlugLoadOcc = 777.7, "
                        "NumOccupants = 12.4 WHERE ID = 40"));
    Exec(QStringLiteral("UPDATE HVACDef SET FanHP = 7.55 WHERE ID = 40"));
    Exec(QStringLiteral("UPDATE DoorDef SET NorthArea = 20.5 WHERE ID = 40"));
    struct Case {
        const char* table;
        const char* column;
        double stored;
    };
    const Case cases[] = {
        {"BuildingDef", "LightLoadOcc", 1234}, {"BuildingDef", "PlugLoadOcc", 777.7},
        {"BuildingDef", "NumOccupants", 12.4}, {"HVACDef", "FanHP", 7.55},
        {"DoorDef", "NorthArea", 20.5},
    };
    // Reads the column named by a case from row 40 of its table, so one loop can check columns of
    // three tables.
    const auto stored = [](const Case& c) {
        return Value(QStringLiteral("SELECT ") + QLatin1String(c.column) + QStringLiteral(" FROM ")
                     + QLatin1String(c.table) + QStringLiteral(" WHERE ID = 40"))
            .toDouble();
    };
    frmCustomBldg2* page = Sheet2(40);
    EXPECT_EQ(Text(page, "txtOccLight"), QStringLiteral("1.23"));
    page->SaveData();
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(stored(c), c.stored) << c.column;

    // Saved twice, and after an edit of one box: only that box changes.
    page->SaveData();
    // 0.8 times 1000 is 800, which replaces the stored 777.7.
    SetText(page, "txtOccPlug", QStringLiteral("0.8"));
    page->SaveData();
    // A further save after the edit must not treat the other boxes as changed: 1234 and 7.55 have
    // to survive it.
    page->SaveData();
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT PlugLoadOcc FROM BuildingDef WHERE ID = 40")).toDouble(), 800);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT LightLoadOcc FROM BuildingDef WHERE ID = 40")).toDouble(), 1234);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT FanHP FROM HVACDef WHERE ID = 40")).toDouble(), 7.55);
}

TEST_F(CustomBuildingTest, EconomizerMeasureFixesTheEconomizerOfItsDefinition)
{
    // Measure 12 leads through EconoCycleMeasure to detail 70, whose code 2 decides the entry
    // shown.
    frmCustomBldg2* page = Sheet2(40, 12);
    QComboBox* econ = List(page, "cmbEconType");
    EXPECT_EQ(econ->currentText(), QStringLiteral("Compressor does not run with Economizer"));
    EXPECT_FALSE(econ->isEnabled());
    // isVisibleTo asks whether the control would show if the page did, so the result does not
    // depend on the page being on screen. The heading stays while the list is hidden.
    EXPECT_FALSE(econ->isVisibleTo(page));
    EXPECT_TRUE(Find<QLabel>(page, QStringLiteral("lblEconHeading"))->isVisibleTo(page));
    // The definition's row held 0 before. Saving writes the measure's code 2 into it although the
    // user could not choose anything.
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT EconType FROM HVACDef WHERE ID=40")).toInt(), 2);
}

TEST_F(CustomBuildingTest, EconomizerMeasureWithoutItsDetailLeavesTheListFree)
{
    // The other code shows the other text, which proves that the entry is read from the detail row
    // and is not fixed.
    Exec(QStringLiteral("UPDATE EconoCycleDetail SET EconoType = 1 WHERE ID = 70"));
    QComboBox* econ = List(Sheet2(40, 12), "cmbEconType");
    EXPECT_EQ(econ->currentText(), QStringLiteral("Compressor runs with Economizer"));
    EXPECT_FALSE(econ->isEnabled());
    // This unloads the opener as well, so it is loaded again before Sheet2 passes it on.
    UnloadAllForms();
    ProcessEvents();
    m_opener = static_cast<FakeOpener*>(Load(QStringLiteral("frmFakeOpener")));
    // The measure still points to detail 70, but the row is gone. With no code to impose, the list
    // is left to the user.
    Exec(QStringLiteral("DELETE FROM EconoCycleDetail WHERE ID = 70"));
    econ = List(Sheet2(40, 12), "cmbEconType");
    EXPECT_TRUE(econ->isEnabled());
}

TEST_F(CustomBuildingTest, OkOfBothSheetsReturnsToTheOpenerWithTheDefinition)
{
    frmCustomBldg1* sheet1 = Sheet1(-1);
    SetText(sheet1, "txtBldgName", QStringLiteral("Annex"));
    // The area is needed before sheet 2 opens, since its load boxes are disabled without one. It
    // also turns the 2 W per square foot typed there into 800 W.
    SetText(sheet1, "txtCondArea", QStringLiteral("400"));
    Press(sheet1, QStringLiteral("cmdOK"));
    auto* sheet2 = qobject_cast<frmCustomBldg2*>(FindLoadedForm(QStringLiteral("frmCustomBldg2")));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_TRUE(sheet2->isVisible());
    EXPECT_FALSE(sheet1->isVisible());
    SetText(sheet2, "txtOccLight", QStringLiteral("2"));
    // Position 2 of the list is stored as code 3, one more than the position.
    List(sheet2, "cmbEconType")->setCurrentIndex(2);
    Press(sheet2, QStringLiteral("cmdOK"));
    ProcessEvents();
    // One call with the new ID: the opener hears of the definition once, after sheet 2 and not
    // already after sheet 1.
    EXPECT_EQ(m_opener->updates, QList<qint16>{41});
    EXPECT_TRUE(m_opener->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCustomBldg1")), nullptr);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCustomBldg2")), nullptr);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM BuildingDef WHERE ID=41")).toString(), QStringLiteral("Annex "));
    EXPECT_EQ(Value(QStringLiteral("SELECT BldgType FROM BuildingDef WHERE ID=41")).toInt(), 5);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT LightLoadOcc FROM BuildingDef WHERE ID=41")).toDouble(), 800);
    EXPECT_EQ(Value(QStringLiteral("SELECT EconType FROM HVACDef WHERE ID=41")).toInt(), 3);
    // The efficiency set when the definition was created is still there after both sheets have
    // been saved.
    EXPECT_EQ(Value(QStringLiteral("SELECT HVACEff FROM HVACDef WHERE ID=41")).toDouble(), 2.9);
}

} // namespace
