// The input sheets of the 2003 boiler wizard: sheet 1's rating checks and
// its counts, the economizer's flue gas check, the space-heating sheet's
// lists and notes, and a new measure carried through its sheets.
#include "BoilerFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/frmNewBoiler1.h"
#include "measures/boilers/frmNewBoiler2b.h"
#include "measures/boilers/frmNewBoiler2c.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

class NewBoilerSheetsTest : public BoilerTest {
protected:
    // Gives null when the page cannot be loaded; callers assert on it before using the page.
    Page* Open(const QString& form)
    {
        Page* page = Load(form);
        if (page)
            page->DoFormDisplay(1, 1, 1, kMeasure);
        return page;
    }
    static QLineEdit* Box(QWidget* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    static QComboBox* List(QWidget* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    static QLabel* Label(QWidget* page, const char* name) { return Find<QLabel>(page, QLatin1String(name)); }
    // Sends the focus-out event straight to the box, so the check does not depend on which window
    // is active. Pending events are then run to let queued handlers finish.
    static void Leave(QLineEdit* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        ProcessEvents();
    }
    // Fills sheet 1 as the user would for a process boiler replacement.
    static void FillSheet1(Page* page)
    {
        // The figures below pass sheet 1's checks: each output is below its input, and the
        // proposed total of 2 x 800,000 does not exceed the existing one.
        List(page, "cmbApplication")->setCurrentIndex(0);
        Box(page, "txtExNumofBoilers")->setText(QStringLiteral("2"));
        Box(page, "txtExInput")->setText(QStringLiteral("1000000"));
        Box(page, "txtExOutput")->setText(QStringLiteral("800000"));
        Box(page, "txtPropNumofBoilers")->setText(QStringLiteral("2"));
        Box(page, "txtPropInput")->setText(QStringLiteral("1000000"));
        Box(page, "txtPropOutput")->setText(QStringLiteral("800000"));
    }
};

// Opening a sheet fills its boxes from the row, and that must not count as an edit, so DataChanged
// has to stay false. The water box is disabled because the output type starts as steam.
// GetMissingData names the unfinished sheets, each followed by a comma; a fresh row counts as a
// process replacement and so needs frmNewBoiler2a.
TEST_F(NewBoilerSheetsTest, FreshRowOpensAsAProcessReplacementOfSteamBoilers)
{
    Page* page = Open(QStringLiteral("frmNewBoiler1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Label(page, "lblSheetID")->text(), QStringLiteral("Sheet 1 of 3"));
    EXPECT_EQ(Label(page, "lblSiteName")->text(), QStringLiteral("Boiler House"));
    EXPECT_EQ(List(page, "cmbApplication")->currentIndex(), 0);
    EXPECT_EQ(List(page, "cmbExOutput")->currentText(), QStringLiteral("Steam"));
    EXPECT_EQ(List(page, "cmbPrOutput")->currentText(), QStringLiteral("Steam"));
    EXPECT_TRUE(Box(page, "txtExInput")->text().isEmpty());
    EXPECT_FALSE(Box(page, "txtExWater1")->isEnabled());
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(GetMissingData(kMeasure, 5), QStringLiteral("frmNewBoiler1,frmNewBoiler2a,"));
}

TEST_F(NewBoilerSheetsTest, RatingChecksRefuseWithTheirMessages)
{
    // The fakes take the place of the second sheets, so an accepted OK has somewhere to go and
    // opens no further checks.
    FakePages second({QStringLiteral("frmNewBoiler2a"), QStringLiteral("frmNewBoiler2b")});
    struct Case {
        const char* name;
        int application;
        const char* exCount;
        const char* exInput;
        const char* exOutput;
        const char* prCount;
        const char* prInput;
        const char* prOutput;
        const char* message; // empty: accepted
    };
    const QString outputAboveInput = QStringLiteral("Invalid data. Boiler output must be less than input.");
    const QString larger = QStringLiteral("Invalid data. Proposed boiler can not be larger than the existing boiler.");
    // Output equal to input is accepted, one Btu more is refused. The size rule compares totals,
    // not single boilers: 3 x 600,000 = 1,800,000 exceeds 2 x 800,000 = 1,600,000, although each
    // proposed boiler is smaller. Equal totals pass. The economizer case would break both rules
    // with its proposed boxes, and passes because they are not looked at.
    const Case cases[] = {
        {"existing output equal to input", 0, "1", "1000000", "1000000", "1", "900000", "800000", ""},
        {"existing output above input", 0, "1", "1000000", "1000001", "1", "900000", "800000", "output"},
        {"proposed output above input", 0, "1", "1000000", "900000", "1", "700000", "800000", "output"},
        {"3 x 600,000 against 2 x 800,000", 0, "2", "1000000", "800000", "3", "700000", "600000", "larger"},
        {"2 x 800,000 against 2 x 800,000", 0, "2", "1000000", "800000", "2", "900000", "800000", ""},
        {"economizer: proposed boxes not checked", 1, "0", "1000000", "900000", "3", "700000", "900000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page* page = Open(QStringLiteral("frmNewBoiler1"));
        ASSERT_NE(page, nullptr);
        List(page, "cmbApplication")->setCurrentIndex(c.application);
        Box(page, "txtExNumofBoilers")->setText(QString::fromLatin1(c.exCount));
        Box(page, "txtExInput")->setText(QString::fromLatin1(c.exInput));
        Box(page, "txtExOutput")->setText(QString::fromLatin1(c.exOutput));
        Box(page, "txtPropNumofBoilers")->setText(QString::fromLatin1(c.prCount));
        Box(page, "txtPropInput")->setText(QString::fromLatin1(c.prInput));
        Box(page, "txtPropOutput")->setText(QString::fromLatin1(c.prOutput));
        // Filled in each case but read back just for the economizer.
        Box(page, "txtEconMan")->setText(QStringLiteral("Econ Co"));
        const QString expected = QString::fromLatin1(c.message) == QLatin1String("output")   ? outputAboveInput
                                 : QString::fromLatin1(c.message) == QLatin1String("larger") ? larger
                                                                                             : QString();
        if (!expected.isEmpty())
            DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, QStringLiteral("cmdOK"));
        if (expected.isEmpty()) {
            EXPECT_TRUE(Boxes().isEmpty());
            // The existing input stands for the whole row here: 1,000,000 means the sheet was
            // saved, 0 that the refusal came before the save.
            EXPECT_EQ(Stored(QStringLiteral("InputBtuE"), QStringLiteral("BoilerDetail")), 1000000);
        } else {
            ASSERT_EQ(Boxes().size(), 1);
            EXPECT_EQ(Boxes().first().prompt, expected);
            EXPECT_TRUE(page->isVisible());
            EXPECT_EQ(Stored(QStringLiteral("InputBtuE"), QStringLiteral("BoilerDetail")), 0);
        }
        if (c.application == 1) {
            // An economizer stores no proposed boilers, whatever the hidden box holds, and its
            // maker goes into the same ManufacturerP column, with a trailing blank.
            EXPECT_EQ(Stored(QStringLiteral("NumOfBoilerP"), QStringLiteral("BoilerDetail")), 0);
            EXPECT_EQ(Value(QStringLiteral("SELECT ManufacturerP FROM BoilerDetail")).toString(),
                      QStringLiteral("Econ Co "));
        }
        UnloadAllForms();
        ProcessEvents();
        DialogScript::Instance().Reset();
        // An accepted case has stored 1,000,000; without this, a later refused case could not show
        // that nothing was saved.
        Exec(QStringLiteral("UPDATE BoilerDetail SET InputBtuE = 0"));
    }
}

// The count goes into a 16-bit column whose largest value is 32,767, and it is guarded twice:
// while typing and again on saving.
TEST_F(NewBoilerSheetsTest, BoilerCountsAreHeldToTheirColumn)
{
    Page* page = Open(QStringLiteral("frmNewBoiler1"));
    ASSERT_NE(page, nullptr);
    FillSheet1(page);
    // Typing beyond 32,767 is refused key by key.
    QLineEdit* count = Box(page, "txtPropNumofBoilers");
    count->setText(QStringLiteral("3276"));
    count->setCursorPosition(4);
    // An 8 would make 32,768, one too many, so the key has no effect. The 7 sent next makes 32,767
    // and is taken.
    QKeyEvent eight(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
    QApplication::sendEvent(count, &eight);
    EXPECT_EQ(count->text(), QStringLiteral("3276"));
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(count, &seven);
    EXPECT_EQ(count->text(), QStringLiteral("32767"));
    // A count that reached the box otherwise is refused by the save, not stored as 0.
    count->setText(QStringLiteral("40000"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdSave"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().first().prompt, QStringLiteral("Invalid input. Please enter a number from 0 to 32,767."));
    EXPECT_EQ(Stored(QStringLiteral("NumOfBoilerP"), QStringLiteral("BoilerDetail")), 0);
    // The other boxes held good values, so a 0 here shows that one bad count stops the whole save.
    EXPECT_EQ(Stored(QStringLiteral("InputBtuE"), QStringLiteral("BoilerDetail")), 0);
}

// Changing the output type clears the boxes of the type left behind. Going back to hot water
// enables them again but does not bring back 180 and 160, so a stale temperature cannot be saved
// with the wrong type.
TEST_F(NewBoilerSheetsTest, OutputTypeEnablesItsBoxesAndEmptiesTheOthers)
{
    SetRow(QStringLiteral("BoilerOutTypeE = 2, SupplyWaterTempE = 180, ReturnWaterTempE = 160"), {});
    Page* page = Open(QStringLiteral("frmNewBoiler1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Box(page, "txtExWater1")->text(), QStringLiteral("180"));
    EXPECT_FALSE(Box(page, "txtExSteam")->isEnabled());
    List(page, "cmbExOutput")->setCurrentIndex(0);
    EXPECT_TRUE(Box(page, "txtExSteam")->isEnabled());
    EXPECT_TRUE(Box(page, "txtExWater1")->text().isEmpty());
    EXPECT_TRUE(Box(page, "txtExWater2")->text().isEmpty());
    List(page, "cmbExOutput")->setCurrentIndex(1);
    EXPECT_TRUE(Box(page, "txtExWater1")->text().isEmpty());
    // The economizer hides the proposed boiler and greys the existing count.
    List(page, "cmbApplication")->setCurrentIndex(1);
    EXPECT_FALSE(Find<QWidget>(page, QStringLiteral("frProposed"))->isVisible());
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("frEconomizer"))->isVisible());
    EXPECT_FALSE(Box(page, "txtExNumofBoilers")->isEnabled());
}

// Both ends of the range, 260 and 2560, are accepted, and the leaving temperature may equal the
// entering one. The entering temperature is refused in the cases where it is the bad one, and a
// bad leaving temperature is refused even when the entering one is good.
TEST_F(NewBoilerSheetsTest, FlueGasTemperaturesAreBothRequiredWithinTheirRange)
{
    // A fake results sheet keeps the calculation out of this test; finding it loaded shows that
    // the input was accepted.
    FakePages results({QStringLiteral("frmNewBoiler3")});
    SetRow(QStringLiteral("Application = 2"), {});
    const QString entering =
        QStringLiteral("Invalid input. Entering flue gas temperature must be between 260 and 2560.");
    const QString leaving = QStringLiteral("Invalid input. Leaving flue gas temperature must be between 260 and 2560.");
    struct Case {
        const char* enteringText;
        const char* leavingText;
        QString message;
    };
    const Case cases[] = {
        {"259", "300", entering}, {"260", "300", QString()}, {"2560", "2560", QString()}, {"2561", "300", entering},
        {"400", "100", leaving},  {"400", "", leaving},      {"", "300", entering},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enteringText << " / " << c.leavingText);
        Page* page = Open(QStringLiteral("frmNewBoiler2b"));
        ASSERT_NE(page, nullptr);
        Box(page, "txtEnteringGasTemp")->setText(QString::fromLatin1(c.enteringText));
        Box(page, "txtLeavingGasTemp")->setText(QString::fromLatin1(c.leavingText));
        Box(page, "txtAnnualLoad")->setText(QStringLiteral("70"));
        Box(page, "txtAnnualHours")->setText(QStringLiteral("6000"));
        // An empty box is a required field left empty: the user goes on anyway.
        const bool empty = !*c.enteringText || !*c.leavingText;
        // The answers must be queued in the order the boxes appear: first the question about the
        // empty field, then the range message.
        if (empty)
            DialogScript::Instance().AnswerMsgBox(vbYes);
        if (!c.message.isEmpty())
            DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, QStringLiteral("cmdOK"));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Boxes().isEmpty());
            EXPECT_EQ(Stored(QStringLiteral("EnteringFlueGasTemp"), QStringLiteral("BoilerDetail")),
                      QString::fromLatin1(c.enteringText).toDouble());
            EXPECT_NE(FindLoadedForm(QStringLiteral("frmNewBoiler3")), nullptr);
        } else {
            // An empty temperature brings two boxes, a number out of range just one. Going on past
            // the required-field question does not get past the range check.
            ASSERT_EQ(Boxes().size(), empty ? 2 : 1);
            EXPECT_EQ(Boxes().last().prompt, c.message);
            // The hours were valid, so a 0 here shows that the refused sheet stored none of its
            // boxes.
            EXPECT_EQ(Stored(QStringLiteral("AnnualOperatingHours"), QStringLiteral("BoilerDetail")), 0);
        }
        UnloadAllForms();
        ProcessEvents();
        DialogScript::Instance().Reset();
        // Clears what an accepted case stored, so the next refused case can again expect 0.
        Exec(QStringLiteral("UPDATE BoilerDetail SET AnnualOperatingHours = 0, EnteringFlueGasTemp = 0"));
    }
}

// The limits themselves are accepted: 8,760 is 24 x 365 hours, and 100 percent is full load. One
// more brings a message when the box is left, but the text stays for the user to correct.
TEST_F(NewBoilerSheetsTest, LoadAndHoursAreCheckedOnLeavingTheirBoxes)
{
    SetRow(QStringLiteral("Application = 2"), {});
    Page* page = Open(QStringLiteral("frmNewBoiler2b"));
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"txtAnnualHours", "8760", nullptr},
        {"txtAnnualHours", "8761", "Invalid input. Annual Operating Hours cannot exceed 8760 hours per year!"},
        {"txtAnnualLoad", "100", nullptr},
        {"txtAnnualLoad", "101", "Invalid input. Average annual load cannot exceed 100 percent!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DialogScript::Instance().Reset();
        if (c.message)
            DialogScript::Instance().AnswerMsgBox(vbOK);
        Box(page, c.box)->setText(QString::fromLatin1(c.text));
        Leave(Box(page, c.box));
        ASSERT_EQ(Boxes().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(Boxes().first().prompt, QString::fromLatin1(c.message));
        }
        EXPECT_EQ(Box(page, c.box)->text(), QString::fromLatin1(c.text));
    }
}

// The sheet stores the building type as list position plus one, so Hotel/Motel at position 4 is
// stored as 5. Some types leave a single occupancy to choose, and the test follows what happens to
// the choice as the list shrinks and grows again.
TEST_F(NewBoilerSheetsTest, SpaceHeatingOccupancyFollowsTheBuildingType)
{
    SetRow(QStringLiteral("Application = 3"), {});
    Page* page = Open(QStringLiteral("frmNewBoiler2c"));
    ASSERT_NE(page, nullptr);
    QComboBox* type = List(page, "cmbBuildingType");
    QComboBox* occupancy = List(page, "cmbOccupancySchedule");
    QLabel* hours = Label(page, "lblOccupiedHours");
    // A fresh row: nothing chosen but "No" setback; the stored single blank as the hours.
    EXPECT_EQ(type->currentIndex(), -1);
    EXPECT_EQ(List(page, "cmbBldgConstructionYear")->currentIndex(), -1);
    // The two entries are the fixture's two BoilerCorrectionFactor rows.
    EXPECT_EQ(List(page, "cmbBldgConstructionYear")->count(), 2);
    EXPECT_EQ(List(page, "cmbCity")->currentIndex(), -1);
    EXPECT_EQ(List(page, "cmbSetback")->currentText(), QStringLiteral("No"));
    EXPECT_EQ(occupancy->count(), 3);
    EXPECT_EQ(occupancy->currentIndex(), -1);
    EXPECT_EQ(hours->text(), QStringLiteral(" "));

    type->setCurrentIndex(4); // Hotel/Motel
    EXPECT_EQ(occupancy->count(), 1);
    EXPECT_EQ(occupancy->currentText(), QStringLiteral("High"));
    EXPECT_EQ(hours->text(), QStringLiteral("7 days/wk, 24 hrs/day"));
    Press(page, QStringLiteral("cmdSave"));
    // "High" is the one entry and sits at position 0, yet 3 is stored, so the value must not be
    // taken from the list position.
    EXPECT_EQ(Stored(QStringLiteral("OccupancySchedule"), QStringLiteral("BoilerDetail")), 3);
    EXPECT_EQ(Stored(QStringLiteral("BuildingType"), QStringLiteral("BoilerDetail")), 5);

    type->setCurrentIndex(5); // Hospitals
    // A "High" that was merely the single choice is not carried over to a type with three
    // schedules; the list falls back to "Low".
    type->setCurrentIndex(1); // Retail: the single "High" becomes "Low"
    EXPECT_EQ(occupancy->count(), 3);
    EXPECT_EQ(occupancy->currentText(), QStringLiteral("Low"));
    EXPECT_EQ(hours->text(), QStringLiteral("Mon-Sat, 9AM-6PM"));

    type->setCurrentIndex(0);
    // Here the user picks "High" from a full list, and that choice must survive a change to
    // another type with three schedules, with the hours text following the new type.
    occupancy->setCurrentIndex(2);
    type->setCurrentIndex(2); // Education: "High" stays
    EXPECT_EQ(occupancy->currentText(), QStringLiteral("High"));
    EXPECT_EQ(hours->text(), QStringLiteral("M-F 7AM-11PM, Sat 8AM-4PM"));
}

// The standard is worked out from the measure's own proposed boiler when the sheet opens, so the
// note is right before a key is pressed. Hot water at 250,000 is below 300,000, which gives AFUE
// and 80.
TEST_F(NewBoilerSheetsTest, Title24NoteFollowsThisMeasuresStandardFromTheStart)
{
    // A hot-water boiler of 250,000 Btu/h: AFUE, standard 80 %; a stored existing 78 % shows the note at once.
    SetRow(QStringLiteral("Application = 3, BoilerOutTypeP = 2, InputBtuP = 250000, BoilerEfficiencyE = 78"), {});
    SetRow(QStringLiteral("Application = 1"), {});
    for (const char* form : {"frmNewBoiler2a", "frmNewBoiler2c"}) {
        SCOPED_TRACE(form);
        Page* page = Open(QString::fromLatin1(form));
        ASSERT_NE(page, nullptr);
        QLineEdit* existing =
            Find<QLineEdit>(page, QLatin1String(form[13] == 'a' ? "txtEfficiency" : "txtEfficiencyExisting"));
        QLabel* note = Label(page, "lblCalifEff");
        EXPECT_EQ(Label(page, "lblEffType")->text(), QStringLiteral("AFUE"));
        EXPECT_EQ(note->text(), QStringLiteral("Savings will be based on Title 24 standards (80%)"));
        EXPECT_TRUE(note->isVisible());
        // The note must follow each change at once. 79.6 rounds to 80 and hides it, 78.5 shows it,
        // and an empty box hides it again. The edits are not saved, so the second sheet opens with
        // the stored 78.
        for (const auto& [text, shown] :
             {std::pair{"80", false}, {"79.6", false}, {"78.5", true}, {"", false}, {"78", true}}) {
            existing->setText(QString::fromLatin1(text));
            EXPECT_EQ(note->isVisible(), shown) << text;
        }
        UnloadAllForms();
        ProcessEvents();
    }
}

// The check runs when a box is left and names the box concerned in its message. The load message
// is worded differently here from the one on frmNewBoiler2b, so the two texts cannot share one
// constant.
TEST_F(NewBoilerSheetsTest, EfficiencyChecksOnLeavingTheBoxes)
{
    SetRow(QStringLiteral("Application = 1"), {});
    Page* page = Open(QStringLiteral("frmNewBoiler2a"));
    ASSERT_NE(page, nullptr);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Box(page, "txtPrEfficiency")->setText(QStringLiteral("100.5"));
    Leave(Box(page, "txtPrEfficiency"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().first().prompt,
              QStringLiteral("Invalid input! Enter proposed boiler efficiency as a percentage between 1 and 100."));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Box(page, "txtAnnualLoad")->setText(QStringLiteral("101"));
    Leave(Box(page, "txtAnnualLoad"));
    // The script is not reset between the two checks, so the count grows to 2 and the new message
    // is the last one.
    ASSERT_EQ(Boxes().size(), 2);
    EXPECT_EQ(Boxes().last().prompt, QStringLiteral("Invalid input! Average annual Load cannot exceed 100 percent!"));
}

// Uses the real pages from sheet 1 to the results, as a user would. GetMissingData shrinks by one
// sheet after each OK and is empty once both input sheets are saved.
TEST_F(NewBoilerSheetsTest, NewMeasureThroughItsSheetsLeavesNothingMissing)
{
    Page* page = Open(QStringLiteral("frmNewBoiler1"));
    ASSERT_NE(page, nullptr);
    FillSheet1(page);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_TRUE(Boxes().isEmpty());
    Page* second = FindLoadedForm(QStringLiteral("frmNewBoiler2a"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(GetMissingData(kMeasure, 5), QStringLiteral("frmNewBoiler2a,"));
    // Together with sheet 1 these are the inputs of the process case worked out in the results
    // tests: 38,400 therms of output at 78 % and 85 %, which gives 4,055 saved.
    Box(second, "txtEfficiency")->setText(QStringLiteral("78"));
    Box(second, "txtPrEfficiency")->setText(QStringLiteral("85"));
    Box(second, "txtAnnualLoad")->setText(QStringLiteral("60"));
    Box(second, "txtAnnualHours")->setText(QStringLiteral("4000"));
    Press(second, QStringLiteral("cmdOK"));
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(GetMissingData(kMeasure, 5), QString());
    Page* results = FindLoadedForm(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Label(results, "lblSaveInput")->text(), QStringLiteral("4,055"));
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 4055);
    // Steam at an input of 1,000,000 falls in the middle band, so the rating name stored with the
    // row is Thermal Efficiency, with a trailing blank.
    EXPECT_EQ(Value(QStringLiteral("SELECT EfficiencyType FROM BoilerDetail")).toString(),
              QStringLiteral("Thermal Efficiency "));

    // Back on sheet 1, switching to space heating swaps the second sheet in the list.
    Press(results, QStringLiteral("cmdCancel"));
    Press(FindLoadedForm(QStringLiteral("frmNewBoiler2a")), QStringLiteral("cmdCancel"));
    // Looked up again, since the two Cancel presses lead back through the sheets and the earlier
    // pointer need not be the page now loaded.
    page = FindLoadedForm(QStringLiteral("frmNewBoiler1"));
    ASSERT_NE(page, nullptr);
    List(page, "cmbApplication")->setCurrentIndex(2);
    Press(page, QStringLiteral("cmdSave"));
    // Sheet 1 is complete and frmNewBoiler2a no longer applies; the new application needs
    // frmNewBoiler2c, whose own fields are still empty.
    EXPECT_EQ(GetMissingData(kMeasure, 5), QStringLiteral("frmNewBoiler2c,"));
}

} // namespace

namespace {

TEST_F(NewBoilerSheetsTest, EverySheetSavesWhatItShowsThroughSaveData)
{
    // Main Page's save question answered Yes calls SaveData by name on the page.
    struct Case {
        const char* form;
        int application;
        const char* box;
        const char* column;
    };
    for (const Case& c : {Case{"frmNewBoiler1", 1, "txtExInput", "InputBtuE"},
                          Case{"frmNewBoiler2a", 1, "txtAnnualHours", "AnnualOperatingHours"},
                          Case{"frmNewBoiler2b", 2, "txtAnnualHours", "AnnualOperatingHours"},
                          Case{"frmNewBoiler2c", 3, "txtBuildingSize", "BuildingSize"}}) {
        SCOPED_TRACE(c.form);
        // Sets the application the sheet belongs to and clears the three columns, so 4321 can be
        // there afterwards only if SaveData wrote it.
        Exec(QStringLiteral("UPDATE BoilerDetail SET Application = ?, InputBtuE = 0, AnnualOperatingHours = 0, "
                            "BuildingSize = 0"),
             {c.application});
        Page* page = Open(QString::fromLatin1(c.form));
        ASSERT_NE(page, nullptr);
        // 4321 is accepted by each of the four boxes, including the hours, which may not exceed
        // 8,760.
        Box(page, c.box)->setText(QStringLiteral("4321"));
        EXPECT_TRUE(DataChanged);
        page->SaveData();
        EXPECT_EQ(Stored(QLatin1String(c.column), QStringLiteral("BoilerDetail")), 4321);
        UnloadAllForms();
        ProcessEvents();
        // Cleared by hand, so that in the next case a true flag has to come from that sheet's own
        // edit.
        DataChanged = false;
    }
}

} // namespace
