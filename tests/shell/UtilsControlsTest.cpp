/*
 * Checks helper functions of the shell against worked values: code and text lookups, unit
 * conversions, prompt tokens, key filters, record scaling, control state and the filling of combo
 * boxes. Many cases sit in small tables that one loop runs through, with the input added to the
 * failure message. The plain tests set up no database, while the FillerTest ones first open a
 * temporary program folder and then run the fillers on its tables through WorkingConnection.
 * ProgramYear and ProjectType are globals that outlive a test, so a test that sets them has to put
 * them back for the ones after it.
 */
#include "shell/Utils.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include "TempProgramFolder.h"
#include "VornEngineRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CodeTextTest, NamesAndCodes)
{
    EXPECT_EQ(SubmittalLevelName(1), QString());
    EXPECT_EQ(SubmittalLevelName(3), QStringLiteral("Installation"));
    // Months count from 0, so 12 is the first value past December, while 0 is already no weekday
    // for WeekdayName.
    EXPECT_EQ(MonthName(0), QStringLiteral("January"));
    EXPECT_EQ(MonthName(12), QStringLiteral("Invalid"));
    EXPECT_EQ(WeekdayName(0), QStringLiteral("Invalid"));
    EXPECT_EQ(GetCalcMethodName(4), QString());
    // An empty name still yields a usable code, 3. The line after it goes from code to name and
    // back, which fails if the two tables drift apart.
    EXPECT_EQ(GetCalcMethodCode(""), 3);
    EXPECT_EQ(GetCalcMethodCode(GetCalcMethodName(1)), 1);
    EXPECT_EQ(GetApproachName(3), QStringLiteral("Unknown"));
    EXPECT_EQ(GetApproachCode("Measured"), 2);
    // The comparison respects case: "Measured" gives 2, and the same word in lower case falls
    // through to 0, the result for a name that is not found.
    EXPECT_EQ(GetApproachCode("measured"), 0);
    EXPECT_EQ(CoolingLabelForYear(2001), QStringLiteral("HVAC"));
    // The doubled ampersand is Qt's way to write a literal one in button and menu texts, where a
    // single one marks the shortcut letter.
    EXPECT_EQ(CoolingLabelForYear(2003), QStringLiteral("AC&&R"));
    EXPECT_EQ(EconomizerCodeToEngine(3), 0);
    EXPECT_EQ(EconomizerCodeToEngine(2), 2);
    // The limit belongs to the upper class: 299999 is still AFUE, 300000 is already Thermal.
    EXPECT_EQ(BoilerEfficiencyRating(299999), QStringLiteral("AFUE"));
    EXPECT_EQ(BoilerEfficiencyRating(300000), QStringLiteral("Thermal"));
    // Below the limit the second argument decides between 75 and 80; at 300000 the argument that
    // gave 75 gives 80.
    EXPECT_EQ(BoilerMinEfficiency(299999, 1), 75);
    EXPECT_EQ(BoilerMinEfficiency(299999, 2), 80);
    EXPECT_EQ(BoilerMinEfficiency(300000, 1), 80);
    EXPECT_TRUE(HasInvalidFileChars("Plant A/B"));
    EXPECT_TRUE(HasInvalidFileChars("a\"b"));
    EXPECT_FALSE(HasInvalidFileChars("O'Neil Plaza - 2003"));
    // Slashes, the colon, the quotes, the question mark and the line feed each become one
    // underscore, so the length stays at 13. Dots and blanks are kept, as is the apostrophe in the
    // next case.
    EXPECT_EQ(SafeFileName("../A/B: \"C\"?\n"), QStringLiteral(".._A_B_ _C___"));
    EXPECT_EQ(SafeFileName("O'Neil Plaza"), QStringLiteral("O'Neil Plaza"));
}

TEST(CodeTextTest, SheetCounts)
{
    // The position in this array is the measure type, so it needs exactly one entry for each type
    // from 0 to 12. A new type needs a new entry, a higher loop bound and a new upper value in the
    // out-of-range check below.
    const int expected[] = {3, 4, 4, 5, 3, 4, 3, 5, 4, 3, 3, 3, 2};
    for (int type = 0; type <= 12; ++type)
        EXPECT_EQ(SheetCountForMeasureType(type, 99), expected[type]) << type;
    // The types just below and just above the range give 0 sheets rather than reading outside a
    // table.
    EXPECT_EQ(SheetCountForMeasureType(-1), 0);
    EXPECT_EQ(SheetCountForMeasureType(13), 0);
}

TEST(CodeTextTest, ProjectTypeTextsByYear)
{
    struct Case {
        qint16 year;
        qint32 type;
        const char* text;
        bool valid;
    };
    // The same type reads differently by year: words in 2001 and 2002, the size limits in 2003.
    // Types 0 and 3 lie on either side of the valid 1 and 2.
    const Case cases[] = {
        {2001, 1, "Small Customer", true},
        {2002, 2, "Large Customer", true},
        {2003, 1, "<500 kW or 250,000 therms/year", true},
        {2003, 2, ">=500 kW or 250,000 therms/year", true},
        {2003, 0, "Unknown", false},
        {2002, 3, "Unknown", false},
    };
    for (const Case& c : cases) {
        ProgramYear = c.year;
        ProjectType = c.type;
        EXPECT_EQ(GetProjectTypeText(), QString::fromLatin1(c.text)) << c.year << " " << c.type;
        EXPECT_EQ(GetProjectTypeText2(), GetProjectTypeText());
        // Without an argument the check reads the global ProjectType that was set above.
        EXPECT_EQ(IsValidProjectType(), c.valid);
    }
    // With the global at the invalid 0, a true result for 2 can only come from the argument.
    ProjectType = 0;
    EXPECT_TRUE(IsValidProjectType(2));
    EXPECT_FALSE(IsValidProjectType(3));
    // The last case left the year at 2002. ProjectType is already 0 from the step above, so both
    // globals end at 0.
    ProgramYear = 0;
}

TEST(ConversionTest, WorkedValues)
{
    struct Hours {
        double hours;
        const char* text;
    };
    // 0.99 hours are 59.4 minutes and show as 0:59, without a carry into the hour; a negative time
    // shows as 0:00.
    for (const Hours& h :
         {Hours{7.5, "7:30"}, Hours{0.99, "0:59"}, Hours{-1, "0:00"}, Hours{0, "0:00"}, Hours{12.25, "12:15"}})
        EXPECT_EQ(FormatHoursMinutes(h.hours), QString::fromLatin1(h.text)) << h.hours;

    // COP from each unit, tolerance 1e-12.
    EXPECT_NEAR(EfficiencyToCOP(10, 2), 10 / 3.413, 1e-12);
    // The second argument is the unit of the first. Unit 3 takes nine tenths before dividing, 13 *
    // 0.9 / 3.413 = 3.43, and unit 4 is a reciprocal, 12 / (0.8 * 3.413) = 4.39, where a smaller
    // input means a better COP.
    EXPECT_NEAR(EfficiencyToCOP(13, 3), 13 * 0.9 / 3.413, 1e-12);
    EXPECT_NEAR(EfficiencyToCOP(0.8, 4), 12 / (0.8 * 3.413), 1e-12);
    EXPECT_DOUBLE_EQ(EfficiencyToCOP(3.2, 1), 3.2);
    // Zero in the reciprocal unit would divide by zero, so 0 comes back instead. The unknown unit
    // 5 on the next line gives 0 as well.
    EXPECT_DOUBLE_EQ(EfficiencyToCOP(0, 4), 0.0);
    EXPECT_DOUBLE_EQ(EfficiencyToCOP(3.2, 5), 0.0);

    struct Speed {
        float rpm;
        float sync;
    };
    // The result is the lowest step not under the given speed: 900 stays 900 and 901 goes up to
    // 1200. Past the top step it stays at 3600, and a speed of 0 gets the lowest step.
    for (const Speed& s :
         {Speed{1750, 1800}, Speed{900, 900}, Speed{901, 1200}, Speed{1200, 1200}, Speed{3700, 3600}, Speed{0, 900}})
        EXPECT_EQ(SynchronousSpeed(s.rpm), s.sync) << s.rpm;
}

TEST(ConversionTest, PromptTokens)
{
    struct Case {
        const char* text;
        qint16 index;
        const char* expected;
    };
    // INDEX shows the index plus one and INDEX1 the index minus one, so index 2 turns the mixed
    // text into 3/1/3, with the repeated token replaced both times. Weekdays wrap round, 7 being
    // Monday again, but month 12 does not and reads Invalid. Tokens in lower case are left as they
    // are.
    const Case cases[] = {
        {"Motor <INDEX>", 0, "Motor 1"},
        {"Motor <INDEX>", 1, "Motor 2"},
        {"Row <INDEX1>", 0, "Row -1"},
        {"Row <INDEX1>", 1, "Row 0"},
        {"<WEEKDAY> on", 0, "Monday on"},
        {"<WEEKDAY> on", 5, "Saturday on"},
        {"<WEEKDAY> on", 6, "Sunday on"},
        {"<WEEKDAY> on", 7, "Monday on"},
        {"<Existing|Proposed> motor", 0, "Existing motor"},
        {"<Existing|Proposed> motor", 3, "Proposed motor"},
        {"Hours in <MONTH>", 11, "Hours in December"},
        {"Hours in <MONTH>", 12, "Hours in Invalid"},
        {"Time at <OP_OPT>", 0, "Time at 15%"},
        {"Time at <OP_OPT>", 1, "Time at 20%"},
        {"<INDEX>/<INDEX1>/<INDEX>", 2, "3/1/3"},
        {"No tokens <index>", 4, "No tokens <index>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandPromptTokens(QString::fromLatin1(c.text), c.index), QString::fromLatin1(c.expected))
            << c.text << " " << c.index;
}

TEST(KeyFilterTest, IntegerAndDecimalBoxes)
{
    struct Case {
        const char* text;
        char key;
        bool integerPasses;
        bool decimalPasses;
    };
    // The filters judge the text as it would be after the key. A point needs a digit before it,
    // and a digit is refused after "abc" because the whole would still be no number.
    const Case cases[] = {
        {"", '5', true, true},           {"214748364", '7', true, true}, // 2,147,483,647 still fits
        {"214748364", '8', false, true},                                 // one more does not
        {"", '.', false, false},         {"3", '.', false, true},        {"", '-', false, false},
        {"12", 'a', false, false},       {"abc", '1', false, false},     {"3", '\t', false, false},
        {"3", '\b', true, true}, // Backspace always passes
        {"", '\b', true, true},
    };
    for (const Case& c : cases) {
        qint16 key = static_cast<qint16>(c.key);
        IntegerKeyFilter(QString::fromLatin1(c.text), key);
        // A filter refuses a key by setting it to 0 through the reference; an unchanged key
        // passes.
        EXPECT_EQ(key != 0, c.integerPasses) << "integer '" << c.text << "' + " << int(c.key);
        // The first filter may have cleared the key, so it is set again before the second one sees
        // it.
        key = static_cast<qint16>(c.key);
        DecimalKeyFilter(QString::fromLatin1(c.text), key);
        EXPECT_EQ(key != 0, c.decimalPasses) << "decimal '" << c.text << "' + " << int(c.key);
    }
}

TEST(RecordTest, ScaleBuildingModelToFourTimesTheArea)
{
    BLDG_MODEL b{};
    b.dSqFt = 10000;
    b.dRoofArea = 5000;
    b.dRoofRVal = 19;
    b.dFloorArea = 5000;
    b.dNumPeople = 40;
    b.dLightLoadOcc = 13000;
    b.dPlugLoadOcc = 8000;
    b.dLightLoadUnocc = 1300;
    b.dPlugLoadUnocc = 2400;
    // These initialisers go by position: area and R-value for north, south, east and west, then
    // the height. A reordered field in the structure would shift the values without a compile
    // error.
    WALL_MODEL w{800, 11, 700, 11, 600, 11, 500, 11, 24};
    WINDOW_MODEL win{100, 0.8, 0.7, 200, 0.8, 0.7, 300, 0.8, 0.7, 400, 0.8, 0.7, 50, STRANSLUCENT};
    DOOR_MODEL d{20, 2.5, 21, 2.5, 22, 2.5, 23, 2.5};
    BLDG_HVAC_MODEL h{};
    h.dHVACEff = 2.9;
    h.dOccVent = 600;
    h.dUnoccVent = 100;
    h.dHeatCap = 250000;
    // 40000 over 10000 makes the area ratio 4. Floor, roof, skylight, people, loads and
    // ventilation grow by 4. Walls, windows and doors grow by 2, its square root, because the
    // sides of a building with four times the floor are twice as long at the same height.
    ScaleBuildingModel(40000, b, w, win, d, h);

    const double four[] = {b.dSqFt,           b.dRoofArea,    b.dFloorArea,      b.dNumPeople,
                           b.dLightLoadOcc,   b.dPlugLoadOcc, b.dLightLoadUnocc, b.dPlugLoadUnocc,
                           win.dSkylightArea, h.dOccVent,     h.dUnoccVent};
    // The order must match the array above entry by entry, since the loop pairs them by index.
    const double before4[] = {10000, 5000, 5000, 40, 13000, 8000, 1300, 2400, 50, 600, 100};
    for (size_t i = 0; i < std::size(four); ++i)
        EXPECT_NEAR(four[i], 4 * before4[i], 1e-9) << i;
    const double two[] = {w.dNArea,   w.dSArea,   w.dEArea, w.dWArea, win.dNArea, win.dSArea,
                          win.dEArea, win.dWArea, d.dNArea, d.dSArea, d.dEArea,   d.dWArea};
    const double before2[] = {800, 700, 600, 500, 100, 200, 300, 400, 20, 21, 22, 23};
    for (size_t i = 0; i < std::size(two); ++i)
        EXPECT_NEAR(two[i], 2 * before2[i], 1e-9) << i;
    // Unchanged: R- and U-values, shading, height, efficiencies, capacities.
    EXPECT_EQ(b.dRoofRVal, 19);
    EXPECT_EQ(w.dNRVal, 11);
    EXPECT_EQ(w.dHeight, 24);
    EXPECT_EQ(win.dNUVal, 0.8);
    EXPECT_EQ(win.iSkylightType, STRANSLUCENT);
    EXPECT_EQ(h.dHVACEff, 2.9);
    EXPECT_EQ(h.dHeatCap, 250000);

    // A model without floor area: every scaled field becomes 0.
    BLDG_MODEL empty{};
    empty.dRoofArea = 100;
    // The other records still hold the results of the first call, 1600 for the north wall and 2400
    // for the occupied ventilation, so the zeros below come from this call.
    ScaleBuildingModel(40000, empty, w, win, d, h);
    EXPECT_EQ(empty.dRoofArea, 0);
    EXPECT_EQ(w.dNArea, 0);
    EXPECT_EQ(h.dOccVent, 0);

    const CALC_RESULTS zero = ClearSavingsRecord();
    EXPECT_EQ(zero.dBaselineKW, 0);
    EXPECT_EQ(zero.dProposedHourFL, 0);
}

TEST(ControlTest, EmptyControlsAndSelection)
{
    QWidget form;
    auto* combo = new QComboBox(&form);
    combo->addItems({"A", "b", "B"});
    // "b" stands before "B" in the list, so index 2 shows that the match respects case. A text
    // that is not found clears the selection, and a combo box without one counts as empty.
    SelectComboItemByText(combo, "B");
    EXPECT_EQ(combo->currentIndex(), 2);
    SelectComboItemByText(combo, "c");
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(IsControlEmpty(combo));

    auto* check = new QCheckBox(&form);
    auto* option = new QRadioButton(&form);
    auto* text = new QLineEdit(QStringLiteral("   "), &form);
    auto* masked = new QLineEdit(&form);
    // With an input mask, text() still returns the mask's brackets and dash when nothing was
    // typed, so the box does not count as empty.
    masked->setInputMask(QStringLiteral("(999) 999-9999;_"));
    auto* memo = new QTextEdit(&form);
    auto* label = new QLabel(&form);
    EXPECT_TRUE(IsControlEmpty(check));
    EXPECT_TRUE(IsControlEmpty(option));
    EXPECT_TRUE(IsControlEmpty(text));
    EXPECT_TRUE(IsControlEmpty(memo));
    EXPECT_FALSE(IsControlEmpty(masked));
    EXPECT_FALSE(IsControlEmpty(label));
    check->setChecked(true);
    text->setText(QStringLiteral(" x "));
    EXPECT_FALSE(IsControlEmpty(check));
    EXPECT_FALSE(IsControlEmpty(text));

    SelectAllText(text);
    EXPECT_EQ(text->selectedText(), QStringLiteral(" x "));
    SetTextBoxEnabled(text, false);
    EXPECT_FALSE(text->isEnabled());
    // The grey is set in the palette by the call itself and has to be set back to white on
    // enabling.
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(128, 128, 128));
    SetTextBoxEnabled(text, true);
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(255, 255, 255));
}

TEST(ControlTest, ArraysAndButtonStates)
{
    QWidget form;
    for (int i = 0; i < 3; ++i) {
        auto* hours = new QLineEdit(&form);
        hours->setObjectName(QStringLiteral("txtHours"));
        // The shared object name together with an "index" property is what makes these three boxes
        // an array; the single txtName below has neither.
        hours->setProperty("index", i);
    }
    auto* name = new QLineEdit(&form);
    name->setObjectName(QStringLiteral("txtName"));
    EXPECT_TRUE(IsControlArray(&form, "txtHours"));
    EXPECT_FALSE(IsControlArray(&form, "txtName"));

    auto* ok = new QPushButton(&form);
    auto* combo = new QComboBox(&form);
    auto* picture = new QLabel(&form);
    picture->setObjectName(QStringLiteral("picNewProject"));
    // Buttons and combo boxes are switched off, while text boxes and pictures keep their state.
    // Pictures have their own call below.
    EnableFormButtons(&form, false);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(picture->isEnabled());
    EnablePictureButtons(&form, false);
    EXPECT_FALSE(picture->isEnabled());
    EXPECT_TRUE(name->isEnabled());
    // A null form must be accepted; the test passes if this returns.
    EnableFormButtons(nullptr, true);
}

// Gives each test its own temporary program folder with the databases open and the year at 2003.
// The folder is a member, so it lasts until the test is over.
class FillerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2003);
    }
    static QStringList Items(const QComboBox& combo)
    {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    }
    TempProgramFolder m_folder;
};

TEST_F(FillerTest, ListsFromReferenceTables)
{
    QComboBox combo;
    // This entry must be gone after the first fill, or the count would be 52. The same combo box
    // is used for every list below, so each filler has to clear it.
    combo.addItem(QStringLiteral("left over"));
    FillStatesCombo(&combo);
    const QStringList states = Items(combo);
    EXPECT_EQ(states.size(), 51); // the fifty states and DC, in the table's order
    EXPECT_EQ(states.value(0), QStringLiteral("AL"));
    EXPECT_TRUE(states.contains(QStringLiteral("CA")));
    EXPECT_TRUE(states.contains(QStringLiteral("DC")));

    FillWeatherZoneCombo(&combo);
    EXPECT_EQ(combo.count(), 16);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Arcata"));

    // Library buildings only, then the entry for a new custom building.
    FillBuildingTypeCombo(&combo);
    ASSERT_EQ(combo.count(), 18);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Small Office"));
    EXPECT_EQ(combo.itemText(17), QStringLiteral("New Building (Custom)"));
    // A stored building with ID 18 takes the place of the entry for a new one and shows its own
    // name, marked as custom.
    WorkingConnection->Execute("INSERT INTO BuildingDef (ID, Name, BldgType) VALUES (18, 'My Plant', 18)");
    FillBuildingTypeCombo(&combo);
    EXPECT_EQ(combo.itemText(17), QStringLiteral("My Plant (Custom)"));

    // The listed types are whole numbers: type 1 does not match a list
    // holding 11 or 12 only, nor type 2 one holding 12; a Null never matches.
    WorkingConnection->Execute("UPDATE BuildingTypeCS SET MeasureType='11' WHERE ID=5");
    WorkingConnection->Execute("UPDATE BuildingTypeCS SET MeasureType=NULL WHERE ID=4");
    WorkingConnection->Execute("UPDATE BuildingTypeCS SET MeasureType='12' WHERE ID=3");
    FillBuildingTypeCSCombo(&combo, 1);
    EXPECT_EQ(Items(combo), (QStringList{"Office", "Retail", "Hotel"}));
    FillBuildingTypeCSCombo(&combo, 2);
    EXPECT_EQ(Items(combo), (QStringList{"Office", "Retail", "Hotel"}));
    FillBuildingTypeCSCombo(&combo, 12);
    EXPECT_EQ(Items(combo), QStringList{"School"});
    // Warehouse is the row given '11' above and School the one given '12'. Hotel turns up for 1, 2
    // and 11 but not for 12.
    FillBuildingTypeCSCombo(&combo, 11);
    EXPECT_EQ(Items(combo), (QStringList{"Warehouse", "Hotel"}));

    // The calculator's lists, on rows of this test's own.
    WorkingConnection->Execute("DELETE FROM LightingTableCS");
    // The rows go in with ID 2 first, so the expected order shows that the filler sorts.
    WorkingConnection->Execute("INSERT INTO LightingTableCS (ID, Description, EquipmentCode, kWPerFixture) VALUES "
                               "(2, 'T8 two-lamp', 'L2', 0.059), (1, 'T12 two-lamp', 'L1', 0.094)");
    FillLightingTableCSCombo(&combo);
    EXPECT_EQ(Items(combo), (QStringList{"T12 two-lamp", "T8 two-lamp"}));
    FillCoolSystemTypeCombo(&combo);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Packaged DX Unit"));

    WorkingConnection->Execute("DELETE FROM HVACDescriptionCS");
    WorkingConnection->Execute(
        "INSERT INTO HVACDescriptionCS (ID, Description, EquipmentCode, A, B, C, D, E, F) VALUES "
        "(1, 'Small unit', 'H1', 1, 1, 1, 1, 0, 1), (2, 'Large unit', 'H2', 1, 1, 1, 0, 0, 1)");
    // Columns count from 0 for "A", so 4 is "D", which is 0 for the large unit and leaves it out.
    FillComboFromFlagColumn("HVACDescriptionCS", &combo, 4); // column "D"
    EXPECT_EQ(Items(combo), QStringList{"Small unit"});
    FillComboFromFlagColumn("HVACDescriptionCS", &combo, 20); // no column "T": empty, no error
    EXPECT_EQ(combo.count(), 0);

    FillComboFromQuery(&combo, "Name", "MeasureType", "WHERE ID IN (1, 11) ORDER BY ID");
    EXPECT_EQ(Items(combo), (QStringList{"Lighting Retrofit", "Lighting Controls"}));
    // An unknown column gives an empty list instead of an error that reaches the caller.
    FillComboFromQuery(&combo, "Nothing", "MeasureType", "");
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(FillerTest, DriveFreeSpaceOfTheChosenFolder)
{
    // The file need not exist, since its folder is what counts; a missing folder gives 0.
    EXPECT_GT(GetDriveFreeKB(m_folder.File("not yet written.mdb")), 0.0);
    EXPECT_EQ(GetDriveFreeKB("/no/such/folder/file.mdb"), 0.0);
}

} // namespace
