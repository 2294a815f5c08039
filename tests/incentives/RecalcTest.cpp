// The project before a submittal: the recalculation of every measure through
// the results sheet of its type and method (unseen), what it passes over, the
// measures it cannot recalculate, and the completeness question.
#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/GenMeasureFuncs.h"
#include "incentives/IncentiveFuncs.h"
#include "project/MeasureRouteTable.h"
#include "shell/PageRegistry.h"
#include "ui/MsgBox.h"

#include "MeasureFixture.h"

#include <QApplication>
#include <QSet>

#include <optional>

namespace {

// Runs the project recalculation and the checks before a submittal, with fakes standing in for
// five results sheets. FakeResultsSheet::RecalcSavings appends a RecalcCall to Calls() and looks
// in Throwing() and NotComputing() to see whether it should fail. These lists are shared by the
// whole process, so RecalcTest::SetUp empties them before each of its tests. RecalcTest::TearDown
// registers the application's pages again, which the lighting controls test at the end needs
// because it works with the real sheet.
struct RecalcCall {
    QString sheet;
    QList<qint16> ids; // project, sponsor, site, measure
    bool unload = false;
};

// The page registry creates the sheets, so a test holds no pointer to them; they report here
// instead. The order of the entries is the order of recalculation.
QList<RecalcCall>& Calls()
{
    static QList<RecalcCall> calls;
    return calls;
}
// Looked up before NotComputing(), so an ID in both lists throws.
QSet<qint16>& Throwing()
{
    static QSet<qint16> ids;
    return ids;
}
// For these measures RecalcSavings returns normally; the failure is known only from the note it
// leaves.
QSet<qint16>& NotComputing()
{
    static QSet<qint16> ids;
    return ids;
}

// A results sheet that records its recalculations; it fails on the measures
// named in Throwing() with a database error and reports those in
// NotComputing() as not computed, as the real sheets do.
class FakeResultsSheet : public Page {
public:
    // Counts itself first and then raises the peak: a sheet created while another is alive makes
    // both counts 2.
    explicit FakeResultsSheet(const QString& name) : Page(name) { MostAlive() = qMax(MostAlive(), ++Alive()); }
    ~FakeResultsSheet() override { --Alive(); }
    // A copy would not pass through the counting constructor, yet its destructor would still lower
    // the count.
    FakeResultsSheet(const FakeResultsSheet&) = delete;
    FakeResultsSheet& operator=(const FakeResultsSheet&) = delete;
    // The sheets not deleted yet, and the most there were at once.
    static int& Alive()
    {
        static int alive = 0;
        return alive;
    }
    static int& MostAlive()
    {
        static int most = 0;
        return most;
    }
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override
    {
        // Recorded before any failure, so a measure that fails still appears in Calls().
        Calls().append({FormName(), {iProjID, iSponID, iSiteID, iMeasID}, bUnload});
        if (Throwing().contains(iMeasID))
            throw ado::DbError(10, QStringLiteral("disk I/O error"));
        // Neither failing path unloads the sheet, even when bUnload is set. Getting rid of it is
        // then left to the recalculation, which NoSheetOutlivesItsMeasure checks.
        if (NotComputing().contains(iMeasID))
            NoteSavingsNotComputed(iMeasID, QStringLiteral("the motor's nameplate efficiency is missing"));
        else if (bUnload)
            UnloadForm(this);
    }
};

// SetUp and TearDown walk this same list, so each fake put in is taken out again. frmGeneral3 is
// not in it: general measures go through the real sheet and leave no entry in Calls().
const QStringList kFakeSheets = {QStringLiteral("frmCMMotors2"), QStringLiteral("frmLighting3"),
                                 QStringLiteral("frmCMPVSD2"), QStringLiteral("frmLightingControl3"),
                                 QStringLiteral("frmCalcSavings2")};

class RecalcTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        Calls().clear();
        Throwing().clear();
        NotComputing().clear();
        // Starts from the sheets still alive, not from 0, so the peak is never below the current
        // count.
        FakeResultsSheet::MostAlive() = FakeResultsSheet::Alive();
        // The lambda copies the name, because the registry calls it long after this loop variable
        // is gone.
        for (const QString& name : kFakeSheets)
            RegisterPage(name, [name] { return new FakeResultsSheet(name); });
        // Leaves a cooling unit measure (type 2, method 2) with a sheet name that no page answers
        // to.
        UnregisterPage(QStringLiteral("frmHVACClgUnit2"));
    }
    void TearDown() override
    {
        MeasureTest::TearDown();
        for (const QString& name : kFakeSheets)
            UnregisterPage(name);
        // Comes after the fakes are out, so the real pages return under those names, as does
        // frmHVACClgUnit2, which SetUp removed.
        RegisterApplicationPages();
    }

    // The table name is joined into the text because SQL cannot bind one; the list and the ID are
    // bound in the order of the question marks. A null list is stored as NULL.
    static void SetMissing(const QString& table, qint16 id, const QVariant& list)
    {
        Exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET MissingData = ? WHERE ID = ?"), {list, id});
    }
};

TEST_F(RecalcTest, ResultsSheetByTypeMethodAndYear)
{
    struct Case {
        qint32 type;
        qint32 method;
        qint16 year;
        const char* sheet;
    };
    // Method 2 chooses by type, and for type 4 by year as well: 2002 gives frmBoiler3 and 2003
    // gives frmNewBoiler3. Method 1 sets only type 8 apart among the types tried here, and methods
    // 0, 3 and 7 lead to frmGeneral3. An empty name means there is no sheet to run.
    const Case cases[] = {
        {1, 2, 2003, "frmLighting3"},
        {2, 2, 2003, "frmHVACClgUnit2"},
        {3, 2, 2003, "frmHvacVSD2"},
        {4, 2, 2002, "frmBoiler3"},
        {4, 2, 2003, "frmNewBoiler3"},
        {5, 2, 2003, "frmCMPVSD2"},
        {6, 2, 2003, "frmInjMolder2"},
        {7, 2, 2003, "frmCMMotors2"},
        {8, 2, 2003, "frmCMAirComp3"},
        {9, 2, 2003, "frmEconoCycle2"},
        {10, 2, 2003, "frmCSDairyPumps2"},
        {11, 2, 2003, "frmLightingControl3"}, // lighting controls are recalculated too
        {12, 2, 2003, "frmCoolRoof2"},
        {0, 2, 2003, ""}, // passed over
        {13, 2, 2003, ""},
        {-1, 2, 2003, ""},
        {8, 1, 2001, "frmCSAirComp2"},
        {1, 1, 2001, "frmCalcSavings2"},
        {11, 1, 2001, "frmCalcSavings2"},
        {5, 1, 2001, "frmCalcSavings2"}, // no type is refused here
        {0, 1, 2003, "frmCalcSavings2"},
        {0, 3, 2003, "frmGeneral3"},
        {1, 3, 2003, "frmGeneral3"},
        {4, 0, 2003, "frmGeneral3"},
        {20, 7, 2003, "frmGeneral3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecalcResultsSheet(c.type, c.method, c.year), QLatin1String(c.sheet))
            << "type " << c.type << " method " << c.method << " year " << c.year;
}

TEST_F(RecalcTest, EveryMeasureGoesThroughItsSheetAndFailuresAreListed)
{
    OpenProject(2003, 1);
    AddSite(4, QStringLiteral("Plant"));
    struct M {
        qint16 id;
        qint16 type;
        qint16 method;
    };
    // In the order the project's links were added, not by ID.
    const M measures[] = {{28, 7, 2}, {22, 1, 2}, {23, 5, 2}, {24, 11, 2}, {25, 0, 2},
                          {26, 0, 0}, {27, 9, 1}, {21, 7, 2}, {29, 2, 2}};
    // Positions follow this order of adding: 28 is #1, 22 is #2, 23 is #3 and 29 is #9, although
    // 21 has the lowest ID.
    for (const M& m : measures)
        AddMeasure(m.id, QStringLiteral("Measure ") + QString::number(m.id), m.type, m.method, 1, 4);
    // A marker value. Type 0 with method 2 has no results sheet, so the 777 must still be there
    // afterwards.
    Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 777 WHERE ID = 25"));
    // Three kinds of failure meet in one run: 22 throws, 23 leaves a note, and 29 has no
    // registered page.
    Throwing() << 22;
    NotComputing() << 23;

    const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
    ProcessEvents();

    QStringList sheets;
    // Six of the nine measures appear here. Measure 25 is passed over, 26 goes through the real
    // general sheet, and 29 has no page that could record it.
    for (const RecalcCall& call : Calls()) {
        sheets << call.sheet + QLatin1Char(':') + QString::number(call.ids.at(3));
        EXPECT_EQ(call.ids.mid(0, 3), (QList<qint16>{1, 1, 4}));
        EXPECT_TRUE(call.unload);
    }
    // The measures after a failure are recalculated as well.
    EXPECT_EQ(sheets, (QStringList{"frmCMMotors2:28", "frmLighting3:22", "frmCMPVSD2:23", "frmLightingControl3:24",
                                   "frmCalcSavings2:27", "frmCMMotors2:21"}));
    // An ASSERT, because the lines below index the list up to 2.
    ASSERT_EQ(failed.size(), 3);
    EXPECT_EQ(failed.at(0).measureID, 22);
    EXPECT_EQ(failed.at(0).position, 2);
    EXPECT_EQ(failed.at(0).name, QStringLiteral("Measure 22"));
    EXPECT_EQ(failed.at(0).reason, QStringLiteral("disk I/O error"));
    EXPECT_EQ(failed.at(1).measureID, 23);
    EXPECT_EQ(failed.at(1).reason, QStringLiteral("the motor's nameplate efficiency is missing"));
    EXPECT_EQ(failed.at(2).measureID, 29);
    // Measure 25 was passed over and still takes a number; otherwise 29 would be #8.
    EXPECT_EQ(failed.at(2).position, 9);
    EXPECT_TRUE(failed.at(2).reason.contains(QStringLiteral("frmHVACClgUnit2")));

    // A measure without a method is recalculated as a general measure; one
    // passed over keeps what it had; no sheet stays loaded.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM GeneralMeasure WHERE ID = 26")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT ProcessDescription FROM GeneralMeasure WHERE ID = 26")).toString(),
              QStringLiteral(" "));
    // The general sheet ran and stored savings of 0, as nothing has been entered for this measure.
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM Measure WHERE ID = 26")).toDouble(), 0.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM Measure WHERE ID = 25")).toDouble(), 777.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM GeneralMeasure WHERE ID = 25")).toInt(), 0);
    EXPECT_TRUE(LoadedForms().size() == 1 && LoadedForms().at(0) == m_start);
    // The note for measure 23 has to be collected by the recalculation itself; one left behind
    // would be handed to whoever asks next.
    EXPECT_TRUE(TakeSavingsNotComputed().isEmpty());
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty()); // the recalculation shows nothing itself

    // The lines number the measures by position and not by ID. The reason for measure 29 is taken
    // from the result, since only the sheet's name in it is fixed by this test.
    EXPECT_EQ(MeasuresNotRecalculatedText(failed),
              QStringLiteral("The savings of these measures could not be recalculated:\r\n"
                             "\tMeasure #2 (Measure 22): disk I/O error\r\n"
                             "\tMeasure #3 (Measure 23): the motor's nameplate efficiency is missing\r\n"
                             "\tMeasure #9 (Measure 29): ")
                  + failed.at(2).reason
                  + QStringLiteral("\r\n\r\nThe submittal has not been made. Correct these measures, or calculate "
                                   "them again on their pages, and generate the submittal again."));
}

// Each measure's sheet is deleted once the measure is done, not left with
// what was posted to it for the event loop, which does not run before the
// recalculation ends: however many measures, one sheet at a time is alive and
// none is left, those of the measures that failed included, also while a
// prompt holds back the deletion of unloaded pages.
TEST_F(RecalcTest, NoSheetOutlivesItsMeasure)
{
    OpenProject(2003, 1);
    AddSite(4, QStringLiteral("Plant"));
    // Motors (a fake sheet) and general measures (the real sheet) in turn.
    for (qint16 id = 1; id <= 24; ++id)
        AddMeasure(id, QStringLiteral("Measure ") + QString::number(id), id % 2 ? 7 : 0, id % 2 ? 2 : 3, 1, 4);
    // Odd IDs are motors, so both failures fall on fake sheets, which do not unload themselves
    // when they fail.
    Throwing() << 5;
    NotComputing() << 7;
    // Alive() knows only the fakes. The widget count also finds a real general sheet that was left
    // behind.
    const qsizetype widgets = QApplication::allWidgets().size();
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        Calls().clear();
        // An optional lets one loop body run with and without the hold, and lets the hold end
        // before the events are processed.
        std::optional<PageDeletionHold> hold;
        if (held)
            hold.emplace();
        const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
        EXPECT_EQ(failed.size(), 2);
        EXPECT_EQ(Calls().size(), 12);
        // Checked before ProcessEvents: a sheet whose deletion was merely posted to the event loop
        // would still be counted here.
        EXPECT_EQ(FakeResultsSheet::Alive(), 0);
        // Not reset between the two passes, so the peak of 1 covers both.
        EXPECT_EQ(FakeResultsSheet::MostAlive(), 1);
        EXPECT_EQ(QApplication::allWidgets().size(), widgets);
        // Still 12 after the second pass: recalculating a general measure again reuses its row.
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM GeneralMeasure")).toInt(), 12);
        hold.reset();
        ProcessEvents();
        EXPECT_TRUE(LoadedForms().size() == 1 && LoadedForms().at(0) == m_start);
    }
}

TEST_F(RecalcTest, EmptyProjectAndMissingProject)
{
    OpenProject(2002, 2);
    // A project without measures is a success with nothing to list, while project 9, which does
    // not exist, is an error in both functions.
    EXPECT_TRUE(RecalcProjectMeasures(1).isEmpty());
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_THROW(RecalcProjectMeasures(9), ado::DbError);
    EXPECT_THROW(CheckProjectDataComplete(9), ado::DbError);
}

TEST_F(RecalcTest, CompleteProjectGoesOnWithoutAQuestion)
{
    OpenProject(2003, 1);
    AddMeasure(1, QStringLiteral("A"), 0, 3);
    AddMeasure(2, QStringLiteral("B"), 0, 3);
    SetMissing(QStringLiteral("Measure"), 2, QStringLiteral("   "));                   // blanks only
    SetMissing(QStringLiteral("Project"), 1, QVariant(QMetaType(QMetaType::QString))); // Null, as imported
    SetMissing(QStringLiteral("Sponsor"), 1, QVariant(QMetaType(QMetaType::QString)));
    // No answer is scripted; the yes comes without a box being shown.
    EXPECT_EQ(CheckProjectDataComplete(1), vbYes);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    // QString() compares equal to any empty string, so this asks for no text, not for a null
    // string.
    EXPECT_EQ(GetMissingData(1, 1), QString());
}

TEST_F(RecalcTest, OnlyTheSecondOfThreeMeasuresIncomplete)
{
    OpenProject(2003, 1);
    // Measure 3 is added second but has the lowest ID, so the "#2" in the prompt can only come
    // from the order of the links.
    AddMeasure(7, QStringLiteral("A"), 0, 3);
    AddMeasure(3, QStringLiteral("B"), 0, 3);
    AddMeasure(5, QStringLiteral("C"), 0, 3);
    // The comma at the end closes the entry and does not add an empty page name to the prompt.
    SetMissing(QStringLiteral("Measure"), 3, QStringLiteral("frmGeneral2,"));
    DialogScript::Instance().AnswerMsgBox(vbNo);
    EXPECT_EQ(CheckProjectDataComplete(1), vbNo);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox& box = DialogScript::Instance().MsgBoxes().at(0);
    EXPECT_EQ(box.prompt, QStringLiteral("Data is incomplete in the following sections:\r\n\tMeasure #2 Information "
                                         "(pages: Engineering Calculations - proposed (sheet 2))\r\n"
                                         "If you continue, your application may be delayed or rejected. Would you "
                                         "like to continue anyway?"));
    EXPECT_EQ(box.icon(), MsgBoxIconText(vbQuestion));
    EXPECT_EQ(box.buttons(), MsgBoxButtonsText(vbYesNo));
    EXPECT_EQ(box.title, QStringLiteral("Vorn2003"));
}

TEST_F(RecalcTest, SectionsInTheirFixedOrderNumberedByLink)
{
    OpenProject(2002, 1);
    // Customer 4 is linked first, which makes customer 2 the "Customer #2" of the prompt. The
    // blank in MissingData counts as complete, so customer 4 is not listed.
    for (qint16 id : {4, 2}) {
        Exec(QStringLiteral("INSERT INTO Customer (ID, Name, MissingData) VALUES (?, 'C', ' ')"), {id});
        Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (1, ?)"), {id});
    }
    AddSite(6, QStringLiteral("S"));
    AddMeasure(8, QStringLiteral("M"), 0, 3);
    // The lists are stored from measure back to project, the reverse of the prompt, so the order
    // shown cannot come from the order of these updates.
    SetMissing(QStringLiteral("Measure"), 8, QStringLiteral("frmMeasureData1,"));
    SetMissing(QStringLiteral("Site"), 6, QStringLiteral("frmSiteData1,"));
    SetMissing(QStringLiteral("Customer"), 2, QStringLiteral("frmCustomerData1,"));
    SetMissing(QStringLiteral("Sponsor"), 1, QStringLiteral("frmProjSponsor1,"));
    SetMissing(QStringLiteral("Project"), 1, QStringLiteral("frmApplicationScope,"));
    DialogScript::Instance().AnswerMsgBox(vbYes);
    EXPECT_EQ(CheckProjectDataComplete(1), vbYes);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Data is incomplete in the following sections:\r\n\tProject Information\r\n"
                             "\tSponsor Information\r\n\tCustomer #2 Information\r\n\tSite #1 Information\r\n"
                             "\tMeasure #1 Information (pages: Measure Summary Information)\r\nIf you continue, "
                             "your application may be delayed or rejected. Would you like to continue anyway?"));
}

// A measure's line names the pages that hold what is missing, by their
// captions: the motor page by the motor it describes, entries stored with
// blanks (the 2003 boiler wizard's list) as the others, each page once, and
// an entry without a caption by its own name.
TEST_F(RecalcTest, AMeasureLineNamesThePagesThatAreIncomplete)
{
    OpenProject(2003, 1);
    AddMeasure(1, QStringLiteral("Motors"), 7, 2);
    AddMeasure(2, QStringLiteral("Boilers"), 4, 2);
    SetMissing(QStringLiteral("Measure"), 1, QStringLiteral("frmMeasureData1,frmMotorDetailsEx,frmMotorDetailsPr,"));
    // Four entries give three names: the blanks are trimmed, the second frmNewBoiler2b is dropped,
    // and the unknown page keeps its own name.
    SetMissing(QStringLiteral("Measure"), 2,
               QStringLiteral("frmNewBoiler1, frmNewBoiler2b, frmNewBoiler2b,frmSomethingNew,"));
    DialogScript::Instance().AnswerMsgBox(vbNo);
    EXPECT_EQ(CheckProjectDataComplete(1), vbNo);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Data is incomplete in the following sections:\r\n"
                             "\tMeasure #1 Information (pages: Measure Summary Information; Motor Nameplate and "
                             "Field Measurements (existing motor); Motor Nameplate (proposed motor))\r\n"
                             "\tMeasure #2 Information (pages: High Efficiency Boiler - application and boilers "
                             "(sheet 1); High Efficiency Boiler - process boiler economizer (sheet 2); "
                             "frmSomethingNew)\r\n"
                             "If you continue, your application may be delayed or rejected. Would you like to "
                             "continue anyway?"));
}

TEST_F(RecalcTest, SubmittalStopsWhenAMeasureCannotBeRecalculated)
{
    OpenProject(2003, 1);
    AddMeasure(1, QStringLiteral("Motors"), 7, 2);
    AddMeasure(2, QStringLiteral("Pumps"), 7, 2);
    // The first of two measures fails, so the two calls counted below show that the second was
    // still recalculated.
    Throwing() << 1;
    DialogScript::Instance().AnswerMsgBox(vbOK);
    EXPECT_FALSE(PrepareProjectForSubmittal(1));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1); // no completeness question after it
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("Measure #1 (Motors): disk I/O error")));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().at(0).icon(), MsgBoxIconText(vbExclamation));
    EXPECT_EQ(Calls().size(), 2);

    // With the failure gone, the same project gets as far as the completeness question, and the
    // answer decides the result.
    Throwing().clear();
    Calls().clear();
    SetMissing(QStringLiteral("Measure"), 2, QStringLiteral("frmCMMotors1,"));
    DialogScript::Instance().AnswerMsgBox(vbYes);
    EXPECT_TRUE(PrepareProjectForSubmittal(1));
    // The missing data is still stored, so the question comes up again and needs its own answer.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    EXPECT_FALSE(PrepareProjectForSubmittal(1));
}

} // namespace

namespace {

// The real lighting controls results sheet in the recalculation: a change of
// customer size reaches the stored incentive.
class LightingControlsRecalcTest : public MeasureTest {};

TEST_F(LightingControlsRecalcTest, LightingControlsFollowACustomerSizeChange)
{
    OpenProject(2003, 1);
    UseTestRates();
    AddSite(4, QStringLiteral("Plant"));
    AddMeasure(31, QStringLiteral("Time clocks"), 11, 2, 1, 4);
    Exec(QStringLiteral("INSERT INTO LightingControlMeasure (ID) VALUES (31)"));
    // 10 fixtures x 100 W x (4000 - 3000) hours = 1,000,000 Wh, the 1000 kWh expected below for
    // both sizes.
    Exec(QStringLiteral("INSERT INTO LightingControlDetail (ID, LineItem, ControlType, AreaDescription, UsageGroup, "
                        "NumFixtures, WattsPerFix, OpHoursE, OpHoursP, SpaceTypeID) "
                        "VALUES (31, 1, 1, ' ', ' ', 10, 100, 4000, 3000, 0)"));
    // No incentive here is negative, so the first pass always differs from this value.
    double previous = -1;
    for (qint32 size : {1, 2}) {
        SCOPED_TRACE(size);
        ProjectType = size;
        // Read after ProjectType is set, because the size picks the column: with approach 1 it is
        // IncentiveCalc for size 1 and IncentiveCalcL for size 2.
        const double rate = GetMeasureIncentiveRate(31);
        EXPECT_TRUE(RecalcProjectMeasures(1).isEmpty());
        ProcessEvents();
        EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM Measure WHERE ID = 31")).toDouble(), 1000.0);
        const double incentive = Value(QStringLiteral("SELECT Incentive FROM Measure WHERE ID = 31")).toDouble();
        EXPECT_NEAR(incentive, 1000.0 * rate, 1e-9);
        // The savings are the same in both passes, so a changed incentive can only come from the
        // new rate.
        EXPECT_NE(incentive, previous);
        previous = incentive;
    }
    // The real sheet must be unloaded after the recalculation as well, just like the fakes.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmLightingControl3")), nullptr);
}

} // namespace
