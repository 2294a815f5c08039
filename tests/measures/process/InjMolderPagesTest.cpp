// The two sheets of an injection molder measure.
#include "PageFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/process/frmInjMolder1.h"
#include "measures/process/frmInjMolder2.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Drives the molder's entry sheet and results sheet as a user would, then compares labels,
// database rows and recorded message boxes with worked figures. SetUp links one sponsor, project,
// site and measure, all with ID 1, and a test fills the molder row through the entry boxes or by
// SQL. Entries go from sheet 1 into InjectionMolderMeasure; sheet 2 calculates from that row and
// stores its results in Measure. DataChanged and DialogScript are shared with the pages, so SetUp
// clears the flag and the test that counts boxes resets the script.
class InjMolderPagesTest : public PageTest {
protected:
    static constexpr qint16 kMeasure = 1;

    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(2003);
        EntryMethod = 2;
        SubmittalLevel = 2;
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Plastics', 1)"));
        Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (1, 'Press shop')"));
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, MissingData) "
                            "VALUES (1, 'Molders', 6, 2, 1, '')"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 1)"));
        // The molder row must exist before a test starts, because the tests that prepare it by SQL
        // use UPDATE, which would change nothing without row 1.
        ASSERT_EQ(EnsureInjMolderMeasure(kMeasure), kMeasure);
        // Cleared last, so that the first test can tell whether merely opening the page marks the
        // data as changed.
        DataChanged = false;
    }

    template <class T>
    T* Open(const QString& form)
    {
        auto* page = LoadAs<T>(form);
        // SetUp gives its rows the ID 1, hence the equal arguments. If the page did not load, the
        // null pointer goes back to the caller, which asserts on it.
        if (page)
            page->DoFormDisplay(1, 1, 1, kMeasure);
        return page;
    }
    static QLineEdit* Box(QWidget* page, const QString& name) { return Find<QLineEdit>(page, name); }
    static QString Shown(QWidget* page, const QString& name) { return Find<QLabel>(page, name)->text(); }
    static double Stored(const QString& column, const QString& table = QStringLiteral("Measure"))
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                     + QStringLiteral(" WHERE ID = 1"))
            .toDouble();
    }
    static QList<ShownMsgBox> Boxes() { return DialogScript::Instance().MsgBoxes(); }
};

TEST_F(InjMolderPagesTest, FreshMeasureThroughBothSheets)
{
    auto* sheet1 = Open<frmInjMolder1>(QStringLiteral("frmInjMolder1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblFormTitle")), QStringLiteral("High Efficiency Injection Molders"));
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 1 of 1"));
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblSiteName")), QStringLiteral("Press shop"));
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblMeasureName")), QStringLiteral("Molders"));
    for (const char* list : {"cboMachineType_0", "cboMachineType_1"}) {
        QComboBox* types = Find<QComboBox>(sheet1, QString::fromLatin1(list));
        // Index -1 is Qt's value for no selection: a new row has no machine type, and the user has
        // to choose one.
        EXPECT_EQ(types->currentIndex(), -1) << list;
        ASSERT_EQ(types->count(), 4);
        EXPECT_EQ(types->itemText(3), QStringLiteral("All Electric Machine"));
    }
    // The new row's single blank shows as an empty box.
    EXPECT_EQ(Box(sheet1, QStringLiteral("txtManufacturer_0"))->text(), QString());
    EXPECT_EQ(Box(sheet1, QStringLiteral("txtQtyMachine_1"))->text(), QStringLiteral("0"));
    EXPECT_EQ(Box(sheet1, QStringLiteral("txtAnnOperating_0"))->text(), QStringLiteral("0"));

    // Two standard hydraulic machines against two all-electric ones.
    const struct {
        // The suffix _0 is the existing side and _1 the proposed side: txtManufacturer_0 ends up
        // in Manufacturer, txtManufacturer_1 in PropManufacturer.
        const char* box;
        const char* text;
    } entries[] = {{"txtQtyMachine_0", "2"},     {"txtQtyMachine_1", "2"},      {"txtAverageRate_0", "500"},
                   {"txtAverageRate_1", "500"},  {"txtAnnOperating_0", "6000"}, {"txtAnnOperating_1", "6000"},
                   {"txtMachCapacity_1", "300"}, {"txtManufacturer_1", ""}};
    for (const auto& e : entries)
        Box(sheet1, QString::fromLatin1(e.box))->setText(QString::fromLatin1(e.text));
    // The first box, typed into as the page opens with it.
    QLineEdit* manufacturer = Box(sheet1, QStringLiteral("txtManufacturer_0"));
    manufacturer->setFocus();
    // Real key events add to whatever the box holds. If the stored blank were shown, the text
    // saved below would be " MoldCo" and not "MoldCo".
    QTest::keyClicks(manufacturer, QStringLiteral("MoldCo"));
    Find<QComboBox>(sheet1, QStringLiteral("cboMachineType_0"))->setCurrentIndex(0);
    // List rows count from 0 and types from 1, so row 3 is stored as type 4, which the PropType
    // check below expects.
    Find<QComboBox>(sheet1, QStringLiteral("cboMachineType_1"))->setCurrentIndex(3);
    EXPECT_TRUE(DataChanged);
    Press(sheet1, QStringLiteral("cmdOK"));
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT PropManufacturer FROM InjectionMolderMeasure WHERE ID = 1")).toString(),
              QStringLiteral(" "));
    EXPECT_EQ(Value(QStringLiteral("SELECT Manufacturer FROM InjectionMolderMeasure WHERE ID = 1")).toString(),
              QStringLiteral("MoldCo"));
    EXPECT_EQ(Stored(QStringLiteral("PropType"), QStringLiteral("InjectionMolderMeasure")), 4.0);

    // OK itself loads the second sheet, so the test looks it up among the loaded forms and does
    // not open it.
    auto* sheet2 = qobject_cast<frmInjMolder2*>(FindLoadedForm(QStringLiteral("frmInjMolder2")));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_TRUE(sheet2->isVisible());
    EXPECT_FALSE(sheet1->isVisible());
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 2 of 2"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblIncentiveDesc")), QStringLiteral("Total Incentive  (@ $0.08 kWh/yr)"));
    // 2 machines x 500 lb/hr x 0.93 / 2.205 = 421.77 kW. The all-electric side uses 0.2 in place
    // of 0.93 and gives 90.70 kW.
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblBaseKW")), QStringLiteral("421.8"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblPropKW")), QStringLiteral("90.7"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKW")), QStringLiteral("331.1"));
    // The energy equals 421.77 kW over 5,400 h, nine tenths of the 6,000 hours entered:
    // 2,277,551.02 kWh. The proposed side comes to 489,795.92, which leaves 1,787,755.10 saved.
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblBaseKWh")), QStringLiteral("2,277,551"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblPropKWh")), QStringLiteral("489,796"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWh")), QStringLiteral("1,787,755"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblHours")), QStringLiteral("6,000"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblPropHours")), QStringLiteral("6,000"));
    // The row keeps the unrounded saving, and the incentive is taken from that: 1,787,755.10 x
    // 0.08 = 143,020.41. Rounding happens only in the labels.
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh")), 1787755.10, 0.01);
    EXPECT_NEAR(Stored(QStringLiteral("Incentive")), 1787755.10 * sheet2->Rate(), 0.01);
    // The molder calculation has no full-load hours and leaves them at 0.
    EXPECT_EQ(Stored(QStringLiteral("BaselineHoursFL")), 0.0);
}

// A click into a number box that shows 0 selects it: typing 2 gives 2, not 02.
TEST_F(InjMolderPagesTest, AClickIntoANumberBoxSelectsItsNumber)
{
    auto* sheet1 = Open<frmInjMolder1>(QStringLiteral("frmInjMolder1"));
    ASSERT_NE(sheet1, nullptr);
    ShowForm(sheet1);
    // Qt delivers keyboard focus only within an active window, so clicking before this could leave
    // the box without the focus event.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet1));
    for (const char* name : {"txtQtyMachine_1", "txtAnnOperating_0"}) {
        SCOPED_TRACE(name);
        QLineEdit* box = Box(sheet1, QString::fromLatin1(name));
        ASSERT_EQ(box->text(), QStringLiteral("0"));
        // Three pixels from the right edge lies behind the digit. An ordinary click there puts the
        // cursor after the 0, and typing 2 would give 02.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 3, box->height() / 2));
        // Lets pending events finish before the key arrives, so that it meets the selection in its
        // final state.
        ProcessEvents();
        QTest::keyClicks(box, QStringLiteral("2"));
        EXPECT_EQ(box->text(), QStringLiteral("2"));
    }
}

TEST_F(InjMolderPagesTest, HoursAboveAYearWarnAndKeepTheValue)
{
    auto* sheet1 = Open<frmInjMolder1>(QStringLiteral("frmInjMolder1"));
    ASSERT_NE(sheet1, nullptr);
    for (const char* name : {"txtAnnOperating_0", "txtAnnOperating_1"}) {
        SCOPED_TRACE(name);
        QLineEdit* hours = Box(sheet1, QString::fromLatin1(name));
        // Forgets the box recorded in the previous pass; otherwise the count below would be 2 for
        // the second name.
        DialogScript::Instance().Reset();
        // 8760 is 365 x 24, the highest value accepted without a warning; 8761 is the first one
        // above it.
        hours->setText(QStringLiteral("8760"));
        // setText does not emit editingFinished, so the test emits it in place of the user leaving
        // the box.
        emit hours->editingFinished();
        EXPECT_TRUE(Boxes().isEmpty());
        DialogScript::Instance().AnswerMsgBox(vbOK);
        hours->setText(QStringLiteral("8761"));
        emit hours->editingFinished();
        ASSERT_EQ(Boxes().size(), 1);
        EXPECT_EQ(Boxes()[0].prompt,
                  QStringLiteral("Invalid input! Annual Operating Hours cannot exceed 8760 hours per year!"));
        EXPECT_EQ(hours->text(), QStringLiteral("8761"));
    }
    // The limit only warns: saving afterwards writes 8761 to the row.
    Press(sheet1, QStringLiteral("cmdSave"));
    EXPECT_EQ(Stored(QStringLiteral("PropOpHours"), QStringLiteral("InjectionMolderMeasure")), 8761.0);

    // No machine type chosen: OK lists the required fields, and No keeps the sheet.
    DialogScript::Instance().Reset();
    // The answer has to be queued before the press, because the question comes up while OK is
    // being handled.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    Press(sheet1, QStringLiteral("cmdOK"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].prompt.contains(QStringLiteral("Type of Machine")));
    EXPECT_TRUE(sheet1->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmInjMolder2")), nullptr);
}

TEST_F(InjMolderPagesTest, LossIsShownAndStoredWithItsSign)
{
    // An all-electric plant "replaced" by standard hydraulic machines, derated at 2,000 tons.
    Exec(QStringLiteral("UPDATE InjectionMolderMeasure SET QtyMachine = 2, Type = 4, ProductionRate = 500, "
                        "OpHours = 6000, PropQtyMachine = 2, PropType = 1, PropCapacity = 2000, "
                        "PropProductionRate = 500, PropOpHours = 6000 WHERE ID = 1"));
    // Opening the results sheet calculates and stores at once, so Measure can be read without
    // pressing a button.
    auto* sheet2 = Open<frmInjMolder2>(QStringLiteral("frmInjMolder2"));
    ASSERT_NE(sheet2, nullptr);
    const double saved = Stored(QStringLiteral("SavedKWh"));
    // Derating scales a loss just like a gain: 489,795.92 - 2,277,551.02 = -1,787,755.10, and 0.8
    // of that is -1,430,204.08.
    EXPECT_LT(saved, 0.0);
    // -1,430,204.08 kWh x $0.08 = -$114,416.33.
    EXPECT_NEAR(saved, -1430204.08, 0.01);
    EXPECT_NEAR(Stored(QStringLiteral("Incentive")), saved * 0.08, 1e-6);
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWh")), QStringLiteral("-1,430,204"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblIncentive")), QStringLiteral("-$114,416.33"));
    // The demand is not derated: 90.70 - 421.77 = -331.07 kW, the full difference, although the
    // energy is cut to 0.8.
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKW")), QStringLiteral("-331.1"));
    EXPECT_NEAR(Stored(QStringLiteral("SavedKW")), -331.066, 0.001);
}

TEST_F(InjMolderPagesTest, RecalculationRunsUnseen)
{
    Exec(QStringLiteral("UPDATE InjectionMolderMeasure SET QtyMachine = 2, Type = 1, ProductionRate = 500, "
                        "OpHours = 6000, PropQtyMachine = 2, PropType = 4, PropCapacity = 2000, "
                        "PropProductionRate = 500, PropOpHours = 5000 WHERE ID = 1"));
    Page* page = Load(QStringLiteral("frmInjMolder2"));
    ASSERT_NE(page, nullptr);
    // Calculates and stores without DoFormDisplay, the path used when measures are recalculated in
    // bulk.
    page->RecalcSavings(1, 1, 1, kMeasure, true);
    // The page unloads itself, which is complete once the events have run. The page pointer must
    // not be used after this point.
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmInjMolder2")), nullptr);
    EXPECT_NEAR(Stored(QStringLiteral("BaselineKWh")), 2277551.02, 0.01);
    // The derated saving is taken off the baseline: 2,277,551.02 - 1,430,204.08 = 847,346.94. The
    // 5,000 proposed hours do not enter; they only go into ProposedHours.
    EXPECT_NEAR(Stored(QStringLiteral("ProposedKWh")), 847346.94, 0.01);
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh")), 1430204.08, 0.01);
    EXPECT_EQ(Stored(QStringLiteral("BaselineHours")), 6000.0);
    EXPECT_EQ(Stored(QStringLiteral("ProposedHours")), 5000.0);
    EXPECT_TRUE(Boxes().isEmpty());
}

} // namespace
