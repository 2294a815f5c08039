// The general measure wizard driven offscreen: from the measure page through
// the three sheets to the measure's stored savings, therm units, the load
// types, what a redisplay shows, the way on after the results sheet and the
// results sheet's unseen recalculation.
#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "ui/MsgBox.h"

#include "LayoutCheck.h"
#include "MeasureFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kHub = QStringLiteral("frmApplicationScope");
const QString kMeasurePage = QStringLiteral("frmMeasureData1");
// The one measure that most tests work on; Column reads its row by this ID.
constexpr qint16 kMeasure = 5;

// Drives the real measure page and sheets against a test database, with a fake page in place of
// the hub. Message boxes and prompts are answered by DialogScript, whose answers must be queued
// before the action that raises them.
class GeneralSheetsTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        // The hub only has to exist as a page to go back to, so a fake one is enough.
        RegisterPage(kHub, [] { return new FakePage(kHub); });
    }
    void TearDown() override
    {
        MeasureTest::TearDown();
        // Registers the project pages again, so the fake hub does not stay behind for tests that
        // run later in the same process.
        RegisterProjectPages();
    }

    // One general measure at a site whose meter belongs to the utility given.
    void MakeProject(qint16 year, qint16 meterUtility = 2)
    {
        OpenProject(year, 2);
        AddSite(1, QStringLiteral("Main Plant"));
        AddMeter(1, 1, QStringLiteral("M-100"), meterUtility);
        AddMeasure(kMeasure, QStringLiteral("Process pumps"), 0, 3, 1, 1);
        Exec(QStringLiteral("UPDATE Measure SET MeterID = 1, Cost = 1000 WHERE ID = ?"), {kMeasure});
        // The test rates go in first because two of them are then replaced by figures the expected
        // amounts rest on: 8,000 kWh at 0.05 give $400.00, and 3,000 therms at 0.875 give
        // $2,625.00.
        UseTestRates();
        // Calculated savings of a small customer read IncentiveCalc.
        Exec(QStringLiteral("UPDATE EndUseType SET IncentiveCalc = 0.05 WHERE ID = 4"));
        Exec(QStringLiteral("UPDATE EndUseType SET IncentiveCalc = 0.875 WHERE ID = 3"));
        // The project type is held in a global as well as in the Project row, and both have to
        // agree.
        ProjectType = 1;
        Exec(QStringLiteral("UPDATE Project SET Type = 1"));
        // Building the project must not count as a change, since tests look at this flag
        // afterwards.
        DataChanged = false;
    }

    // The measure page opened as the hub does, then Enter Measure Details
    // with the entry method given.
    Page* EnterDetails(qint32 entryMethod = 2)
    {
        Page* hub = Load(kHub);
        ShowForm(hub);
        // The hub goes on the form stack before the measure page opens, so there is a page below
        // it to return to.
        PushForm(hub);
        hub->hide();
        Page* page = Load(kMeasurePage);
        ShowForm(page);
        page->DoFormDisplay(1, 0, 0, 0);
        EntryMethod = entryMethod;
        Press(page, QStringLiteral("cmdMeasureDetails"));
        return FindLoadedForm(QStringLiteral("frmGeneral1"));
    }

    // A general measure row, as the first two sheets leave it, in the working
    // database and in the project store (where the route looks for it).
    static void StoreRow(qint32 loadType, qint32 units, qint16 endUse, double baseLoad, double baseHour,
                         double propLoad, double propHour, qint16 measureID = kMeasure)
    {
        for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
            Exec(QStringLiteral(
                     "INSERT INTO GeneralMeasure (ID, LoadType, LoadUnits, EndUseID, ProcessDescription, "
                     "BaseLoadDescription, BaseLoad, BaseHourDescription, BaseHour, PropLoadDescription, "
                     "PropLoad, PropHourDescription, PropHour, BaseUsage, PropUsage) "
                     "VALUES (?, ?, ?, ?, 'Pumps ', 'Metered ', ?, 'Logs ', ?, 'Vendor ', ?, 'Logs ', ?, 0, 0)"),
                 {measureID, loadType, units, endUse, baseLoad, baseHour, propLoad, propHour}, conn);
    }

    // A missing control yields a text that no expectation matches, so the test fails with a
    // readable message instead of using a null pointer.
    static QString Text(Page* page, const char* name)
    {
        if (auto* label = Find<QLabel>(page, QLatin1String(name)))
            return label->text();
        if (auto* box = Find<QLineEdit>(page, QLatin1String(name)))
            return box->text();
        return QStringLiteral("<no control>");
    }
    static void Type(Page* page, const char* name, const QString& text)
    {
        if (auto* box = Find<QLineEdit>(page, QLatin1String(name)))
            box->setText(text);
        else if (auto* memo = Find<QPlainTextEdit>(page, QLatin1String(name)))
            memo->setPlainText(text);
        else
            ADD_FAILURE() << "no field " << name;
    }
    // An ASSERT here leaves this helper but not the test that called it, so later checks still run
    // after a failed choice. The text must match a list entry in full.
    static void Choose(Page* page, const char* name, const QString& text)
    {
        auto* list = Find<QComboBox>(page, QLatin1String(name));
        ASSERT_NE(list, nullptr);
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }
    // Works for both Measure and GeneralMeasure because a general measure's row carries the ID of
    // its measure.
    static QVariant Column(const QString& table, const QString& column)
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                         + QStringLiteral(" WHERE ID = ?"),
                     {kMeasure});
    }
};

// Follows one measure through all three sheets. Each sheet saves on OK and the next one reads what
// was stored, so the figures on sheet 3 also prove the saves of the first two.
TEST_F(GeneralSheetsTest, ConstantKWLoadFromTheMeasurePageToTheStoredSavings)
{
    MakeProject(2002);
    Page* sheet1 = EnterDetails();
    ASSERT_NE(sheet1, nullptr);
    EXPECT_TRUE(sheet1->isVisible());
    EXPECT_FALSE(FindLoadedForm(kMeasurePage)->isVisible());
    EXPECT_EQ(Text(sheet1, "lblFormTitle"), QStringLiteral("Engineering Calculations - ") + GetMeasureTypeName(0));
    EXPECT_EQ(Text(sheet1, "lblSheetID"), QStringLiteral("Sheet 1 of 3"));
    // The type row was made and the project came back from the store with it.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM GeneralMeasure WHERE ID = ?"), {kMeasure}).toInt(), 1);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM GeneralMeasure WHERE ID = ?"), {kMeasure}, StoreConnection).toInt(),
        1);

    Type(sheet1, "txtProcessDescription", QStringLiteral("Cooling water pumps"));
    // A constant load is given as load and hours, and the unit shown beside it comes from the end
    // use chosen next.
    Choose(sheet1, "cmbLoadType", QStringLiteral("Constant"));
    Choose(sheet1, "cmbMeasureType", QStringLiteral("Other"));
    EXPECT_EQ(Text(sheet1, "lblBaseLoadUnits"), QStringLiteral("kW"));
    Type(sheet1, "txtBaseLoadDescription", QStringLiteral("Metered for a week"));
    Type(sheet1, "txtBaseLoad", QStringLiteral("10"));
    Type(sheet1, "txtBaseHourDescription", QStringLiteral("Shift logs"));
    Type(sheet1, "txtBaseHour", QStringLiteral("2000"));
    Press(sheet1, QStringLiteral("cmdOK"));

    Page* sheet2 = FindLoadedForm(QStringLiteral("frmGeneral2"));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_FALSE(sheet1->isVisible());
    EXPECT_EQ(Text(sheet2, "lblSheetID"), QStringLiteral("Sheet 2 of 3"));
    EXPECT_EQ(Text(sheet2, "lblPropLoadUnits"), QStringLiteral("kW"));
    Type(sheet2, "txtPropLoadDescription", QStringLiteral("Drive on the pumps"));
    Type(sheet2, "txtPropLoad", QStringLiteral("6"));
    Type(sheet2, "txtPropHourDescription", QStringLiteral("Same shifts"));
    Type(sheet2, "txtPropHour", QStringLiteral("2000"));
    Press(sheet2, QStringLiteral("cmdOK"));

    Page* sheet3 = FindLoadedForm(QStringLiteral("frmGeneral3"));
    ASSERT_NE(sheet3, nullptr);
    EXPECT_EQ(Text(sheet3, "lblSheetID"), QStringLiteral("Sheet 3 of 3"));
    EXPECT_EQ(Text(sheet3, "lblBaseLoad"), QStringLiteral("10.0"));
    EXPECT_EQ(Text(sheet3, "lblBaseHour"), QStringLiteral("2,000.0"));
    // 10 kW * 2,000 h = 20,000 kWh against 6 * 2,000 = 12,000, which leaves 8,000 kWh saved and
    // 400.00 at 0.05 each.
    EXPECT_EQ(Text(sheet3, "lblBaseUsage"), QStringLiteral("20,000.0"));
    EXPECT_EQ(Text(sheet3, "lblPropUsage"), QStringLiteral("12,000.0"));
    EXPECT_EQ(Text(sheet3, "lblSaveUsage"), QStringLiteral("8,000.0"));
    EXPECT_EQ(Text(sheet3, "lblSaveUnits"), QStringLiteral("kWh"));
    EXPECT_EQ(Text(sheet3, "lblMeasureType"), QStringLiteral("Other"));
    EXPECT_EQ(Text(sheet3, "lblIncentRate"), QStringLiteral("$0.05/kWh"));
    EXPECT_EQ(Text(sheet3, "lblIncentAmount"), QStringLiteral("$400.00"));
    // The usages of a constant load are computed, so they appear as labels and the entry boxes
    // stay hidden. isVisibleTo asks about the control itself, whether or not the page is on
    // screen.
    EXPECT_TRUE(Find<QLabel>(sheet3, QStringLiteral("lblBaseUsage"))->isVisibleTo(sheet3));
    EXPECT_FALSE(Find<QLineEdit>(sheet3, QStringLiteral("txtBaseUsage"))->isVisibleTo(sheet3));
    Press(sheet3, QStringLiteral("cmdOK"));
    // Lets pending events run, so that the closed sheet is unloaded before the lookups below.
    ProcessEvents();

    // Back on the measure page, with the measure's row computed.
    Page* measurePage = FindLoadedForm(kMeasurePage);
    ASSERT_NE(measurePage, nullptr);
    EXPECT_TRUE(measurePage->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmGeneral3")), nullptr);
    // The load goes into the demand columns as it was entered, so the saved demand is 10 - 6 = 4
    // kW.
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("BaselineKW")).toDouble(), 10.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("ProposedKW")).toDouble(), 6.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedKW")).toDouble(), 4.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedKWh")).toDouble(), 8000.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedTherm")).toDouble(), 0.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("BaselineHoursFL")).toDouble(), 2000.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("ProposedHoursFL")).toDouble(), 2000.0);
    // The hours entered go into the full-load columns; BaselineHours is left at 0.
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("BaselineHours")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("Measure"), QStringLiteral("Incentive")).toDouble(), 400.0);
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("BaseUsage")).toDouble(), 20000.0);
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("PropUsage")).toDouble(), 12000.0);
    // "Other" is end use 4, the one that MakeProject prices at 0.05.
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("EndUseID")).toInt(), 4);
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("ProcessDescription")).toString(),
              QStringLiteral("Cooling water pumps "));
    // Every sheet was complete: none is listed as missing data.
    EXPECT_FALSE(GetMissingData(kMeasure, 5).contains(QStringLiteral("frmGeneral")));
    EXPECT_TRUE(DataChanged);
}

TEST_F(GeneralSheetsTest, GasEndUseWorksInThermsAndTellsOfHalvorsTerritory)
{
    MakeProject(2003, 1);
    // The row starts in kW and without an end use, so the change to therms must come from the
    // choice on the sheet.
    StoreRow(0, 0, 0, 4, 3000, 3, 3000);
    Page* sheet1 = EnterDetails();
    ASSERT_NE(sheet1, nullptr);
    // The message comes up while the end use is being chosen, so its answer has to be waiting
    // already.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(sheet1, "cmbMeasureType", QStringLiteral("Gas"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Gas retrofits are ineligible in Halvor's service territory."));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().constLast().icon(), MsgBoxIconText(vbInformation));
    EXPECT_EQ(Text(sheet1, "lblBaseLoadUnits"), QStringLiteral("therms/hour"));
    // Save shows the sheet again, and with it the message.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(sheet1, QStringLiteral("cmdSave"));
    // The end use sets the stored unit as well as the label: the row was made with 0 and now holds
    // 1.
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("LoadUnits")).toInt(), 1);

    Page* sheet3 = Load(QStringLiteral("frmGeneral3"));
    // The results sheet works from the stored row: 4 * 3,000 = 12,000 therms against 3 * 3,000 =
    // 9,000. With false as the last argument it stays loaded and can be inspected.
    sheet3->RecalcSavings(1, 1, 1, kMeasure, false);
    EXPECT_EQ(Text(sheet3, "lblBaseUsage"), QStringLiteral("12,000.0"));
    EXPECT_EQ(Text(sheet3, "lblBaseUnits"), QStringLiteral("therms"));
    EXPECT_EQ(Text(sheet3, "lblPropUnits"), QStringLiteral("therms"));
    EXPECT_EQ(Text(sheet3, "lblSaveUnits"), QStringLiteral("therms"));
    EXPECT_EQ(Text(sheet3, "lblIncentRate"), QStringLiteral("$0.875/therm"));
    EXPECT_EQ(Text(sheet3, "lblIncentAmount"), QStringLiteral("$2,625.00"));
    // The same calculation again, this time ending in the write to the Measure row.
    sheet3->RecalcSavings(1, 1, 1, kMeasure, true);
    ProcessEvents();
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("BaselineTherm")).toDouble(), 12000.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("ProposedTherm")).toDouble(), 9000.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedTherm")).toDouble(), 3000.0);
    // A therm measure leaves the electric columns at 0; the figures must not appear under both
    // kinds of energy.
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("BaselineKW")).toDouble(), 0.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("BaselineKWh")).toDouble(), 0.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("ProposedKWh")).toDouble(), 0.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("BaselineHoursFL")).toDouble(), 3000.0);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("ProposedHoursFL")).toDouble(), 3000.0);
}

TEST_F(GeneralSheetsTest, LowerCaseGasKeepsKilowatts)
{
    MakeProject(2003);
    // The descriptions are changed before the sheet opens, so that its list offers the new texts.
    Exec(QStringLiteral("UPDATE EndUseType SET Description = 'Biogas engines' WHERE ID = 4"));
    Exec(QStringLiteral("UPDATE EndUseType SET Description = 'Natural gas' WHERE ID = 2"));
    Page* sheet1 = EnterDetails();
    ASSERT_NE(sheet1, nullptr);
    Choose(sheet1, "cmbMeasureType", QStringLiteral("Natural gas"));
    // The description is compared with regard to case: "Gas" gives therms per hour, while "Natural
    // gas" stays with kW.
    EXPECT_EQ(Text(sheet1, "lblBaseLoadUnits"), QStringLiteral("kW"));
}

TEST_F(GeneralSheetsTest, TypedLoadIsSavedAsTypedAndRedisplayedWithOneDecimal)
{
    MakeProject(2002);
    StoreRow(0, 0, 4, 0, 0, 0, 0);
    Page* sheet1 = EnterDetails();
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, "txtBaseLoad", QStringLiteral("12.34"));
    // Saving takes the number from the text in the box, so both typed decimals reach the table.
    sheet1->SaveData();
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("BaseLoad")).toDouble(), 12.34);

    // Cleared here so that the check after the redisplay sees the effect of the display alone.
    DataChanged = false;
    sheet1->DoFormDisplay(1, 1, 1, kMeasure);
    EXPECT_EQ(Text(sheet1, "txtBaseLoad"), QStringLiteral("12.3"));
    EXPECT_FALSE(DataChanged); // showing the page is no change
    sheet1->SaveData();
    // The box now holds the one-decimal text, so saving again after a redisplay stores 12.3 in
    // place of 12.34.
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("BaseLoad")).toDouble(), 12.3);
}

TEST_F(GeneralSheetsTest, VariableLoadTakesTheUsagesOnTheResultsSheet)
{
    MakeProject(2002);
    // Loads other than 0 are stored on purpose, to show that choosing a variable load discards
    // them.
    StoreRow(0, 0, 4, 7.5, 1000, 5, 1000);
    Page* sheet1 = EnterDetails();
    ASSERT_NE(sheet1, nullptr);
    auto* baseLoad = Find<QLineEdit>(sheet1, QStringLiteral("txtBaseLoad"));
    EXPECT_EQ(baseLoad->text(), QStringLiteral("7.5"));
    Choose(sheet1, "cmbLoadType", QStringLiteral("Variable"));
    // A variable load has no single figure, so the box is set to zero and locked.
    EXPECT_EQ(baseLoad->text(), QStringLiteral("0.0"));
    EXPECT_FALSE(baseLoad->isEnabled());
    Choose(sheet1, "cmbLoadType", QStringLiteral("Constant"));
    // Going back to a constant load unlocks the box but does not bring 7.5 back; the load has to
    // be entered again.
    EXPECT_EQ(baseLoad->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(baseLoad->isEnabled());
    Choose(sheet1, "cmbLoadType", QStringLiteral("Variable"));
    // Must come before sheet 2 is loaded, because that sheet learns the load type from the stored
    // row.
    sheet1->SaveData();

    Page* sheet2 = Load(QStringLiteral("frmGeneral2"));
    sheet2->DoFormDisplay(1, 1, 1, kMeasure);
    auto* propLoad = Find<QLineEdit>(sheet2, QStringLiteral("txtPropLoad"));
    // The row still holds 5 at this point; the sheet shows 0 because of the load type, and its
    // save then puts the 0 into the table.
    EXPECT_EQ(propLoad->text(), QStringLiteral("0.0"));
    EXPECT_FALSE(propLoad->isEnabled());
    sheet2->SaveData();
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("PropLoad")).toDouble(), 0.0);

    Page* sheet3 = Load(QStringLiteral("frmGeneral3"));
    sheet3->DoFormDisplay(1, 1, 1, kMeasure);
    auto* base = Find<QLineEdit>(sheet3, QStringLiteral("txtBaseUsage"));
    auto* prop = Find<QLineEdit>(sheet3, QStringLiteral("txtPropUsage"));
    // For a variable load the boxes and labels change places: the usages are typed in instead of
    // computed.
    EXPECT_TRUE(base->isVisibleTo(sheet3));
    EXPECT_FALSE(Find<QLabel>(sheet3, QStringLiteral("lblBaseUsage"))->isVisibleTo(sheet3));
    EXPECT_EQ(Text(sheet3, "lblBaseLoad"), QStringLiteral("0.0"));
    base->setText(QStringLiteral("5000"));
    // The savings follow each edit at once. The proposed usage is still 0 here, so the whole
    // baseline counts as saved.
    EXPECT_EQ(Text(sheet3, "lblSaveUsage"), QStringLiteral("5,000.0"));
    prop->setText(QStringLiteral("3000"));
    EXPECT_EQ(Text(sheet3, "lblSaveUsage"), QStringLiteral("2,000.0"));
    // 5,000 - 3,000 = 2,000 kWh at 0.05.
    EXPECT_EQ(Text(sheet3, "lblIncentAmount"), QStringLiteral("$100.00"));
    // More proposed than baseline: negative savings and amount, stored as they are.
    prop->setText(QStringLiteral("6000"));
    EXPECT_EQ(Text(sheet3, "lblSaveUsage"), QStringLiteral("-1,000.0"));
    sheet3->SaveData();
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedKWh")).toDouble(), -1000.0);
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("Measure"), QStringLiteral("Incentive")).toDouble(), -50.0);
}

TEST_F(GeneralSheetsTest, ComputedUsageGoesOnWithOneDecimal)
{
    MakeProject(2002);
    // The proposed load is 0, so baseline usage and savings are the same number and their rounding
    // can be compared.
    StoreRow(0, 0, 4, 1.23456, 1000, 0, 1000); // 1234.56 kWh
    Page* sheet3 = Load(QStringLiteral("frmGeneral3"));
    sheet3->DoFormDisplay(1, 1, 1, kMeasure);
    EXPECT_EQ(Text(sheet3, "lblBaseUsage"), QStringLiteral("1,234.6"));
    EXPECT_EQ(Text(sheet3, "lblSaveUsage"), QStringLiteral("1,234.6"));
    // The amount cannot tell whether the rounded usage was used, since 1,234.56 and 1,234.6 kWh
    // both come to 61.73. The stored usages below do show it.
    EXPECT_EQ(Text(sheet3, "lblIncentAmount"), QStringLiteral("$61.73"));
    // A second calculation with the same figures shows and keeps the same.
    sheet3->RecalcSavings(1, 1, 1, kMeasure, true);
    ProcessEvents();
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("BaseUsage")).toDouble(), 1234.6);
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedKWh")).toDouble(), 1234.6);
}

// The last argument of RecalcSavings decides between looking and keeping: false computes onto the
// hidden sheet, while true also writes both rows and unloads the page.
TEST_F(GeneralSheetsTest, UnseenRecalculationWritesOnlyWhenItUnloads)
{
    MakeProject(2002);
    StoreRow(0, 0, 4, 10, 2000, 6, 2000);
    Page* sheet3 = Load(QStringLiteral("frmGeneral3"));
    sheet3->RecalcSavings(1, 1, 1, kMeasure, false);
    // A calculation for display must leave the change flag alone, or the user would be asked to
    // save work nobody did.
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedKWh")).toDouble(), 0.0);
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("BaseUsage")).toDouble(), 0.0);
    sheet3->RecalcSavings(1, 1, 1, kMeasure, true);
    // The unload is complete only after the events have run, so the sheet can be looked up as
    // gone.
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmGeneral3")), nullptr);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedKWh")).toDouble(), 8000.0);
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("BaseUsage")).toDouble(), 20000.0);
}

TEST_F(GeneralSheetsTest, TheResultsSheetShowsItsFiguresGrouped)
{
    MakeProject(2002);
    // 10 kW against 4.5 kW for 6,200 hours: 62,000 against 27,900 kWh.
    StoreRow(0, 0, 4, 10, 6200, 4.5, 6200);
    Page* sheet3 = Load(QStringLiteral("frmGeneral3"));
    sheet3->RecalcSavings(1, 1, 1, kMeasure, false);
    // The savings are 62,000 - 27,900 = 34,100 kWh, and at 0.05 that makes 1,705.00. The rate
    // keeps its own format with the unit attached.
    const QList<QPair<const char*, const char*>> shown = {
        {"lblBaseLoad", "10.0"},      {"lblBaseHour", "6,200.0"},       {"lblBaseUsage", "62,000.0"},
        {"lblPropLoad", "4.5"},       {"lblPropHour", "6,200.0"},       {"lblPropUsage", "27,900.0"},
        {"lblSaveUsage", "34,100.0"}, {"lblIncentAmount", "$1,705.00"}, {"lblIncentRate", "$0.05/kWh"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Text(sheet3, name), QLatin1String(text)) << name;
    // The grouped figures show whole.
    ShowForm(sheet3);
    ProcessEvents();
    EXPECT_EQ(DescribeLayoutFaults(QStringLiteral("frmGeneral3"), CheckLayout(sheet3)), QString());
}

// The savings are calculated and written first, then the report is printed from the stored
// figures. Zero hours must come out as empty cells, not as a printed 0, and the savings cell of
// the hours row is empty in each case.
TEST_F(GeneralSheetsTest, TheReportPrintsTheHoursTheMeasureHasOrNone)
{
    struct Case {
        const char* name;
        double baseHour, propHour;
        QStringList hours; // the operating-hours row: caption, baseline, proposed, savings
        QStringList loads; // the hours of the baseline and proposed descriptions
    };
    const Case cases[] = {
        {"6,200 hours a year on both sides",
         6200,
         6200,
         {"Operating hours (hours/year)", "6,200", "6,200", ""},
         {"6,200", "6,200"}},
        {"fewer hours proposed",
         8760,
         4380,
         {"Operating hours (hours/year)", "8,760", "4,380", ""},
         {"8,760", "4,380"}},
        {"no hours: nothing printed", 0, 0, {"Operating hours (hours/year)", "", "", ""}, {"", ""}},
    };
    MakeProject(2003);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StoreRow inserts into both databases, so both are emptied before the next case uses the
        // same measure ID.
        for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
            Exec(QStringLiteral("DELETE FROM GeneralMeasure"), {}, conn);
        StoreRow(0, 0, 4, 10, c.baseHour, 6, c.propHour);
        Page* sheet3 = Load(QStringLiteral("frmGeneral3"));
        sheet3->RecalcSavings(1, 1, 1, kMeasure, true);
        ProcessEvents();

        const QString html = PrintTemplate(QStringLiteral("GeneralSavings.html"), kMeasure);
        EXPECT_EQ(PrintedRowCells(html, QStringLiteral("Operating hours")), c.hours);
        // The description row is found by its heading together with the text from StoreRow, and
        // the hours are its fourth cell. value(3) returns an empty text if the row is shorter, so
        // a missing cell fails the cases that have hours instead of stopping the test.
        EXPECT_EQ(
            PrintedRowCells(html, QStringLiteral("<b>Baseline</b></font></td><td><font size=\"2\">Metered")).value(3),
            c.loads[0]);
        EXPECT_EQ(
            PrintedRowCells(html, QStringLiteral("<b>Proposed</b></font></td><td><font size=\"2\">Vendor")).value(3),
            c.loads[1]);
        EXPECT_FALSE(html.contains(QStringLiteral("0:00")));
        EXPECT_FALSE(html.contains(QStringLiteral("**")));
        EXPECT_FALSE(html.contains(QStringLiteral("@@")));
    }
}

// After the results sheet: the peak worksheet in 2001 for electric measures,
// else back to the measure page.
TEST_F(GeneralSheetsTest, PeakWorksheetFollowsIn2001ForElectricMeasuresOnly)
{
    struct Case {
        qint16 year;
        qint32 units;
        qint16 endUse;
        bool peak;
    };
    const Case cases[] = {
        {2001, 0, 4, true},  {2001, 0, 3, false}, // the gas end use
        {2001, 1, 2, false},                      // therms per hour
        {2002, 0, 4, false}, {2003, 0, 4, false},
    };
    // Years that already have a project; the three cases of 2001 share one and differ by their
    // measure.
    QList<qint16> years;
    qint16 measureID = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " units " << c.units << " end use " << c.endUse);
        // Pages and stack entries of the case before must go, or FindLoadedForm could find an old
        // peak worksheet.
        UnloadAllForms();
        ProcessEvents();
        ResetFormStack();
        if (!years.contains(c.year)) {
            MakeProject(c.year);
            years << c.year;
        }
        // Also needed when the project is reused, so that the year's settings always belong to the
        // current case.
        SetYearValues(c.year);
        // A new ID for each case, starting at 11, keeps it clear of kMeasure and of rows stored by
        // earlier cases.
        ++measureID;
        AddMeasure(measureID, QStringLiteral("Measure"), 0, 3, 1, 1);
        StoreRow(0, c.units, c.endUse, 10, 2000, 6, 2000, measureID);
        Page* hub = Load(kHub);
        // Builds by hand the stack that normal use leaves behind, hub below and measure page on
        // top, so that OK on the results sheet has its way back.
        PushForm(hub);
        Page* measurePage = Load(kMeasurePage);
        ShowForm(measurePage);
        measurePage->DoFormDisplay(1, 0, 0, 0);
        PushForm(measurePage);
        measurePage->hide();
        Page* sheet3 = Load(QStringLiteral("frmGeneral3"));
        ShowForm(sheet3);
        sheet3->DoFormDisplay(1, 1, 1, measureID);
        Press(sheet3, QStringLiteral("cmdOK"));
        ProcessEvents();
        Page* peak = FindLoadedForm(QStringLiteral("frmPeak"));
        // Exactly one of the two pages may show: the peak worksheet, or the measure page if the
        // worksheet does not apply.
        EXPECT_EQ(peak != nullptr && peak->isVisible(), c.peak);
        EXPECT_EQ(measurePage->isVisible(), !c.peak);
    }
}

// Entering the details has already created the row, so Cancel does not remove it; it drops the
// typed text, and the description keeps the single blank of a new row.
TEST_F(GeneralSheetsTest, CancelOnTheFirstSheetReturnsToTheMeasure)
{
    MakeProject(2002);
    Page* sheet1 = EnterDetails();
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, "txtProcessDescription", QStringLiteral("Not kept"));
    Press(sheet1, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_TRUE(FindLoadedForm(kMeasurePage)->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmGeneral1")), nullptr);
    EXPECT_EQ(Column(QStringLiteral("GeneralMeasure"), QStringLiteral("ProcessDescription")).toString(),
              QStringLiteral(" "));
}

TEST_F(GeneralSheetsTest, MainPageStaysOnTheSheetWhenItCouldNotBeSaved)
{
    MakeProject(2002);
    Page* sheet1 = EnterDetails();
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, "txtProcessDescription", QStringLiteral("Cooling water pumps"));
    // Renaming the table makes the save fail for real, without a special path in the page.
    Exec(QStringLiteral("ALTER TABLE GeneralMeasure RENAME TO GeneralMeasureGone"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(sheet1, QStringLiteral("cmdMainPage"));
    ProcessEvents();
    EXPECT_TRUE(
        DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("The general measure could not be saved")));
    // One message for one failure: the navigation must not try the save a second time.
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(sheet1->isVisible());
    // The flag stays set, because the typed text is still not stored.
    EXPECT_TRUE(DataChanged);
    // Gives the table its name back before the fixture is taken down.
    Exec(QStringLiteral("ALTER TABLE GeneralMeasureGone RENAME TO GeneralMeasure"));
}

TEST_F(GeneralSheetsTest, AnotherTypeComputedByEngineeringCalculationsCountsItsOwnSheets)
{
    MakeProject(2002);
    Exec(QStringLiteral("UPDATE Measure SET MeasureTypeID = 1 WHERE ID = ?"), {kMeasure});
    // Loaded directly instead of through the measure page, since the sheet's own heading and count
    // are what matter here.
    Page* sheet1 = Load(QStringLiteral("frmGeneral1"));
    sheet1->DoFormDisplay(1, 1, 1, kMeasure);
    // The number of sheets depends on the measure type: four for type 1, against three for the
    // general measure.
    EXPECT_EQ(Text(sheet1, "lblSheetID"), QStringLiteral("Sheet 1 of 4"));
    EXPECT_EQ(Text(sheet1, "lblFormTitle"), QStringLiteral("Engineering Calculations - ") + GetMeasureTypeName(1));
    // No general row was stored for this measure, so no end use is selected.
    EXPECT_EQ(Find<QComboBox>(sheet1, QStringLiteral("cmbMeasureType"))->currentIndex(), -1);
}

TEST_F(GeneralSheetsTest, GuidedEntryWalksTheThreeSheetsBackToTheMeasure)
{
    MakeProject(2002);
    StoreRow(0, 0, 0, 0, 0, 0, 0); // the descriptions are filled, the figures not
    DialogScript& script = DialogScript::Instance();
    // The answers are used in the order the fields are asked: load type and end use, then load and
    // hours for the baseline and again for the proposed side. A new prompt on a sheet needs its
    // answer at the matching place.
    script.AnswerPromptText(QStringLiteral("Constant"));
    script.AnswerPromptText(QStringLiteral("Other"));
    script.AnswerPromptText(QStringLiteral("10"));
    script.AnswerPromptText(QStringLiteral("2000"));
    script.AnswerPromptText(QStringLiteral("6"));
    script.AnswerPromptText(QStringLiteral("2000"));
    script.AnswerMsgBox(vbOK);  // the savings of the results sheet
    script.AnswerMsgBox(vbYes); // continue working on this measure
    // Entry method 1 runs through the sheets from this one call, so all answers have to be queued
    // by now. The returned page is not used, as the sheets may already be closed.
    EnterDetails(1);
    ProcessEvents();

    // The description fields are passed over; the usages of a constant load are not asked.
    QStringList asked;
    for (const PromptRequest& prompt : script.Prompts())
        asked << prompt.prompt;
    // Six prompts for six figures; on failure the joined texts show which prompt was added or left
    // out.
    EXPECT_EQ(asked.size(), 6) << asked.join(QLatin1Char('|')).toStdString();
    const QList<ShownMsgBox>& boxes = script.MsgBoxes();
    ASSERT_EQ(boxes.size(), 2);
    // The results reach the user as a message: (10 - 6) * 2,000 = 8,000 kWh, worth $400.00 at
    // 0.05. The second box asks whether to go on, and Yes leads back to the measure page.
    EXPECT_EQ(boxes.at(0).prompt, QStringLiteral("Your total estimated savings and incentive are:\r\n\t8,000.0 kWh\r\n"
                                                 "\t$400.00\r\n\r\nPress OK to continue."));
    EXPECT_TRUE(FindLoadedForm(kMeasurePage)->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmGeneral1")), nullptr);
    EXPECT_EQ(Column(QStringLiteral("Measure"), QStringLiteral("SavedKWh")).toDouble(), 8000.0);
}

} // namespace
