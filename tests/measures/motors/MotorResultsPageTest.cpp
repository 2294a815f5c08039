// The results sheets of the high-efficiency motor and process drive
// wizards: shown from sheet 1, and run without being shown by the project
// recalculation.
#include "PageFixture.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "measures/motors/frmCMMotors2.h"
#include "measures/motors/frmCMPVSD2.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include <QLabel>

namespace {

// Fixture with one project holding a motor measure and a drive measure. The inputs are round
// numbers, so the figures on the sheets can be worked out by hand, and both measures begin with
// stored savings that no calculation here produces.
class MotorResultsTest : public PageTest {
protected:
    static constexpr qint16 kMotorMeasure = 1;
    static constexpr qint16 kDriveMeasure = 2;

    // The programme year the test runs in; 0 keeps the one the start-up opened.
    virtual qint16 Year() const { return 0; }

    void SetUp() override
    {
        PageTest::SetUp();
        // Year() is virtual and asked for here, after construction, so a derived fixture can
        // choose its year. The switch comes before the rows below are inserted.
        if (Year() != 0)
            SetYearValues(Year());
        EntryMethod = 2;
        SubmittalLevel = 2;
        // Taking the list also empties it, so notes left by an earlier test can't be counted in
        // this one.
        TakeSavingsNotComputed();
        // Both measure types are of the "other" end use, at 0.05 $/kWh.
        Exec(QStringLiteral("DELETE FROM EndUseType WHERE ID = 4"));
        Exec(QStringLiteral("INSERT INTO EndUseType (ID, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                            "VALUES (4, 0.05, 0.05, 0.05, 0.05)"));
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Motors', 1)"));
        // 11 and 22 are marks: as long as they stand in SavedKWh and Incentive, no sheet has
        // stored a result for that measure.
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, MissingData, "
                            "SavedKWh, Incentive) VALUES (1, 'Fan motors', 7, 2, 1, '', 11, 22), "
                            "(2, 'Mixer drive', 5, 2, 1, '', 11, 22)"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 1), (1, 2)"));
        // 4000 h: 100 % x 10 h x 7.69... kept simple as 20 h, 4 days, 50 weeks x 8736 / 8760.
        AddMotor(1, 10.0f);
        // With a quantity of 2, the existing 10 kW and proposed 9.5 kW motors give 20 and 19 kW.
        // Motor 3 is the driven one.
        AddMotor(2, 9.5f);
        AddMotor(3, 10.0f);
        Exec(QStringLiteral("INSERT INTO MotorMeasure (ID, QuantityE, QuantityP, DetailIDE, DetailIDP, MeasurementID) "
                            "VALUES (1, 2, 2, 1, 2, 1)"));
        Exec(
            QStringLiteral("INSERT INTO PVSDMeasure (ID, Quantity, Strategy, DetailID, MeasurementID, OpPercentageIDE, "
                           "OpPercentageIDP) VALUES (2, 2, 2, 3, 2, 1, 2)"));
        // All running time is in the 50 % bin, so a drive sheet's kW depends on a single curve
        // value per side.
        Exec(QStringLiteral("INSERT INTO OperatingPercentages (ID, \"50\") VALUES (1, 100), (2, 100)"));
        // Curves whose value at 50 % names the row: 0.9 for the existing controls, 0.2, 0.3, 0.4 for the drives.
        Exec(QStringLiteral("DELETE FROM PVSDEfficiency"));
        for (int row = 1; row <= 10; ++row) {
            // Rows 1 to 7 get 0.9, then row 8 gets 0.2, row 9 gets 0.3 and row 10 gets 0.4.
            const double half = row <= 7 ? 0.9 : 0.2 + 0.1 * (row - 8);
            Exec(QStringLiteral("INSERT INTO PVSDEfficiency (Strategy, \"50\", \"100\") VALUES (?, ?, 1)"),
                 {row, half});
        }
        // Reset last, so that a later true can only come from the sheet under test.
        DataChanged = false;
    }

    // With one day and one week, HoursPerDay carries the whole year's schedule, and the model's
    // factor 8760 / 8736 brings it back to 4000. The kW is stored directly, so the sheets need no
    // nameplate or measurement.
    static void AddMotor(qint16 id, float kw)
    {
        // 4000 annual hours: 8736 / 8760 x 4000 = 3989.04 scheduled hours, all at duty 1.
        Exec(QStringLiteral("INSERT INTO MotorDetails (ID, DutyCycle, HoursPerDay, DaysPerWeek, WeeksPerYear, KW) "
                            "VALUES (?, 1, ?, 1, 1, ?)"),
             {id, 4000.0 * 8736.0 / 8760.0, kw});
    }

    static QString Shown(QWidget* page, const QString& name) { return Find<QLabel>(page, name)->text(); }
    // The column name is joined into the SQL because a name can't be bound; the id is bound. A
    // NULL reads as 0.0 here, so a check for zero does not tell the two apart.
    static double Stored(const QString& column, qint16 id)
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Measure WHERE ID = ?"), {id})
            .toDouble();
    }
};

TEST_F(MotorResultsTest, MotorSheetShowsAndStoresTheSavings)
{
    auto* page = LoadAs<frmCMMotors2>(QStringLiteral("frmCMMotors2"));
    ASSERT_NE(page, nullptr);
    // Displaying the sheet is enough to calculate and store the savings; no button is pressed
    // before the Measure row is checked. 2 x 10 kW x 4000 h = 80,000 kWh against 2 x 9.5 x 4000 =
    // 76,000, and the 4,000 saved at 0.05 is $200.
    page->DoFormDisplay(1, 1, 1, kMotorMeasure);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Shown(page, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 4 of 5"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblIncentiveDesc")), QStringLiteral("Incentive  (@ $0.05 kWh/yr)"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblBaseKW")), QStringLiteral("20.0"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblBaseKWh")), QStringLiteral("80,000"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblPropKW")), QStringLiteral("19.0"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblPropKWh")), QStringLiteral("76,000"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblSaveKW")), QStringLiteral("1.0"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblSaveKWh")), QStringLiteral("4,000"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblHours")), QStringLiteral("4,000"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblIncentive")), QStringLiteral("$200.00"));
    // Stored values get a tolerance because the hours come from a scaled schedule and the kW may
    // pass through floats.
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh"), kMotorMeasure), 4000.0, 0.05);
    EXPECT_NEAR(Stored(QStringLiteral("SavedKW"), kMotorMeasure), 1.0, 1e-4);
    EXPECT_NEAR(Stored(QStringLiteral("Incentive"), kMotorMeasure), 200.0, 0.01);
    // The motor sheet records its hours as full-load hours and leaves the plain hours at zero. The
    // drive sheet does the reverse.
    EXPECT_NEAR(Stored(QStringLiteral("BaselineHoursFL"), kMotorMeasure), 4000.0, 0.05);
    EXPECT_EQ(Stored(QStringLiteral("BaselineHours"), kMotorMeasure), 0.0);
    EXPECT_TRUE(DataChanged);
}

// The sheet shows the savings and the incentive the measure stores, a loss
// with its minus sign, and the measure's report section prints them alike.
TEST_F(MotorResultsTest, TheSheetShowsTheSavingsItStoresAndTheReportPrintsThem)
{
    // In the second case 2 x (10 - 11) = -2 kW, which over 4000 h is -8,000 kWh and at 0.05 is
    // -$400. In the third the drive's curve value rises to 1 against 0.9 for the controls: 2 x 10
    // x (0.9 - 1) = -2 kW, hence the same figures.
    const struct {
        const char* name;
        const char* change;
        const char* sheet;
        qint16 measure;
        const char* section;
        const char* kW;
        const char* kWh;
        const char* incentive;
    } cases[] = {
        {"proposed motors using less", "", "frmCMMotors2", kMotorMeasure, "MSMotors.html", "1.0", "4,000", "$200.00"},
        {"proposed motors using more", "UPDATE MotorDetails SET KW = 11 WHERE ID = 2", "frmCMMotors2", kMotorMeasure,
         "MSMotors.html", "-2.0", "-8,000", "-$400.00"},
        {"a drive using more than the controls it replaces", "UPDATE PVSDEfficiency SET \"50\" = 1 WHERE Strategy >= 8",
         "frmCMPVSD2", kDriveMeasure, "MSPVSD.html", "-2.0", "-8,000", "-$400.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes stay in the database for the cases after them. That does no harm in this order,
        // since the drive case uses motor 3 and not the altered motor 2.
        if (*c.change)
            Exec(QString::fromLatin1(c.change));
        Page* page = Load(QLatin1String(c.sheet));
        ASSERT_NE(page, nullptr);
        page->DoFormDisplay(1, 1, 1, c.measure);
        // Printed after the display, because the section reads the savings that the display has
        // just stored.
        const QString section = PrintTemplate(QLatin1String(c.section), c.measure);
        const struct {
            const char* label;
            const char* column;
            const char* text;
            QString pattern;
        } figures[] = {{"lblSaveKW", "SavedKW", c.kW, kShowOneDecimal},
                       {"lblSaveKWh", "SavedKWh", c.kWh, kShowWhole},
                       {"lblIncentive", "Incentive", c.incentive, kShowDollars}};
        for (const auto& figure : figures) {
            SCOPED_TRACE(figure.label);
            const QString text = QString::fromLatin1(figure.text);
            EXPECT_EQ(Shown(page, QLatin1String(figure.label)).toStdString(), figure.text);
            // Formatting the stored number with the sheet's pattern ties the column to the label,
            // so a sheet that showed one value and saved another would fail.
            EXPECT_EQ(Format(Stored(QLatin1String(figure.column), c.measure), figure.pattern), text);
            // The appended < makes the figure end where its cell ends, so 1.0 is not found inside
            // a longer number such as 1.05.
            EXPECT_TRUE(section.contains(text + QLatin1Char('<'))) << text.toStdString();
        }
        // The next case may use the same form, so this one is unloaded and pending events are run
        // before it is loaded again.
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(MotorResultsTest, DriveSheetOverTheSpeedBinsAndItsCurves)
{
    struct Case {
        qint16 strategy;
        const char* proposedKW;
        const char* proposedKWh;
    };
    // Strategy 2 and 3 use drive row 9 (0.3), 4 uses row 8 (0.2), 5 to 7 row 10 (0.4).
    for (const Case& c : {Case{2, "6.0", "24,000"}, Case{3, "6.0", "24,000"}, Case{4, "4.0", "16,000"},
                          Case{5, "8.0", "32,000"}, Case{7, "8.0", "32,000"}}) {
        SCOPED_TRACE(c.strategy);
        // No WHERE is needed, as the set-up inserts one drive measure.
        Exec(QStringLiteral("UPDATE PVSDMeasure SET Strategy = ?"), {c.strategy});
        auto* page = LoadAs<frmCMPVSD2>(QStringLiteral("frmCMPVSD2"));
        ASSERT_NE(page, nullptr);
        page->DoFormDisplay(1, 1, 1, kDriveMeasure);
        EXPECT_EQ(Shown(page, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 3 of 4"));
        EXPECT_EQ(Shown(page, QStringLiteral("lblBaseKW")), QStringLiteral("18.0"));
        EXPECT_EQ(Shown(page, QStringLiteral("lblBaseKWh")), QStringLiteral("72,000"));
        EXPECT_EQ(Shown(page, QStringLiteral("lblPropKW")), QString::fromLatin1(c.proposedKW));
        EXPECT_EQ(Shown(page, QStringLiteral("lblPropKWh")), QString::fromLatin1(c.proposedKWh));
        EXPECT_EQ(Shown(page, QStringLiteral("lblHours")), QStringLiteral("4,000"));
        EXPECT_NEAR(Stored(QStringLiteral("ProposedHours"), kDriveMeasure), 4000.0, 0.05);
        EXPECT_EQ(Stored(QStringLiteral("ProposedHoursFL"), kDriveMeasure), 0.0);
        // Clears the sheet so that the next strategy is calculated by a newly loaded form and not
        // read from labels already filled.
        UnloadAllForms();
        ProcessEvents();
    }
}

// The recalculation path loads a form, runs it without showing it and expects the form to unload
// itself. The stored results must match those of a displayed sheet.
TEST_F(MotorResultsTest, RecalculationRunsUnseenAndLeavesNoSheet)
{
    Exec(QStringLiteral("UPDATE PVSDMeasure SET Strategy = 4"));
    for (const char* form : {"frmCMMotors2", "frmCMPVSD2"}) {
        Page* page = Load(QString::fromLatin1(form));
        ASSERT_NE(page, nullptr);
        // The sixth character tells the names apart: M in frmCMMotors2, P in frmCMPVSD2.
        page->RecalcSavings(1, 1, 1, form[5] == 'M' ? kMotorMeasure : kDriveMeasure, true);
        ProcessEvents();
        // Checked after the events have run, so a form that closes itself through a queued event
        // is gone too.
        EXPECT_EQ(FindLoadedForm(QString::fromLatin1(form)), nullptr);
    }
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh"), kMotorMeasure), 4000.0, 0.05);
    // Strategy 4 reads 0.2: 18 - 4 = 14 kW, 14 x 4000 = 56,000 kWh, and at 0.05 that is $2,800.
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh"), kDriveMeasure), 56000.0, 0.5);
    EXPECT_NEAR(Stored(QStringLiteral("SavedKW"), kDriveMeasure), 14.0, 1e-4);
    EXPECT_NEAR(Stored(QStringLiteral("Incentive"), kDriveMeasure), 2800.0, 0.05);
    // A clean run leaves no note and asks nothing, since nobody is there to answer a box in the
    // middle of a recalculation.
    EXPECT_TRUE(TakeSavingsNotComputed().isEmpty());
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

TEST_F(MotorResultsTest, MissingRowsStoreNothing)
{
    // Unseen: the measure is noted for the recalculation's report, its savings stay.
    Exec(QStringLiteral("DELETE FROM MotorDetails WHERE ID = 2"));
    // Row 9 is the drive curve for strategy 2, the one the set-up gives the measure, so the drive
    // sheet lacks its proposed side.
    Exec(QStringLiteral("DELETE FROM PVSDEfficiency WHERE Strategy = 9"));
    for (const char* form : {"frmCMMotors2", "frmCMPVSD2"}) {
        Page* page = Load(QString::fromLatin1(form));
        ASSERT_NE(page, nullptr);
        page->RecalcSavings(1, 1, 1, form[5] == 'M' ? kMotorMeasure : kDriveMeasure, true);
        ProcessEvents();
    }
    // The notes come in the order the measures were run. The size check is fatal because both
    // entries are read after it.
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].measureID, kMotorMeasure);
    EXPECT_EQ(notes[1].measureID, kDriveMeasure);
    for (qint16 id : {kMotorMeasure, kDriveMeasure}) {
        // The marks 11 and 22 are still there: missing data must not replace savings with zeros.
        EXPECT_EQ(Stored(QStringLiteral("SavedKWh"), id), 11.0);
        EXPECT_EQ(Stored(QStringLiteral("Incentive"), id), 22.0);
    }
    EXPECT_FALSE(DataChanged);

    // Shown: one message says why; OK writes nothing either.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    auto* page = LoadAs<frmCMMotors2>(QStringLiteral("frmCMMotors2"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMotorMeasure);
    // One box in total also shows that the two unseen runs above raised none.
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().first().prompt.contains(QStringLiteral("proposed motor")));
    // The label stays empty rather than showing 0, which could be taken for a calculated result.
    EXPECT_EQ(Shown(page, QStringLiteral("lblSaveKWh")), QString());
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(Stored(QStringLiteral("SavedKWh"), kMotorMeasure), 11.0);
}

// Runs in 2001, where OK on a results sheet leads on to the peak worksheet.
class MotorResults2001Test : public MotorResultsTest {
protected:
    qint16 Year() const override { return 2001; }
};

TEST_F(MotorResults2001Test, OKGoesOnToThePeakWorksheet)
{
    Exec(QStringLiteral("UPDATE PVSDMeasure SET Strategy = 4"));
    struct Case {
        const char* form;
        qint16 measure;
    };
    for (const Case& c : {Case{"frmCMMotors2", kMotorMeasure}, Case{"frmCMPVSD2", kDriveMeasure}}) {
        SCOPED_TRACE(c.form);
        Page* page = Load(QString::fromLatin1(c.form));
        ASSERT_NE(page, nullptr);
        page->DoFormDisplay(1, 1, 1, c.measure);
        // OK hides the results sheet without unloading it. Code that takes a hidden form for a
        // closed one would lose the sheet below the worksheet.
        Press(page, QStringLiteral("cmdOK"));
        Page* peak = FindLoadedForm(QStringLiteral("frmPeak"));
        ASSERT_NE(peak, nullptr);
        EXPECT_TRUE(peak->isVisible());
        EXPECT_FALSE(page->isVisible());
        // The results sheet waits on the stack under the worksheet.
        EXPECT_EQ(FindLoadedForm(QString::fromLatin1(c.form)), page);
        // The worksheet continues the wizard's own count: the motor results are sheet 4 of 5 and
        // the drive results sheet 3 of 4, so it is the last sheet in both.
        EXPECT_EQ(Shown(peak, QStringLiteral("lblSheetID")),
                  c.measure == kMotorMeasure ? QStringLiteral("Sheet 5 of 5") : QStringLiteral("Sheet 4 of 4"));
        // Two forms are loaded at this point, the worksheet and the sheet beneath it, so both must
        // go before the next case.
        UnloadAllForms();
        ProcessEvents();
    }
    // Read after all forms are gone, to show that going on to the worksheet and unloading it
    // leaves the stored savings as they were.
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh"), kMotorMeasure), 4000.0, 0.05);
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh"), kDriveMeasure), 56000.0, 0.5);
}

} // namespace
