// The first sheets of the high-efficiency motor and process drive wizards,
// opened on fixture rows as the measure page opens them.
#include "PageFixture.h"

#include "data/GlobalVars.h"
#include "measures/motors/frmCMMotors1.h"
#include "measures/motors/frmCMPVSD1.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Opens the motor sheet and the process drive sheet on a small database and checks what they
// display, what they hold while boxes are edited and what SaveData writes back. The fixture fills
// the tables before each test; Open then loads a page by form name and displays one measure, while
// Box, Shown and Stored read edit boxes, labels and database rows. Messages go through the shared
// DialogScript, so an answer is queued before the edit that raises the message. EntryMethod,
// SubmittalLevel and DataChanged are program-wide values that SetUp puts in a known state.
class MotorSheetsTest : public PageTest {
protected:
    static constexpr qint16 kMotorMeasure = 1;
    static constexpr qint16 kDriveMeasure = 2;

    void SetUp() override
    {
        PageTest::SetUp();
        EntryMethod = 2;
        SubmittalLevel = 2;
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Motors', 1)"));
        Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (1, 'Plant 2')"));
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, MissingData) VALUES "
                            "(1, 'Fan motors', 7, 2, ''), (2, 'Mixer drive', 5, 2, '')"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 1), (1, 2)"));
        // Motors 1 (existing) and 2 (proposed) of the motor measure, 3 of the drive.
        AddMotor(1, 1.0, 7.26, 5, 52, 0.8f, 20.0f, 15.5f);
        AddMotor(2, 1.0, 7.26, 5, 52, 0.9f, 20.0f, 15.0f);
        AddMotor(3, 0.5, 16, 5, 50, 0.75f, 7.5f, 6.0f);
        // The motor sheet trims 'Hall B ' on display and saves it trimmed, but shows the blank
        // designation as empty and writes a single blank back. LoadTypeE 0 means that no load type
        // is chosen.
        Exec(QStringLiteral("INSERT INTO MotorMeasure (ID, Location, Function, Designation, QuantityE, QuantityP, "
                            "DetailIDE, DetailIDP, MeasurementID, LoadTypeE, LoadTypeP) "
                            "VALUES (1, 'Hall B ', 'Supply fan', ' ', 2, 2, 1, 2, 1, 0, 3)"));
        // DetailID 3 points at the drive's motor above, and the two OpPercentage ids at the
        // profile rows inserted next.
        Exec(QStringLiteral(
            "INSERT INTO PVSDMeasure (ID, Location, Function, Designation, Quantity, Strategy, DetailID, "
            "MeasurementID, OpPercentageIDE, OpPercentageIDP) "
            "VALUES (2, 'Line 1 ', 'Mixer ', ' ', 2, 2, 3, 2, 1, 2)"));
        // Columns are named by percent of speed. Row 1 totals 10 + 13 + 40 = 63 % on the sheet:
        // 12.6 is rounded, and the bins below 20 % have no box and stay out of the total.
        Exec(QStringLiteral("INSERT INTO OperatingPercentages (ID, \"5\", \"10\", \"15\", \"20\", \"50\", \"100\") "
                            "VALUES (1, 1, 2, 3, 10, 12.6, 40), (2, 4, 5, 6, 0, 0, 0)"));
        // Cleared last, so that DataChanged still being false after Open shows that filling the
        // boxes did not count as an edit.
        DataChanged = false;
    }

    static void AddMotor(qint16 id, double duty, double hours, double days, double weeks, float load, float bhp,
                         float kw)
    {
        Exec(QStringLiteral("INSERT INTO MotorDetails (ID, HP, RPM, Efficiency, DutyCycle, HoursPerDay, DaysPerWeek, "
                            "WeeksPerYear, Load, BHP, KW) VALUES (?, 25, 1780, 93, ?, ?, ?, ?, ?, ?, ?)"),
             {id, duty, hours, days, weeks, load, bhp, kw});
    }

    // Gives null when the form does not load as T, so callers assert on the pointer first. The
    // three 1s match the ids of the sponsor, project and site rows; only the measure varies.
    template <class T>
    T* Open(const QString& form, qint16 measure)
    {
        auto* page = LoadAs<T>(form);
        if (page)
            page->DoFormDisplay(1, 1, 1, measure);
        return page;
    }
    static QLineEdit* Box(QWidget* page, const QString& name) { return Find<QLineEdit>(page, name); }
    static QString Shown(QWidget* page, const QString& name) { return Find<QLabel>(page, name)->text(); }
    static double Stored(const QString& sql) { return Value(sql).toDouble(); }
    // Messages pile up until the script is reset, so a test that has already raised one looks at
    // last() or resets before counting.
    static QList<ShownMsgBox> Boxes() { return DialogScript::Instance().MsgBoxes(); }
};

TEST_F(MotorSheetsTest, MotorSheetShowsBothSidesAndSavesWhatItShows)
{
    auto* page = Open<frmCMMotors1>(QStringLiteral("frmCMMotors1"), kMotorMeasure);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Shown(page, QStringLiteral("lblFormTitle")), QStringLiteral("High Efficiency Motors"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 1 of 5"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblSiteName")), QStringLiteral("Plant 2"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblMeasureName")), QStringLiteral("Fan motors"));
    EXPECT_EQ(Box(page, QStringLiteral("txtLocation"))->text(), QStringLiteral("Hall B"));
    EXPECT_EQ(Box(page, QStringLiteral("txtDesignation"))->text(), QString());
    EXPECT_EQ(Box(page, QStringLiteral("txtDutycycle"))->text(), QStringLiteral("100"));
    // 7.26 h/day shows as 7.3, and the sheet keeps 7.3.
    EXPECT_EQ(Box(page, QStringLiteral("txtHours"))->text(), QStringLiteral("7.3"));
    EXPECT_FLOAT_EQ(page->HoursE().HoursPerDay, 7.3f);
    // Load types are stored one above the list index, with 0 for no choice: the stored 0 gives
    // index -1 here, and index 8 picked further down is saved as 9.
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cboLoadTypeEx"))->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cboLoadTypePro"))->currentText(), QStringLiteral("Fan, Other"));
    // 1.0 x 7.3 x 5 x 52 is 1,898. The figure shown fits that product times 365/364, which
    // stretches 52 weeks to a full year: 1,903.2.
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotHours")), QStringLiteral("1,903"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblLoadE")), QStringLiteral("80.0%"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblkWPerE")), QStringLiteral("15.5"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblKWTotalE")), QStringLiteral("31.0"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblBHPTotalP")), QStringLiteral("40.0"));

    // Clearing a quantity leaves it; 0 sets it and the totals.
    Box(page, QStringLiteral("txtQtyProp"))->clear();
    EXPECT_EQ(page->QuantityP(), 2);
    Box(page, QStringLiteral("txtQtyProp"))->setText(QStringLiteral("0"));
    EXPECT_EQ(page->QuantityP(), 0);
    EXPECT_EQ(Shown(page, QStringLiteral("lblKWTotalP")), QStringLiteral("0.0"));
    // A count past the 16-bit column is refused with a message.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // 40000 is above 32767, the largest qint16, so the count stays 2. The answer has to be queued
    // beforehand because the message comes up inside setText.
    Box(page, QStringLiteral("txtQtyExist"))->setText(QStringLiteral("40000"));
    EXPECT_EQ(page->QuantityE(), 2);

    // A duty cycle above 100 is refused; 100 is taken.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Box(page, QStringLiteral("txtDutycyclePro"))->setText(QStringLiteral("150"));
    ASSERT_FALSE(Boxes().isEmpty());
    EXPECT_EQ(Boxes().last().prompt, QStringLiteral("Value is 1 to 100."));
    EXPECT_EQ(Boxes().last().title, QStringLiteral("Error"));
    // The refused 150 leaves the earlier fraction in place; the drive sheet sets its duty cycle to
    // 0 in the same case.
    EXPECT_FLOAT_EQ(page->HoursP().DutyCycle, 1.0f);
    Box(page, QStringLiteral("txtDutycyclePro"))->setText(QStringLiteral("50"));
    EXPECT_FLOAT_EQ(page->HoursP().DutyCycle, 0.5f);
    Find<QComboBox>(page, QStringLiteral("cboLoadTypeEx"))->setCurrentIndex(8);
    EXPECT_TRUE(DataChanged);

    page->SaveData();
    // The sheet holds a float, so the stored number is 7.3f widened to double, about 7.3000002.
    // Comparing with the double 7.3 would fail.
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("SELECT HoursPerDay FROM MotorDetails WHERE ID = 1")), 7.3f);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("SELECT DutyCycle FROM MotorDetails WHERE ID = 2")), 0.5);
    EXPECT_EQ(Value(QStringLiteral("SELECT LoadTypeE FROM MotorMeasure WHERE ID = 1")).toInt(), 9);
    EXPECT_EQ(Value(QStringLiteral("SELECT LoadTypeP FROM MotorMeasure WHERE ID = 1")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT QuantityP FROM MotorMeasure WHERE ID = 1")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Location FROM MotorMeasure WHERE ID = 1")).toString(),
              QStringLiteral("Hall B"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Designation FROM MotorMeasure WHERE ID = 1")).toString(),
              QStringLiteral(" "));
}

TEST_F(MotorSheetsTest, MotorSheetHoursWarningAndNewMeasure)
{
    // 24 x 7 x 52 = 8,736, shown as 8,760 after the 365/364 factor: exactly a year of hours, and
    // no message. 53 weeks give 8,904, shown as 8,928; that is past a year and draws the message,
    // yet the total is still displayed.
    Exec(QStringLiteral("UPDATE MotorDetails SET HoursPerDay = 24, DaysPerWeek = 7, WeeksPerYear = 52 WHERE ID = 1"));
    auto* page = Open<frmCMMotors1>(QStringLiteral("frmCMMotors1"), kMotorMeasure);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotHours")), QStringLiteral("8,760"));
    EXPECT_TRUE(Boxes().isEmpty());
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Box(page, QStringLiteral("txtWeeks"))->setText(QStringLiteral("53"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().first().prompt, QStringLiteral("Please check input!"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotHours")), QStringLiteral("8,928"));
    UnloadAllForms();
    ProcessEvents();

    // A measure with no row yet: zeros and no load type; the first save adds the row.
    Exec(QStringLiteral("INSERT INTO Measure (ID, MeasureTypeID, CalcMethodID, MissingData) VALUES (3, 7, 2, '')"));
    page = Open<frmCMMotors1>(QStringLiteral("frmCMMotors1"), 3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Box(page, QStringLiteral("txtQtyExist"))->text(), QStringLiteral("0"));
    EXPECT_EQ(Box(page, QStringLiteral("txtHoursPro"))->text(), QStringLiteral("0.0"));
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cboLoadTypePro"))->currentIndex(), -1);
    EXPECT_EQ(Shown(page, QStringLiteral("lblKWTotalP")), QStringLiteral("0.0"));
    page->SaveData();
    // A count of 1 shows both that the save inserted the row and that an unselected list is
    // written as 0, not as null.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM MotorMeasure WHERE ID = 3 AND LoadTypeE = 0")).toInt(), 1);
}

TEST_F(MotorSheetsTest, DriveSheetLoadsProfilesAndKeepsTheLowBins)
{
    auto* page = Open<frmCMPVSD1>(QStringLiteral("frmCMPVSD1"), kDriveMeasure);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Shown(page, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 1 of 4"));
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cboOperStrategy"))->currentIndex(), 0);
    // 0.5 x 16 x 5 x 50 = 2,000, and times 365/364 it is 2,005.49.
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotHours")), QStringLiteral("2,005"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblKWTotal")), QStringLiteral("12.0"));
    // The boxes run from 20 % to 100 % speed in steps of 5, so element n stands for 15 + 5n
    // percent. The list counts from 0: ex[6] is element 7, or 50 %.
    const QList<QWidget*> ex = page->ArrayElements(QStringLiteral("txtPctEx"));
    ASSERT_EQ(ex.size(), 17);
    // Element 1 is 20 % speed; a stored 12.6 shows as 13.
    EXPECT_EQ(qobject_cast<QLineEdit*>(ex[0])->text(), QStringLiteral("10"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(ex[6])->text(), QStringLiteral("13"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotPerExist")), QStringLiteral("63%"));
    page->SaveData();
    // Saving writes the rounded number, so opening and saving alone turns 12.6 into 13. An
    // untouched location, however, goes back with its trailing blank.
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("SELECT \"50\" FROM OperatingPercentages WHERE ID = 1")), 13.0);
    // The 5 %, 10 % and 15 % bins are saved back as read.
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("SELECT \"10\" FROM OperatingPercentages WHERE ID = 1")), 2.0);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("SELECT \"15\" FROM OperatingPercentages WHERE ID = 2")), 6.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Location FROM PVSDMeasure WHERE ID = 2")).toString(),
              QStringLiteral("Line 1 "));
    EXPECT_EQ(Value(QStringLiteral("SELECT Strategy FROM PVSDMeasure WHERE ID = 2")).toInt(), 2);
}

TEST_F(MotorSheetsTest, DriveSheetStrategyTotalsAndDutyCycle)
{
    // Without a WHERE this clears both profiles in the bins that have boxes. The low bins keep 1
    // to 6, which the totals below must not include.
    Exec(QStringLiteral("UPDATE OperatingPercentages SET \"20\" = 0, \"50\" = 0, \"100\" = 0"));
    auto* page = Open<frmCMPVSD1>(QStringLiteral("frmCMPVSD1"), kDriveMeasure);
    ASSERT_NE(page, nullptr);
    const QList<QWidget*> ex = page->ArrayElements(QStringLiteral("txtPctEx"));
    const QList<QWidget*> pro = page->ArrayElements(QStringLiteral("txtPctPro"));
    auto box = [](const QList<QWidget*>& column, int element) { return qobject_cast<QLineEdit*>(column[element - 1]); };

    // A column of 30, 30 and 40 is 100 % without a message.
    box(ex, 5)->setText(QStringLiteral("30"));
    box(ex, 9)->setText(QStringLiteral("30"));
    box(ex, 17)->setText(QStringLiteral("40"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotPerExist")), QStringLiteral("100%"));
    EXPECT_TRUE(Boxes().isEmpty());

    // 60 then 50: the second digit of 50 takes the column past 100.
    box(pro, 7)->setText(QStringLiteral("6"));
    // Two setText calls stand for two keystrokes: the page sees 6 and then 60.
    box(pro, 7)->setText(QStringLiteral("60"));
    box(pro, 17)->setText(QStringLiteral("5"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotPerProp")), QStringLiteral("65%"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    box(pro, 17)->setText(QStringLiteral("50"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().first().prompt, QStringLiteral(" Exceeds 100%!!!"));
    EXPECT_EQ(Boxes().first().title, QStringLiteral("Error"));
    // 60 + 50 = 110 is over the limit. The label keeps the last accepted total, but the profile
    // already holds the 50; it is indexed by speed divided by 5, so 100 % is at 20.
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotPerProp")), QStringLiteral("65%"));
    EXPECT_FLOAT_EQ(page->DriveProfile()[20], 50.0f);

    // Back under 100 % in both columns.
    box(pro, 17)->setText(QStringLiteral("0"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotPerProp")), QStringLiteral("60%"));
    // Lowering this box first makes 30 + 30 + 35 = 95 and leaves room for the 5 at 25 % speed. In
    // the other order the column would pass through 105 and raise a message with no answer queued.
    box(ex, 17)->setText(QStringLiteral("35"));
    box(ex, 2)->setText(QStringLiteral("5"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotPerExist")), QStringLiteral("100%"));

    // The pump strategies zero and disable the 20 % to 35 % boxes of both columns.
    auto* strategy = Find<QComboBox>(page, QStringLiteral("cboOperStrategy"));
    // List index 2 is strategy 4, one of the two without low speeds. Wiping the 5 at 25 % takes
    // the total from 100 to 95.
    strategy->setCurrentIndex(2);
    for (int element = 1; element <= 4; ++element) {
        EXPECT_FALSE(box(ex, element)->isEnabled());
        EXPECT_FALSE(box(pro, element)->isEnabled());
    }
    EXPECT_EQ(box(ex, 2)->text(), QStringLiteral("0"));
    EXPECT_FLOAT_EQ(page->ExistingProfile()[5], 0.0f);
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotPerExist")), QStringLiteral("95%"));
    EXPECT_TRUE(box(ex, 5)->isEnabled());
    // A strategy that has low speeds enables the boxes again but does not bring the wiped values
    // back.
    strategy->setCurrentIndex(4);
    EXPECT_TRUE(box(ex, 2)->isEnabled());
    EXPECT_EQ(box(ex, 2)->text(), QStringLiteral("0"));
    DialogScript::Instance().Reset();

    // A duty cycle above 100 gives the message and a duty cycle of 0.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Box(page, QStringLiteral("txtDutycycle"))->setText(QStringLiteral("101"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().first().prompt, QStringLiteral("Please enter value 1 to 100."));
    EXPECT_EQ(page->Hours().DutyCycle, 0.0f);
    EXPECT_EQ(Shown(page, QStringLiteral("lblTotHours")), QStringLiteral("0"));
}

TEST_F(MotorSheetsTest, NewDriveMeasureSavesNoStrategyAndReopensWithout)
{
    Exec(QStringLiteral("INSERT INTO Measure (ID, MeasureTypeID, CalcMethodID, MissingData) VALUES (4, 5, 2, '')"));
    auto* page = Open<frmCMPVSD1>(QStringLiteral("frmCMPVSD1"), 4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cboOperStrategy"))->currentIndex(), -1);
    EXPECT_EQ(Box(page, QStringLiteral("txtQuantity"))->text(), QString());
    EXPECT_EQ(Shown(page, QStringLiteral("lblSiteName")), QStringLiteral("Plant 2"));
    page->SaveData();
    // Strategy 1 is what gets stored for no choice. It maps back to list index -1, so an
    // unanswered list survives the save without turning into the first entry.
    EXPECT_EQ(Value(QStringLiteral("SELECT Strategy FROM PVSDMeasure WHERE ID = 4")).toInt(), 1);
    UnloadAllForms();
    ProcessEvents();
    page = Open<frmCMPVSD1>(QStringLiteral("frmCMPVSD1"), 4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cboOperStrategy"))->currentIndex(), -1);
}

} // namespace
