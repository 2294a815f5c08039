// A measure type the reference tables do not cover (lighting controls) that
// reaches the calculator: the route refuses it, and the results sheet neither
// shows an empty computation nor overwrites the stored savings with zeros.
#include "measures/calculator/frmCalcSavings2.h"

#include "data/SavingsNotes.h"
#include "project/MeasureRouteTable.h"

#include "CalculatorFixture.h"
#include "DialogScript.h"

#include <QPointer>

namespace {

// Every test starts from a measure of type 11 with calculation method 1, savings already stored,
// and a calculator header and line. The refusal has two outlets: the headless run leaves a note
// for TakeSavingsNotComputed, the shown sheet opens a message box, and each test checks that the
// other outlet stayed empty.
class UncoveredTypeTest : public CalculatorTest {
protected:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        SetRate(11, 0.1);
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID, BaselineKWh, "
                            "ProposedKWh, SavedKWh, Incentive) VALUES (?, 'Time clocks', 4, 11, 1, 500, 401, 99, 9)"),
             {kControls});
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, ?)"), {kControls});
        StoreHeader(kControls, 1, 0, 11);
        StoreLine(kControls, 1, 1, 10, 0.1, 2, 10, 0.05);
        // The result is dropped on purpose: taking the notes empties the list, so a test counts
        // only its own.
        TakeSavingsNotComputed();
    }

    // The column name is joined into the SQL because an identifier cannot be bound; pass only
    // literal column names.
    static double Saved(const char* column)
    {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Measure WHERE ID = ?"),
                     {kControls})
            .toDouble();
    }
    // Repeats the figures inserted by SetUp. None is zero, so an overwrite with zeros shows in
    // each column.
    static void ExpectStoredSavingsUnchanged()
    {
        EXPECT_DOUBLE_EQ(Saved("BaselineKWh"), 500);
        EXPECT_DOUBLE_EQ(Saved("ProposedKWh"), 401);
        EXPECT_DOUBLE_EQ(Saved("SavedKWh"), 99);
        EXPECT_DOUBLE_EQ(Saved("Incentive"), 9);
    }

    static constexpr qint16 kControls = 24;
    // The route, the note and the start of the message box are all compared with this one text, so
    // a change of wording must reach all three.
    static inline const QString kRefusal = QStringLiteral("Reference Tables can not be used for lighting controls.");
};

TEST_F(UncoveredTypeTest, TheRouteRefusesLightingControlsWithReferenceTables)
{
    for (qint16 year : {2001, 2002, 2003}) {
        // Arguments are measure type 11, calculation method 1 and the year.
        const MeasureRoute route = LookupMeasureRoute(11, 1, year);
        EXPECT_EQ(route.kind, MeasureRoute::Refusal) << year;
        EXPECT_EQ(route.refusal, kRefusal) << year;
        EXPECT_TRUE(route.firstSheet.isEmpty()) << year;
    }
    // The three covered types still go to the calculator.
    for (qint32 type : {1, 2, 3})
        EXPECT_EQ(LookupMeasureRoute(type, 1, 2001).firstSheet, QStringLiteral("frmCalcSavings1")) << type;
}

TEST_F(UncoveredTypeTest, TheHeadlessRecalculationListsTheMeasureAndStoresNothing)
{
    // The recalculation may unload or delete the page, so it is held by a QPointer, and both
    // outcomes are accepted below.
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->RecalcSavings(1, 2, 4, kControls, true);
    ProcessEvents();
    EXPECT_TRUE(page.isNull() || page->IsUnloading());
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].measureID, kControls);
    EXPECT_EQ(notes[0].reason, kRefusal);
    ExpectStoredSavingsUnchanged();
    // The measure's rows are left as they were.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = ?"), {kControls}).toInt(), 1);
}

TEST_F(UncoveredTypeTest, TheShownSheetSaysWhyOnceAndStoresNothing)
{
    EntryMethod = 1; // guided entry: no savings message follows the refusal
    // Queued ahead of the display, because the box opens within DoFormDisplay.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kControls);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(kRefusal));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("stored savings are unchanged")));
    // The user has already been told in the box, so no note may be left as well.
    EXPECT_TRUE(TakeSavingsNotComputed().isEmpty());
    ExpectStoredSavingsUnchanged();
}

} // namespace
