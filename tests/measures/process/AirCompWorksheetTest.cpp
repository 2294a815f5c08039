// The compressed-air worksheet, the compressor-library baseline, the
// results figures and the record's load and save.
#include "data/GlobalVars.h"
#include "measures/process/modAirCompWrkSht.h"

#include "TempProgramFolder.h"

#include <QComboBox>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills months 1 to 12 with equal shares of the annual figure, so 8760 becomes 730 hours a month.
// Slot 0 is left alone because the months are counted from 1.
void SpreadHours(AirCompRecord& r, float annual)
{
    for (int m = 1; m <= 12; ++m)
        r.MonthlyHours[m] = annual / 12.0f;
}

// The worked record: 500 ACFM at 100 bhp rated at 125 psig, control 4, a
// 95 % motor, run 8760 hours.
AirCompRecord WorkedRecord(float opPressure)
{
    AirCompRecord r;
    r.NumUnits = 1;
    r.CompAirFlow = 500;
    r.CompBHP = 100;
    r.CompPressure = 125;
    r.CompControl = 4;
    r.MotorNomEff = 95;
    r.OpPressure = opPressure;
    SpreadHours(r, 8760);
    return r;
}

// One row of the table test below. Each row starts from the worked record at 110 psig, applies
// change to it and compares one column with want. The epact value is a motor efficiency in percent
// that is passed on for baseline rows alone; proposed rows carry a 0 there that is not used.
struct ColumnCase {
    const char* name;
    bool baseline;
    std::function<void(AirCompRecord&)> change;
    float epact;
    AirWorksheetColumn want;
};

// Compares a column field by field, with the case name added to any failure message. The annual
// kWh gets a wider tolerance because hours magnify the rounding of the expected figures: 59.64 kW
// over 8760 hours is 522,446 kWh, while the table expects 522,439.
void ExpectColumn(const AirWorksheetColumn& got, const AirWorksheetColumn& want, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_NEAR(got.FullLoadBhp100, want.FullLoadBhp100, 0.01);
    EXPECT_NEAR(got.CorrectedBhp100, want.CorrectedBhp100, 0.01);
    EXPECT_NEAR(got.ThreeQuarterBhp100, want.ThreeQuarterBhp100, 0.01);
    EXPECT_NEAR(got.ThreeQuarterFlow, want.ThreeQuarterFlow, 0.01);
    EXPECT_NEAR(got.MotorAvgKW, want.MotorAvgKW, 0.01);
    EXPECT_NEAR(got.UnitAnnualKWh, want.UnitAnnualKWh, 60.0);
}

} // namespace

TEST(AirWorksheet, ColumnsOfTheWorkedFigures)
{
    // The baseline at 100 psig runs 24 bhp per 100 cfm x 0.923 = 22.152, then 375 x 22.152 / 100 x
    // 0.746 / 0.945 = 65.58 kW and x 8760 = 574,454 kWh. The proposed column starts from 100 bhp /
    // 500 ACFM x 100 = 20 and corrects it from the rated 125 psig down to 18.66 at 110 psig. Then
    // 18.66 x 0.814 = 15.19, and 500 x 15.19 / 100 x 0.746 / 0.95 = 59.64 kW. A missing input
    // zeroes the figures that depend on it and leaves the earlier ones standing.
    const ColumnCase cases[] = {
        {"baseline at 100 psig",
         true,
         [](AirCompRecord& r) { r.OpPressure = 100; },
         94.5f,
         {24, 24, 22.152f, 375, 65.58f, 574454}},
        {"baseline at 110 psig",
         true,
         [](AirCompRecord& r) { r.OpPressure = 110; },
         94.5f,
         {24, 25.30f, 23.35f, 375, 69.13f, 605568}},
        {"baseline ignores control, bhp, rating and nominal efficiency",
         true,
         [](AirCompRecord& r) {
             // Only the operating pressure matches the first case. The other four values would
             // shift the result if the baseline read them, so the expected column is the same as
             // in that case.
             r.OpPressure = 100;
             r.CompControl = 3;
             r.CompBHP = 7;
             r.CompPressure = 90;
             r.MotorNomEff = 0;
         },
         94.5f,
         {24, 24, 22.152f, 375, 65.58f, 574454}},
        {"baseline without an EPACT row",
         true,
         [](AirCompRecord& r) { r.OpPressure = 100; },
         -1.0f,
         {24, 24, 22.152f, 375, 0, 0}},
        {"baseline at no operating pressure",
         true,
         [](AirCompRecord& r) { r.OpPressure = 0; },
         94.5f,
         {24, 0, 0, 375, 0, 0}},
        {"proposed at 110 psig", false, [](AirCompRecord&) {}, 0, {20, 18.66f, 15.19f, 500, 59.64f, 522439}},
        {"proposed at its rated pressure",
         false,
         [](AirCompRecord& r) { r.OpPressure = 125; },
         0,
         {20, 20, 16.28f, 500, 63.92f, 559950}},
        {"proposed without a rated pressure",
         false,
         [](AirCompRecord& r) { r.CompPressure = 0; },
         0,
         {20, 0, 0, 500, 0, 0}},
        {"proposed at no operating pressure",
         false,
         [](AirCompRecord& r) { r.OpPressure = 0; },
         0,
         {20, 0, 0, 500, 0, 0}},
        {"proposed without flow", false, [](AirCompRecord& r) { r.CompAirFlow = 0; }, 0, {0, 0, 0, 0, 0, 0}},
        {"proposed without nominal efficiency",
         false,
         [](AirCompRecord& r) { r.MotorNomEff = 0; },
         0,
         {20, 18.66f, 15.19f, 500, 0, 0}},
        {"proposed with an unknown control",
         false,
         [](AirCompRecord& r) { r.CompControl = 9; },
         0,
         {20, 18.66f, 0, 500, 0, 0}},
        {"proposed without hours",
         false,
         [](AirCompRecord& r) { SpreadHours(r, 0); },
         0,
         {20, 18.66f, 15.19f, 500, 59.64f, 0}},
    };
    for (const ColumnCase& c : cases) {
        // A fresh record for each case keeps one case's change from leaking into the next.
        AirCompRecord r = WorkedRecord(110);
        c.change(r);
        AirWorksheetColumn got;
        if (c.baseline)
            CalcBaselineAirWorksheet(r, c.epact, got);
        else
            CalcProposedAirWorksheet(r, got);
        ExpectColumn(got, c.want, c.name);
    }
}

// Runs both columns for control 1 and again for control 3 on the same record. The proposed figures
// must shrink by the ratio of the two load factors, about 0.882, while the baseline must not move
// at all.
TEST(AirWorksheet, ControlScalesOnlyTheProposedColumn)
{
    AirCompRecord r = WorkedRecord(110);
    r.CompControl = 1;
    AirWorksheetColumn base1, prop1, base3, prop3;
    CalcBaselineAirWorksheet(r, 94.5f, base1);
    CalcProposedAirWorksheet(r, prop1);
    r.CompControl = 3;
    CalcBaselineAirWorksheet(r, 94.5f, base3);
    CalcProposedAirWorksheet(r, prop3);
    // The load factor of control 3 over that of control 1. It enters the proposed column as a
    // plain multiplier, so bhp, kW and kWh all scale by it.
    const double scale = 0.814 / 0.923;
    EXPECT_NEAR(prop3.ThreeQuarterBhp100, double(prop1.ThreeQuarterBhp100) * scale, 1e-4);
    EXPECT_NEAR(prop3.MotorAvgKW, double(prop1.MotorAvgKW) * scale, 1e-3);
    EXPECT_NEAR(prop3.UnitAnnualKWh, double(prop1.UnitAnnualKWh) * scale, 1.0);
    // Exact equality is intended here: the control plays no part in the baseline, so both runs do
    // identical arithmetic.
    EXPECT_EQ(base3.MotorAvgKW, base1.MotorAvgKW);
    EXPECT_EQ(base3.UnitAnnualKWh, base1.UnitAnnualKWh);
}

TEST(AirWorksheet, ControlFactorsAndMonths)
{
    // Controls 1 and 2 share one factor and 3 and 4 the other. A control outside the list, such as
    // 0, gives 0, which is how an unknown control zeroes the proposed bhp, kW and kWh.
    EXPECT_FLOAT_EQ(GetThreeQuarterLoadFactor(1), 0.923f);
    EXPECT_FLOAT_EQ(GetThreeQuarterLoadFactor(2), 0.923f);
    EXPECT_FLOAT_EQ(GetThreeQuarterLoadFactor(3), 0.814f);
    EXPECT_FLOAT_EQ(GetThreeQuarterLoadFactor(4), 0.814f);
    EXPECT_FLOAT_EQ(GetThreeQuarterLoadFactor(0), 0.0f);
    AirCompRecord r;
    // Day counts of a 365-day year; times 24 they add up to 8760 hours. The 999 put in slot 0
    // below would show in the sum if the months were counted from 0.
    const float days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        r.MonthlyHours[m] = days[m - 1] * 24;
    r.MonthlyHours[0] = 999; // not a month
    EXPECT_FLOAT_EQ(SumMonthlyHours(r.MonthlyHours), 8760.0f);
}

TEST(AirWorksheet, ControlMethodList)
{
    QComboBox combo;
    // The last argument is a list position, counted from 0: position 2 is the third method, which
    // the record stores as control 3. A position of -1 leaves nothing selected.
    FillControlMethodList(&combo, 0, 2);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Inlet modulation without unloading"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Variable displacement with unloading"));
    FillControlMethodList(&combo, 1, -1);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentIndex(), -1);
    // This list holds a single method, so the requested position 2 does not exist and the one
    // entry is selected instead. The argument -1 below also ends on that entry.
    FillControlMethodList(&combo, 3, 2);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Load/Unload"));
    FillControlMethodList(&combo, -1, 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Load/Unload"));
}

// ---------------------------------------------------------------- library baseline

TEST(AirLibraryBaseline, NearestRatedPressure)
{
    // Rated pressure and specific power of three library rows. At 125 psig the row fits exactly:
    // 500 ACFM x 22 / 100 x 0.923 = 101.53 kW. The 0.923 applies although the worked record has
    // control 4. Between rows, the nearer row is taken and its power corrected to the operating
    // pressure: 110 uses the 100 psig row and 115 the 125 psig row. At 112.5, halfway, the higher
    // row is used. Pressures outside 100 to 150 find nothing and give 0.
    const std::vector<CompressorLibRow> rows{{100, 20}, {125, 22}, {150, 24}};
    struct Case {
        float op;
        bool found;
        double kW;
    } cases[] = {
        {125, true, 101.53}, {110, true, 97.30}, {112.5f, true, 95.90}, {115, true, 97.06},
        {100, true, 92.30},  {90, false, 0},     {160, false, 0},       {0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        AirCompRecord r = WorkedRecord(c.op);
        const AirLibraryBaseline b = CalcLibraryBaseline(r, rows);
        EXPECT_EQ(b.Found, c.found);
        EXPECT_NEAR(b.KW, c.kW, 0.01);
        // The kWh tolerance is the kW tolerance carried over the 8760 hours.
        EXPECT_NEAR(b.KWh, c.kW * 8760, 0.01 * 8760);
    }
    const AirLibraryBaseline at125 = CalcLibraryBaseline(WorkedRecord(125), rows);
    EXPECT_NEAR(at125.KWh, 889402.8, 0.5);

    // The result covers the whole measure, not one unit, so two units double it.
    AirCompRecord two = WorkedRecord(125);
    two.NumUnits = 2;
    EXPECT_NEAR(CalcLibraryBaseline(two, rows).KW, 2 * 101.53, 0.01);
}

TEST(AirLibraryBaseline, UnusableRows)
{
    // Starts as true so that the first check proves the call itself clears the flag. By the last
    // case it is false, so the call must also set it.
    bool found = true;
    // A zero power on one side.
    EXPECT_EQ(CompressorLibSpecificPower({{100, 0}, {125, 22}}, 110, found), 0.0);
    EXPECT_FALSE(found);
    // The nearer row is rated at 0 psig: no correction can be made.
    EXPECT_EQ(CompressorLibSpecificPower({{0, 20}, {100, 22}}, 10, found), 0.0);
    EXPECT_FALSE(found);
    // No rows at all.
    EXPECT_EQ(CompressorLibSpecificPower({}, 110, found), 0.0);
    EXPECT_FALSE(found);
    // Of rows with equal pressures the later one wins.
    EXPECT_EQ(CompressorLibSpecificPower({{125, 21}, {125, 22}}, 125, found), 22.0);
    EXPECT_TRUE(found);
}

TEST(AirLibraryBaseline, LibraryKeys)
{
    // The library is keyed by a type and a whole motor size that can differ from the record's own.
    // Type 2 is looked up as type 1 at a rated 140 psig and as type 2 at 141. Type 5 is looked up
    // as type 4 at 75 hp and as type 5 at 100 hp. A 7.5 hp motor rounds to the key 8.
    struct Case {
        qint16 type;
        float rated;
        float hp;
        qint16 libType;
        qint16 libHP;
    } cases[] = {
        {2, 140, 100, 1, 100}, {2, 141, 100, 2, 100}, {5, 100, 75, 4, 75},
        {5, 100, 100, 5, 100}, {1, 100, 7.5f, 1, 8},  {4, 140, 50, 4, 50},
    };
    for (const Case& c : cases) {
        AirCompRecord r;
        r.CompType = c.type;
        r.CompPressure = c.rated;
        r.MotorHP = c.hp;
        EXPECT_EQ(CompressorLibType(r), c.libType) << c.type << " " << c.rated << " " << c.hp;
        EXPECT_EQ(CompressorLibHP(r), c.libHP) << c.hp;
    }
}

// The savings shown are those stored, baseline less proposed, rounded as
// shown (not the difference of the rounded baseline and proposed figures);
// the incentive is that kWh saving as shown at the rate, to the cent.
TEST(AirCompResults, RoundedFiguresAndIncentive)
{
    // In the first case the shown figures would differ by 100.1 - 60.0 = 40.1, but 100.06 - 60.04
    // = 40.02 is shown as 40.0. The incentive is 12,345 x 0.08 = 987.60. In the last case 1000 -
    // 1234.5 = -234.5 becomes -235, so a half rounds away from zero, and the incentive is -18.80.
    const struct {
        double baseKW, baseKWh, propKW, propKWh;
        double saveKW, saveKWh, incentive;
    } cases[] = {
        // 100.1 and 60.0 shown, 40.02 kW saved.
        {100.06, 22345.4, 60.04, 10000.4, 40.0, 12345.0, 987.6},
        // 101 and 50 shown, 50.2 kWh saved.
        {10.0, 100.6, 5.0, 50.4, 5.0, 50.0, 4.0},
        // A loss keeps its sign.
        {10.0, 1000.0, 12.36, 1234.5, -2.4, -235.0, -18.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseKWh);
        const AirCompSavings s = CalcAirCompSavingsFigures(c.baseKW, c.baseKWh, c.propKW, c.propKWh, 0.08);
        EXPECT_DOUBLE_EQ(s.SaveKW, c.saveKW);
        EXPECT_DOUBLE_EQ(s.SaveKWh, c.saveKWh);
        EXPECT_DOUBLE_EQ(s.Incentive, c.incentive);
    }
}

TEST(AirCompSheets, PressureWindowsOfTheTypes)
{
    // Both ends of a window belong to it: 100 to 200 psig for type 2, 80 to 150 for type 3. For
    // type numbers 0 and 6, which have no window, a pressure of 0 passes, and for type 6 a
    // pressure of 100 fails.
    struct Case {
        qint16 type;
        float pressure;
        bool in;
    };
    const Case cases[] = {
        {1, 100, true},    {1, 200, true}, {1, 99, false},  {2, 200.1f, false}, {2, 150, true}, {3, 80, true},
        {3, 150, true},    {3, 79, false}, {3, 151, false}, {4, 80, true},      {5, 125, true}, {4, 125.5f, false},
        {5, 79.9f, false}, {6, 0, true},   {6, 100, false}, {0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PressureInTypeWindow(c.type, c.pressure), c.in) << c.type << " at " << c.pressure;
}

// ---------------------------------------------------------------- database

class AirCompDataTest : public ::testing::Test {
protected:
    // Opens the database in a temporary folder for each test, so the rows a test deletes or
    // inserts do not reach the next one. Exec and Value work on the global connection, so they can
    // be used only after this.
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2003);
    }
    static void Exec(const QString& sql, const QVariantList& params = {}) { WorkingConnection->Execute(sql, params); }
    // Returns the first column of the first row. With no row the result is an invalid QVariant,
    // which converts to 0 or an empty string, so a zero alone does not prove that a row exists.
    static QVariant Value(const QString& sql, const QVariantList& params = {})
    {
        ado::Recordset rs;
        rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
        QVariant v;
        if (!rs.Eof())
            v = rs.Fields(0).Value();
        rs.Close();
        return v;
    }
    // The row as the measure's creation leaves it.
    static void CreateRow(int id)
    {
        // Text columns hold a single blank rather than an empty string, and OpHoursID points at an
        // hours row of the same ID that does not exist yet.
        Exec(QStringLiteral("INSERT INTO AirCompressorMeasure (ID, NumUnits, Description, CompManuf, CompModel, "
                            "MotorManuf, MotorModel, MotorHP, OpHoursID) VALUES (?, 0, ' ', ' ', ' ', ' ', ' ', 0, ?)"),
             {id, id});
    }
    TempProgramFolder m_folder;
};

TEST_F(AirCompDataTest, PagesSaveTheirOwnFields)
{
    CreateRow(7);
    AirCompRecord r = WorkedRecord(110);
    r.Description = QStringLiteral("Plant air");
    r.MotorHP = 100;
    r.MotorManuf = QStringLiteral("Acme");
    // Page 1 writes the description, with a blank appended, but neither the motor size nor the
    // hours. The record already holds a motor size of 100, so the 0 read back shows that the page
    // left that column alone.
    SaveAirCompMeasure(7, r, 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Description FROM AirCompressorMeasure WHERE ID = 7")).toString(),
              QStringLiteral("Plant air "));
    EXPECT_EQ(Value(QStringLiteral("SELECT MotorHP FROM AirCompressorMeasure WHERE ID = 7")).toDouble(), 0.0);
    EXPECT_FALSE(Value(QStringLiteral("SELECT COUNT(*) FROM HoursPerMonth WHERE ID = 7")).toInt() > 0);

    // Page 2 stores the motor, compressor and hours fields and creates the hours row. Loading
    // trims the stored texts, so the appended blank disappears and a blank model comes back empty.
    SaveAirCompMeasure(7, r, 2);
    AirCompRecord back;
    LoadAirCompMeasure(7, back);
    EXPECT_EQ(back.Description, QStringLiteral("Plant air"));
    EXPECT_EQ(back.MotorManuf, QStringLiteral("Acme"));
    EXPECT_EQ(back.MotorHP, 100.0f);
    EXPECT_EQ(back.OpPressure, 110.0f);
    EXPECT_EQ(back.CompControl, 4);
    EXPECT_FLOAT_EQ(SumMonthlyHours(back.MonthlyHours), 8760.0f);
    EXPECT_TRUE(back.CompModel.isEmpty());

    // A second page-2 save updates the hours row it created.
    SpreadHours(r, 1200);
    SaveAirCompMeasure(7, r, 2);
    LoadAirCompMeasure(7, back);
    EXPECT_FLOAT_EQ(SumMonthlyHours(back.MonthlyHours), 1200.0f);
}

TEST_F(AirCompDataTest, MissingRows)
{
    AirCompRecord r = WorkedRecord(110);
    // Saving updates an existing measure and does not create one. Without the measure row no hours
    // row is written either, which would otherwise be left without an owner.
    SaveAirCompMeasure(8, r, 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM AirCompressorMeasure WHERE ID = 8")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HoursPerMonth WHERE ID = 8")).toInt(), 0);

    // Without a row the fields stay and the months are zero.
    LoadAirCompMeasure(8, r);
    EXPECT_EQ(r.CompAirFlow, 500.0f);
    EXPECT_EQ(SumMonthlyHours(r.MonthlyHours), 0.0f);
}

TEST_F(AirCompDataTest, FractionalMotorSizeFindsItsEfficiency)
{
    // Empties the table so that the row inserted next is the sole possible match.
    Exec(QStringLiteral("DELETE FROM EPACTEfficiency"));
    Exec(QStringLiteral("INSERT INTO EPACTEfficiency (HP, RPM, Enclosure, Efficiency) VALUES (7.5, 1800, 1, 89.5)"));
    AirCompRecord r = WorkedRecord(100);
    r.MotorHP = 7.5f;
    r.MotorRPM = 1800;
    r.MotorEncl = 1;
    AirWorksheetColumn column;
    // This overload looks the efficiency up itself from motor size, speed and enclosure. The size
    // must be matched as 7.5: a size rounded to a whole number would miss the row, and the kW
    // would be 0 as in the case without an EPACT row. Found, it gives 375 x 22.152 / 100 x 0.746 /
    // 0.895 = 69.24 kW.
    CalcBaselineAirWorksheet(r, column);
    EXPECT_NEAR(column.MotorAvgKW, 375 * 22.152 / 100 * 0.746 / 0.895, 0.01);
}

TEST_F(AirCompDataTest, ShippedTypesAndLibrary)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, Description FROM CompType ORDER BY ID"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    // Counts along with the rows, so the IDs must run from 1 without a gap. After the last row it
    // stands one too high, hence the minus 1 in the final check.
    int expected = 1;
    for (; !rs.Eof(); rs.MoveNext(), ++expected) {
        EXPECT_EQ(rs.Fields(0).Value().toInt(), expected);
        EXPECT_FALSE(rs.Fields(1).Value().toString().trimmed().isEmpty());
    }
    rs.Close();
    EXPECT_EQ(expected - 1, 5);

    // Every type's sizes and controls bracket its whole pressure window.
    for (qint16 type = 1; type <= 5; ++type) {
        const float low = static_cast<float>(
            Value(QStringLiteral("SELECT MinPressure FROM CompType WHERE ID = ?"), {type}).toDouble());
        const float high = static_cast<float>(
            Value(QStringLiteral("SELECT MaxPressure FROM CompType WHERE ID = ?"), {type}).toDouble());
        AirCompRecord r = WorkedRecord(low);
        r.CompType = type;
        // Above 140 psig, so that type 2 is looked up under its own library type and not as type
        // 1.
        r.CompPressure = 150;
        r.CompControl = 4;
        r.MotorHP =
            static_cast<float>(Value(QStringLiteral("SELECT MaxHP FROM CompType WHERE ID = ?"), {type}).toInt());
        // Both ends of the window and its middle. A pressure outside the library rows is not
        // found, so the ends fail if the rows do not reach as far as the window.
        for (float op : {low, (low + high) / 2, high}) {
            r.OpPressure = op;
            const AirLibraryBaseline b = CalcLibraryBaseline(r, GetCompressorLibRows(r));
            EXPECT_TRUE(b.Found) << "type " << type << " at " << op;
            EXPECT_GT(b.KW, 0.0);
        }
    }
}
