// The two sheets of a dairy vacuum pump measure.
#include "PageFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "measures/process/frmCSDairyPumps1.h"
#include "measures/process/frmCSDairyPumps2.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Drives the sheets of a dairy vacuum pump measure as a user would, setting widgets by name and
// pressing buttons, then checks the labels, the stored rows and the message boxes. Set-up creates
// one project, site and measure, all with ID 1; a test then enters a case on sheet 1 or stores one
// by SQL before opening a page. OK on sheet 1 leads to sheet 2, which works out the savings and
// stores them. Answers to message boxes must be queued in DialogScript before the action that
// raises them.
class DairyPumpPagesTest : public PageTest {
protected:
    // StoreSecondCase and Stored write ID = 1 out in their SQL, so this value cannot change
    // without them.
    static constexpr qint16 kMeasure = 1;

    // Called from SetUp, when the object is fully built, so a derived fixture's override takes
    // effect.
    virtual qint16 Year() const { return 2003; }

    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(Year());
        EntryMethod = 2;
        SubmittalLevel = 2;
        // The returned notes are dropped on purpose: RecalculationRunsUnseen expects none at its
        // end and must not see those of an earlier test.
        TakeSavingsNotComputed();
        // Any existing row for end use 4 is replaced. All four rates are 0.1, so the expected
        // incentive is $0.10 per kWh whichever of them is read.
        Exec(QStringLiteral("DELETE FROM EndUseType WHERE ID = 4"));
        Exec(QStringLiteral("INSERT INTO EndUseType (ID, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                            "VALUES (4, 0.1, 0.1, 0.1, 0.1)"));
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Dairy', 1)"));
        Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (1, 'Home farm')"));
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, MissingData) "
                            "VALUES (1, 'Vacuum pump', 10, 2, 1, '')"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 1)"));
        // The DairyPumpMeasure row must exist before a test starts, because StoreSecondCase uses
        // UPDATE, which changes nothing without a row.
        ASSERT_EQ(EnsureDairyPumpMeasure(kMeasure), kMeasure);
        // Cleared last, so that a test can tell whether opening a sheet marks the data as changed.
        DataChanged = false;
    }

    // 20 hp premium motors, 20 h a day, water ring to blower, no drive.
    static void StoreSecondCase()
    {
        // The pump sizes are list codes, not horsepower: 10 stands for 20 hp. The additional pump
        // fields add no load, as the number of additional pumps is not set; the results equal
        // those of the "pump type only" case in DairyPumpTest.cpp.
        Exec(QStringLiteral(
            "UPDATE DairyPumpMeasure SET OpHoursPerDayE = 20, OpHoursPerDayP = 20, PrimPumpSizeE = 10, "
            "PrimTypeofMotorE = 2, VacuumTypeE = 2, PrimPumpSizeP = 10, PrimTypeofMotorP = 2, "
            "VacuumTypeP = 3, AddPumpSizeE = 1, AddTypeofServiceP = 1, PrimASDInstalledP = 0 WHERE ID = 1"));
    }

    // Loads the form and displays the measure on it. The result is null if the form did not load,
    // so callers assert on it before use.
    template <class T>
    T* Open(const QString& form)
    {
        auto* page = LoadAs<T>(form);
        if (page)
            page->DoFormDisplay(1, 1, 1, kMeasure);
        return page;
    }
    static QComboBox* List(QWidget* page, const QString& name) { return Find<QComboBox>(page, name); }
    static QLineEdit* Box(QWidget* page, const QString& name) { return Find<QLineEdit>(page, name); }
    static QString Shown(QWidget* page, const QString& name) { return Find<QLabel>(page, name)->text(); }
    // Reads one column of row 1, from Measure unless another table is named. A missing row or a
    // NULL reads as 0, so an expected 0 does not prove that a value was stored.
    static double Stored(const QString& column, const QString& table = QStringLiteral("Measure"))
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                     + QStringLiteral(" WHERE ID = 1"))
            .toDouble();
    }
    // Holds the boxes shown since the last Reset, so the size checks count from there.
    static QList<ShownMsgBox> Boxes() { return DialogScript::Instance().MsgBoxes(); }
};

TEST_F(DairyPumpPagesTest, FreshMeasureThroughBothSheets)
{
    auto* sheet1 = Open<frmCSDairyPumps1>(QStringLiteral("frmCSDairyPumps1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblFormTitle")), QStringLiteral("Dairy Pumps"));
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 1 of 3"));
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblSiteName")), QStringLiteral("Home farm"));
    // Index -1 means that nothing is chosen; a fresh measure must not appear to have the first
    // entry selected.
    for (const char* list : {"cboExPrimaryPumpSize", "cboPrPrimaryPumpSize", "cboExTypeofMotor", "cboPrTypeofMotor",
                             "cboExVacuumType", "cboPrVacuumType", "cboExAdditionalPumpSize", "cboPrTypeofService"})
        EXPECT_EQ(List(sheet1, QString::fromLatin1(list))->currentIndex(), -1) << list;
    EXPECT_EQ(List(sheet1, QStringLiteral("cboPrPrimaryPumpSize"))->count(), 14);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboPrPrimaryPumpSize"))->itemText(6), QStringLiteral("7.5"));
    EXPECT_EQ(Box(sheet1, QStringLiteral("txtExOperatingHours"))->text(), QString());

    // The worked first case, entered on the sheet.
    List(sheet1, QStringLiteral("cboExPrimaryPumpSize"))->setCurrentIndex(7);
    List(sheet1, QStringLiteral("cboExTypeofMotor"))->setCurrentIndex(0);
    List(sheet1, QStringLiteral("cboExVacuumType"))->setCurrentIndex(0);
    Box(sheet1, QStringLiteral("txtExOperatingHours"))->setText(QStringLiteral("12"));
    Box(sheet1, QStringLiteral("txtExAdditionPumpNum"))->setText(QStringLiteral("2"));
    List(sheet1, QStringLiteral("cboExAdditionalPumpSize"))->setCurrentIndex(4);
    List(sheet1, QStringLiteral("cboPrPrimaryPumpSize"))->setCurrentIndex(6);
    List(sheet1, QStringLiteral("cboPrTypeofMotor"))->setCurrentIndex(1);
    List(sheet1, QStringLiteral("cboPrVacuumType"))->setCurrentIndex(3);
    Find<QCheckBox>(sheet1, QStringLiteral("chkASDinstalled"))->setChecked(true);
    Box(sheet1, QStringLiteral("txtPrOperatingHours"))->setText(QStringLiteral("12"));
    List(sheet1, QStringLiteral("cboPrTypeofService"))->setCurrentIndex(2);
    EXPECT_TRUE(DataChanged);
    DialogScript::Instance().AnswerMsgBox(vbYes); // a drive on a vane pump
    Press(sheet1, QStringLiteral("cmdOK"));
    // A single box also shows that no required field was reported as missing.
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].prompt.contains(QStringLiteral("not Vane pumps.")));

    auto* sheet2 = qobject_cast<frmCSDairyPumps2*>(FindLoadedForm(QStringLiteral("frmCSDairyPumps2")));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_TRUE(sheet2->isVisible());
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 2 of 3"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblIncentiveDesc")), QStringLiteral("Total Incentive  (@ $0.10 kWh/yr)"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblBaseKW")), QStringLiteral("12.1"));
    // 12 hours x 365 days = 4,380 hours, and 12.0752 kW x 4,380 = 52,889 kWh.
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblBaseKWh")), QStringLiteral("52,889"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblPropKW")), QStringLiteral("6.0"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblPropKWh")), QStringLiteral("26,097"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWMilking")), QStringLiteral("6.1"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWWash")), QStringLiteral("4.9"));
    // The energy saving follows the milking reduction, not the smaller wash reduction: 6.1170 kW x
    // 4,380 hours is about 26,793 kWh, and at $0.10 that pays $2,679.26.
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWh")), QStringLiteral("26,793"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblIncentive")), QStringLiteral("$2,679.26"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblHours")), QStringLiteral("4,380"));
    // The demand label is hidden for 2003 and shown for 2001. isVisibleTo asks about the label
    // relative to its sheet, whether or not the sheet itself is on screen.
    EXPECT_FALSE(Find<QLabel>(sheet2, QStringLiteral("lblDemand"))->isVisibleTo(sheet2));
    // The stored figures keep their decimals; only the labels are rounded.
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh")), 26792.6, 0.1);
    EXPECT_NEAR(Stored(QStringLiteral("Incentive")), 2679.26, 0.01);
    EXPECT_NEAR(Stored(QStringLiteral("MilkingReductionkW"), QStringLiteral("DairyPumpMeasure")), 6.1170, 0.0001);
    EXPECT_NEAR(Stored(QStringLiteral("WashReductionkW"), QStringLiteral("DairyPumpMeasure")), 4.8733, 0.0001);
    EXPECT_EQ(Stored(QStringLiteral("BaselineHoursFL")), 0.0);
}

TEST_F(DairyPumpPagesTest, BlowerQuestionAndHoursWarning)
{
    StoreSecondCase();
    auto* sheet1 = Open<frmCSDairyPumps1>(QStringLiteral("frmCSDairyPumps1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboPrVacuumType"))->currentText(), QStringLiteral("Blower"));
    auto* drive = Find<QCheckBox>(sheet1, QStringLiteral("chkASDinstalled"));
    drive->setChecked(true);
    // On a blower pump the drive asks nothing; on a water ring pump it does.
    List(sheet1, QStringLiteral("cboPrVacuumType"))->setCurrentIndex(1);
    // Answering No must keep the user on sheet 1 and store nothing, so VacuumTypeP is still 3, the
    // blower, although the list now shows Water Ring.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    Press(sheet1, QStringLiteral("cmdOK"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes()[0].prompt, QStringLiteral("Variable speed drives are typically installed with Blower pumps not "
                                                "Water Ring pumps.\nWould you like to continue anyway?"));
    EXPECT_TRUE(sheet1->isVisible());
    EXPECT_EQ(Stored(QStringLiteral("VacuumTypeP"), QStringLiteral("DairyPumpMeasure")), 3.0);
    // No type chosen: only the required-field question, no blower question.
    DialogScript::Instance().Reset();
    DialogScript::Instance().AnswerMsgBox(vbYes);
    // The drive is still ticked here, so a drive question could appear if an unset type were
    // treated as a pump other than a blower.
    List(sheet1, QStringLiteral("cboPrVacuumType"))->setCurrentIndex(-1);
    Press(sheet1, QStringLiteral("cmdOK"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].prompt.startsWith(QStringLiteral("You have not filled in the following required fields:")));
    Page* sheet2 = FindLoadedForm(QStringLiteral("frmCSDairyPumps2"));
    ASSERT_NE(sheet2, nullptr);
    // Cancel on sheet 2 brings sheet 1 back, and the hours check below goes on with that same
    // page.
    Press(sheet2, QStringLiteral("cmdCancel"));
    ASSERT_TRUE(sheet1->isVisible());

    // More than 24 hours a day: a warning, the value stays and is saved.
    DialogScript::Instance().Reset();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    QLineEdit* hours = Box(sheet1, QStringLiteral("txtExOperatingHours"));
    hours->setText(QStringLiteral("25"));
    // setText does not emit editingFinished in Qt, so the signal that runs the hours check is sent
    // by hand.
    emit hours->editingFinished();
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes()[0].prompt,
              QStringLiteral("Invalid input! Average Operating Hours cannot exceed 24 hours per day"));
    EXPECT_EQ(hours->text(), QStringLiteral("25"));
    Press(sheet1, QStringLiteral("cmdSave"));
    EXPECT_EQ(Stored(QStringLiteral("OpHoursPerDayE"), QStringLiteral("DairyPumpMeasure")), 25.0);
    EXPECT_FALSE(DataChanged);
}

TEST_F(DairyPumpPagesTest, LossIsShownAndStoredWithItsSign)
{
    StoreSecondCase();
    // A turbine proposed in place of the water ring pump uses more.
    Exec(QStringLiteral("UPDATE DairyPumpMeasure SET VacuumTypeP = 1 WHERE ID = 1"));
    auto* sheet2 = Open<frmCSDairyPumps2>(QStringLiteral("frmCSDairyPumps2"));
    ASSERT_NE(sheet2, nullptr);
    const double saved = Stored(QStringLiteral("SavedKWh"));
    EXPECT_LT(saved, 0.0);
    // -101,311.98 kWh x $0.10 = -$10,131.20.
    EXPECT_NEAR(saved, -101311.98, 0.01);
    // A loss is not cut off at zero: the incentive is stored as a negative amount, and its label
    // puts the minus before the dollar sign.
    EXPECT_NEAR(Stored(QStringLiteral("Incentive")), saved * 0.1, 1e-6);
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWh")), QStringLiteral("-101,312"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblIncentive")), QStringLiteral("-$10,131.20"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWMilking")), QStringLiteral("-13.9"));
    EXPECT_NEAR(Stored(QStringLiteral("MilkingReductionkW"), QStringLiteral("DairyPumpMeasure")), -13.878, 0.001);
}

TEST_F(DairyPumpPagesTest, RecalculationRunsUnseen)
{
    StoreSecondCase();
    // Loaded without DoFormDisplay, since RecalcSavings has to work on a page that was never
    // displayed.
    Page* page = Load(QStringLiteral("frmCSDairyPumps2"));
    ASSERT_NE(page, nullptr);
    page->RecalcSavings(1, 1, 1, kMeasure, true);
    // Lets pending events run before the form is looked up. The form is expected to be gone by
    // then, so page must not be used after this.
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCSDairyPumps2")), nullptr);
    // 20 hours x 365 days = 7,300 hours; 14.4329 kW gives 105,360.2 kWh and 12.7600 kW gives
    // 93,148.0 kWh.
    EXPECT_NEAR(Stored(QStringLiteral("BaselineKWh")), 105360.2, 0.05);
    EXPECT_NEAR(Stored(QStringLiteral("ProposedKWh")), 93148.0, 0.05);
    EXPECT_NEAR(Stored(QStringLiteral("BaselineHours")), 7300, 1e-9);
    // A recalculation must not stop for the user, so neither a box nor a note about savings left
    // uncomputed may remain.
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(TakeSavingsNotComputed().isEmpty());
}

// Repeats the same set-up with the year 2001, for which a third sheet follows sheet 2.
class DairyPumpPages2001Test : public DairyPumpPagesTest {
protected:
    qint16 Year() const override { return 2001; }
};

TEST_F(DairyPumpPages2001Test, DemandNoteAndThePeakWorksheet)
{
    StoreSecondCase();
    auto* sheet2 = Open<frmCSDairyPumps2>(QStringLiteral("frmCSDairyPumps2"));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_TRUE(Find<QLabel>(sheet2, QStringLiteral("lblDemand"))->isVisibleTo(sheet2));
    // In 2001 OK on sheet 2 goes on to the peak worksheet, which numbers itself as the last of the
    // three sheets.
    Press(sheet2, QStringLiteral("cmdOK"));
    Page* peak = FindLoadedForm(QStringLiteral("frmPeak"));
    ASSERT_NE(peak, nullptr);
    EXPECT_TRUE(peak->isVisible());
    EXPECT_EQ(Shown(peak, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 3 of 3"));
}

} // namespace
