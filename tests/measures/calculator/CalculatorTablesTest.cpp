// The shipped reference tables of the reference-table calculator: a few rows
// of the hours and kW tables, looked up as the calculator looks them up, are
// compared with a run of the real engine on the same prototype building,
// zone, week and equipment, built here from the inputs file; the equipment
// lists are checked against the fixture catalogue, the cooling system types
// and the drive size bands that the measure conversion looks up. A change of
// the engine, the prototypes, the catalogue or the inputs without new tables
// fails here.
#include "CalculatorTables.h"

#include "measures/building/modBuildingEngine.h"
#include "measures/calculator/CalcSavingsFuncs.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

#include "ComActivation.h"
#include "TempProgramFolder.h"
#include "VornComRegistry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets the engine and the shipped tables side by side. For one letter, entry and zone, Prototype
// and SetWeek build the engine's inputs, LookedUp fetches what the calculator would use, and
// ExpectRow compares the two. The remaining tests query the tables directly through Value and need
// no engine run.
class CalculatorTablesTest : public ::testing::Test {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so no test runs against a
    // half-made registration. TearDown is still called.
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2001);
        ASSERT_TRUE(m_regDir.isValid());
        const std::string registration = m_regDir.filePath(QStringLiteral("ComRegistry.reg")).toStdString();
        vorn::registry::RegistryFile reg;
        // Both engine classes are served by the same library, so the two keys differ only in the
        // class ID.
        for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD})
            reg.SetValue(std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(*clsid)
                             + "\\InprocServer32",
                         "", VORN_ENGINE_LIBRARY);
        ASSERT_TRUE(reg.Save(registration));
        // The path is handed over only after Save has succeeded, so a class lookup finds a
        // complete file.
        com::SetRegistrationFile(registration);
        m_inputs =
            calctables::ReadTableInputs(QStringLiteral(VORN_SOURCE_DIR "/tools/calculator/calculator_inputs.json"));
    }

    // Runs before the members are destroyed. The registration path therefore stops pointing into
    // m_regDir before that directory is deleted.
    void TearDown() override
    {
        com::CoFreeUnusedLibraries();
        com::SetRegistrationFile("");
    }

    // Returns the first column of the first row, or an invalid QVariant when the query finds
    // nothing. The value is copied out before the recordset is closed. Parameters are bound in the
    // order of the question marks.
    static QVariant Value(const QString& sql, const QVariantList& params)
    {
        ado::Recordset rs;
        rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
        const QVariant v = rs.Eof() ? QVariant() : rs.Fields(0).Value();
        rs.Close();
        return v;
    }

    // A calculator record of one line for that letter, entry and zone, with
    // the hours and kW per unit the calculator looks up in the shipped tables.
    static CalcRecord LookedUp(qint32 measureType, const QString& letter, const QString& code, qint16 zone)
    {
        // Every type other than 2 reads the drive list, so callers pass 2 for cooling or 3 for
        // drives.
        const QString table =
            measureType == 2 ? QStringLiteral("HVACDescriptionCS") : QStringLiteral("VSDDescriptionCS");
        CalcRecord record;
        record.MeasureTypeID = measureType;
        record.BuildingType =
            SafeCInt(Value(QStringLiteral("SELECT ID FROM BuildingTypeCS WHERE LetterCode = ?"), {letter}));
        // The record wants the ID of a weather row, not a zone number. Several rows may share a
        // zone, and MIN makes the choice among them the same on every run.
        record.City = SafeCInt(Value(QStringLiteral("SELECT MIN(ID) FROM WeatherZone WHERE ZoneID = ?"), {zone}));
        record.LineItems[1].EquipCode[kCalcProposed] = SafeCInt(
            Value(QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" WHERE EquipmentCode = ?"), {code}));
        // Both sides use the same entry because one table row carries the old and the new kW
        // together. ExpectRow can then check both values from a single lookup.
        record.LineItems[1].EquipCode[kCalcExisting] = record.LineItems[1].EquipCode[kCalcProposed];
        // These are EXPECT and not ASSERT because the function returns a value, and a fatal
        // assertion can only be used in a function returning void. A letter, code or zone missing
        // from the tables is reported here, ahead of the differences it causes later.
        EXPECT_GT(record.BuildingType, 0);
        EXPECT_GT(record.City, 0);
        EXPECT_GT(record.LineItems[1].EquipCode[kCalcProposed], 0);
        // The lookups receive just the record and the line number, so the type, building, city and
        // codes must all be set by now.
        LookupCalcHours(record, 1);
        LookupCalcDemand(record, 1);
        return record;
    }

    // The prototype of the letter at its own floor area in the zone.
    BuildingRunInputs Prototype(const calctables::BuildingInputs& b, qint16 zone) const
    {
        // The floor area comes from the same BuildingDef row as the prototype ID, so the run
        // describes the prototype at its own size. The caller adds the equipment and the week.
        BuildingRunInputs in;
        in.iBldgDefID = b.prototype;
        in.iWeatherCode = zone;
        in.dCondArea = SafeCDbl(Value(QStringLiteral("SELECT SquareFt FROM BuildingDef WHERE ID = ?"), {b.prototype}));
        return in;
    }

    // Works for both HVAC_MODEL and VSD_MODEL, since each has seven on times and seven off times.
    // The tests create the models with zeroed schedules, so this has to be called for the existing
    // and the proposed side before the engine runs.
    template <class Equipment>
    static void SetWeek(const calctables::BuildingInputs& b, Equipment& e)
    {
        for (int d = 0; d < 7; ++d) {
            e.dOnTime[d] = b.on[d];
            e.dOffTime[d] = b.off[d];
        }
    }

    // Hours within the table's rounding (0.1 h); each side's kW per unit
    // times units times hours gives back the engine's kWh, and the kW per
    // unit is the engine's within its rounding (0.0001 kW).
    static void ExpectRow(const CalcRecord& record, double units, double hours, double baseKWh, double propKWh)
    {
        const CalcLineItem& line = record.LineItems[1];
        // The hours are a divisor below. A fatal failure leaves this function only; the calling
        // test goes on with its next case.
        ASSERT_GT(hours, 0);
        // Rounding to 0.1 h moves a value by at most half a step, 0.05 h. The extra 1e-9 absorbs
        // floating-point noise at exactly half a step.
        EXPECT_NEAR(line.Hours, hours, 0.05 + 1e-9);
        // Dividing the yearly energy by hours and units gives the kW per unit: 36,000 kWh over
        // 1,200 h and 25 tons is 1.2 kW per ton. The tolerance is again half a rounding step.
        EXPECT_NEAR(line.Demand[kCalcExisting], baseKWh / (hours * units), 0.00005 + 1e-9);
        EXPECT_NEAR(line.Demand[kCalcProposed], propKWh / (hours * units), 0.00005 + 1e-9);
        // The product carries the rounding of both factors, so the tolerance is relative. At 1,200
        // h and 1.2 kW per unit, the hours add about 0.00004 and the kW about 0.00004, which stays
        // below the 0.0002 allowed.
        EXPECT_NEAR(units * line.Demand[kCalcExisting] * line.Hours, baseKWh, baseKWh * 2e-4);
        EXPECT_NEAR(units * line.Demand[kCalcProposed] * line.Hours, propKWh, propKWh * 2e-4);
        // Catches a row whose old and new kW are exchanged, or one that would show no saving.
        EXPECT_LT(line.Demand[kCalcProposed], line.Demand[kCalcExisting]);
    }

    TempProgramFolder m_folder;
    // A member, so the registration file inside it lasts for the whole test.
    QTemporaryDir m_regDir;
    calctables::TableInputs m_inputs;
};

// For each case the engine runs once with the entry's existing ratio as the baseline and its
// proposed ratio as the proposal. The table row must then give back the same hours and the same kW
// per ton on both sides.
TEST_F(CalculatorTablesTest, CoolingRowsAreTheEnginesFullLoadHoursAndKWPerTon)
{
    struct Case {
        const char* letter;
        const char* code;
        qint16 zone;
    };
    for (const Case& c : {Case{"A", "H2", 11}, Case{"D", "H1", 14}, Case{"F", "H3", 0}}) {
        SCOPED_TRACE(testing::Message() << c.letter << " " << c.code << " zone " << c.zone);
        const calctables::BuildingInputs* b = m_inputs.Building(QLatin1String(c.letter));
        const calctables::CoolingInputs* e = m_inputs.Cooling(QLatin1String(c.code));
        // A letter or code missing from the inputs file ends the test here, before the null
        // pointer is used.
        ASSERT_TRUE(b && e);
        const BuildingRunInputs in = Prototype(*b, c.zone);
        // The prototype's cooling capacity is used twice: as the size of both units in the run and
        // as the number of units ExpectRow divides by. The two must stay equal, or the kW per ton
        // comes out wrong.
        const double tons = SafeCDbl(Value(QStringLiteral("SELECT HVACCap FROM HVACDef WHERE ID = ?"), {b->prototype}));
        const qint16 economizer =
            SafeCInt(Value(QStringLiteral("SELECT EconType FROM HVACDef WHERE ID = ?"), {b->prototype}));
        // The two models share plant type, capacity and week, and both sides get the same
        // economizer below. The efficiency is the only difference, so the saving is due to it
        // alone.
        HVAC_MODEL base{static_cast<HVAC_TYPE>(e->plantType), EfficiencyToCOP(e->existingSEER, 3), tons, {}, {}};
        HVAC_MODEL prop{static_cast<HVAC_TYPE>(e->plantType), EfficiencyToCOP(e->proposedSEER, 3), tons, {}, {}};
        SetWeek(*b, base);
        SetWeek(*b, prop);
        CALC_RESULTS r{};
        EngineRunError why = EngineRunError::None;
        // The engine reports its reason through why, which is printed as a number when the run
        // fails.
        ASSERT_TRUE(RunHvacEngine(in, base, prop, economizer, economizer, r, &why)) << static_cast<int>(why);
        // Both sides are compared over the baseline's full-load hours, because a table row has a
        // single hours column for the old and the new kW.
        ExpectRow(LookedUp(2, QLatin1String(c.letter), QLatin1String(c.code), c.zone), tons, r.dBaselineHourFL,
                  r.dBaselineKWH, r.dProposedKWH);
    }
}

// The same comparison for fans. Here the units are horsepower, the hours are dBaselineHourMod, and
// the two sides differ in the way the fan is controlled.
TEST_F(CalculatorTablesTest, DriveRowsAreTheEnginesFanHoursAndAverageKWPerHP)
{
    struct Case {
        const char* letter;
        const char* code;
        qint16 zone;
    };
    for (const Case& c : {Case{"B", "10", 11}, Case{"F", "50", 0}, Case{"A", "5", 15}}) {
        SCOPED_TRACE(testing::Message() << c.letter << " " << c.code << " zone " << c.zone);
        const calctables::BuildingInputs* b = m_inputs.Building(QLatin1String(c.letter));
        const calctables::DriveInputs* d = m_inputs.Drive(QLatin1String(c.code));
        ASSERT_TRUE(b && d);
        const BuildingRunInputs in = Prototype(*b, c.zone);
        // The prototype's fan, driven by a motor of the band's efficiency.
        const double hp = SafeCDbl(Value(QStringLiteral("SELECT FanHP FROM HVACDef WHERE ID = ?"), {b->prototype}));
        const double eff = d->motorEfficiency;
        // The efficiency is a divisor in the fan's input power below.
        ASSERT_GT(eff, 0);
        // Turns shaft horsepower into electrical input with the efficiency in percent: 10 hp is
        // 7.46 kW at the shaft, and at 90 percent the motor draws 7.46 * 100 / 90, about 8.29 kW.
        VSD_MODEL base{static_cast<FAN_CONTROL>(d->existingControl), eff, hp * 0.746 * 100.0 / eff, {}, {}};
        // The proposed fan reuses the efficiency and input power of the existing one, so the
        // control type is the only source of saving.
        VSD_MODEL prop{VSD, eff, base.dFanKw, {}, {}};
        SetWeek(*b, base);
        SetWeek(*b, prop);
        CALC_RESULTS r{};
        EngineRunError why = EngineRunError::None;
        ASSERT_TRUE(RunVsdEngine(in, base, prop, r, &why)) << static_cast<int>(why);
        // The row is averaged over the prototype's own fan horsepower, whatever the band's code
        // says, so hp and not the code is passed as the units.
        ExpectRow(LookedUp(3, QLatin1String(c.letter), QLatin1String(c.code), c.zone), hp, r.dBaselineHourMod,
                  r.dBaselineKWH, r.dProposedKWH);
    }
}

// Checks the tables for gaps and duplicates without running the engine. The expected size is the
// product of building types, list entries and zones.
TEST_F(CalculatorTablesTest, EveryLetterEntryAndZoneHasOneRowAndEveryTypeItsLightingHours)
{
    const int letters = SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM BuildingTypeCS"), {}));
    const int zones = SafeCInt(Value(QStringLiteral("SELECT COUNT(DISTINCT ZoneID) FROM WeatherZone"), {}));
    // Pins the number of zones itself; otherwise a lost zone could shrink both sides of the
    // products below.
    EXPECT_EQ(zones, 16);
    struct Table {
        const char* table;
        const char* descriptions;
    };
    for (const Table& t : {Table{"HVACTableCS", "HVACDescriptionCS"}, Table{"VSDTableCS", "VSDDescriptionCS"}}) {
        SCOPED_TRACE(t.table);
        const int codes = SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t.descriptions), {}));
        // One row per letter, entry and zone: the lookup's first row is the only one.
        const QString distinct = QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT h.BldgLetter, h.EquipmentCode, "
                                                "h.City FROM ")
                                 + QLatin1String(t.table)
                                 + QStringLiteral(" h JOIN BuildingTypeCS c ON "
                                                  "h.BldgLetter = c.LetterCode JOIN ")
                                 + QLatin1String(t.descriptions)
                                 + QStringLiteral(" d ON h.EquipmentCode = d.EquipmentCode)");
        // The two counts work together. With 6 letters, 4 entries and 16 zones, both must be 384.
        // A combination replaced by a second copy of another keeps the total at 384 but lowers the
        // distinct count, and a row with an unknown letter or code is dropped by the joins but
        // still counted in the total.
        EXPECT_EQ(SafeCInt(Value(distinct, {})), letters * codes * zones);
        EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t.table), {})),
                  letters * codes * zones);
    }
    // A type without hours, or with zero hours, drops out of the join and makes the count too
    // small.
    EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM BuildingTypeCS c JOIN LightingHoursCS l "
                                            "ON l.BldgType = c.ID WHERE l.AnnualHours > 0"),
                             {})),
              letters);
}

// Compares the calculator's lighting list with the catalogue by counts: equal sizes, numbering
// from 1, and a match on code and power for each fixture. The power may differ by less than half a
// watt, so 0.059 kW matches 59 W.
TEST_F(CalculatorTablesTest, TheLightingListIsTheFixtureCatalogueWithItsCodesAndKWPerFixture)
{
    const int fixtures = SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM LightingTable"), {}));
    // Two empty tables would otherwise agree with each other in the checks below.
    ASSERT_GT(fixtures, 0);
    EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM LightingTableCS"), {})), fixtures);
    // The list's IDs run from 1 without gaps, in catalogue order.
    EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT MIN(ID) FROM LightingTableCS"), {})), 1);
    // With unique IDs, a lowest ID of 1 and a highest equal to the row count leave no room for a
    // gap.
    EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT MAX(ID) FROM LightingTableCS"), {})), fixtures);
    // Every fixture's code is in the list once, with its input watts as kW.
    EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM LightingTable lt JOIN LightingTableCS cs "
                                            "ON cs.EquipmentCode = lt.EquipmentCode "
                                            "WHERE ABS(cs.kWPerFixture * 1000 - lt.WattsPerFixture) < 0.5"),
                             {})),
              fixtures);
    // No two entries may read the same, since a user picking from the list could not tell them
    // apart.
    EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT COUNT(DISTINCT Description) FROM LightingTableCS"), {})), fixtures);
    EXPECT_EQ(Value(QStringLiteral("SELECT Description || '|' || kWPerFixture FROM LightingTableCS "
                                   "WHERE EquipmentCode = 'T8-4F-2x32-EL'"),
                    {})
                  .toString(),
              QStringLiteral("Fluorescent T8, 4 ft, 2 x 32 W, Electronic ballast|0.059"));
}

// Goes through the inputs in file order and checks each entry's text, its ID and the ratio that
// can be read back from the text. The second part checks the plant type against the cooling system
// types.
TEST_F(CalculatorTablesTest, CoolingDescriptionsStateTheRatioTheirTablesWereMadeWith)
{
    // Without entries the loop below would pass without checking anything.
    ASSERT_FALSE(m_inputs.cooling.isEmpty());
    for (int i = 0; i < m_inputs.cooling.size(); ++i) {
        const calctables::CoolingInputs& e = m_inputs.cooling[i];
        SCOPED_TRACE(e.code.toStdString());
        const QString description = SafeCStr(
            Value(QStringLiteral("SELECT Description FROM HVACDescriptionCS WHERE EquipmentCode = ?"), {e.code}));
        EXPECT_EQ(description, calctables::CoolingDescription(e));
        // IDs follow the order of the inputs file, starting at 1, so moving an entry in that file
        // changes its ID.
        EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT ID FROM HVACDescriptionCS WHERE EquipmentCode = ?"), {e.code})),
                  i + 1);
        double cop = 0;
        // The ratio is parsed from the shipped text, so a change in wording that the parser cannot
        // read fails here. It must be the proposed ratio, not the existing one.
        ASSERT_TRUE(ParseReferenceCOP(description, cop));
        EXPECT_NEAR(cop, EfficiencyToCOP(e.proposedSEER, 3), 1e-9);
    }
    // The cooling system types that have an entry were priced with their own plant.
    ado::Recordset rs;
    // The inner join leaves out cooling system types without a reference entry; they are not
    // checked.
    rs.Open(QStringLiteral("SELECT ct.EquipmentCode, ct.TypeID FROM CoolSystemType ct JOIN HVACDescriptionCS d "
                           "ON d.EquipmentCode = ct.EquipmentCode"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    int priced = 0;
    while (!rs.Eof()) {
        const calctables::CoolingInputs* e = m_inputs.Cooling(SafeCStr(rs.Fields(0).Value()));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->plantType, SafeCInt(rs.Fields(1).Value())) << e->code.toStdString();
        ++priced;
        rs.MoveNext();
    }
    rs.Close();
    // Shows that the join found something and the loop above really compared plant types.
    EXPECT_GT(priced, 0);
}

// Sizes are turned into a code first, and that code must be in the drive list exactly once.
TEST_F(CalculatorTablesTest, EveryDriveSizeBandHasOneEntryAndEveryEntryIsOfferedForEveryBuildingType)
{
    // The sizes include pairs close together, 9.99 and 10.0 as well as 49.0 and 50.0, so a size
    // just below a round number is checked along with the number itself.
    for (double hp : {0.5, 9.99, 10.0, 15.0, 20.0, 49.0, 50.0, 300.0}) {
        SCOPED_TRACE(hp);
        EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM VSDDescriptionCS WHERE EquipmentCode = ?"),
                                 {DriveSizeBandCode(hp)})),
                  1);
    }
    // The lists of the line-item sheet: every flag column set, so an entry's
    // list position is its ID whatever the building type.
    for (const char* table : {"HVACDescriptionCS", "VSDDescriptionCS"}) {
        SCOPED_TRACE(table);
        const QString t = QLatin1String(table);
        const int rows = SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM ") + t, {}));
        EXPECT_GT(rows, 0);
        // A highest ID equal to the row count means the IDs are the positions 1 to rows, provided
        // they are unique.
        EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT MAX(ID) FROM ") + t, {})), rows);
        // One cleared flag would hide its entry for that letter and move the entries after it up
        // by one, so their positions would no longer be their IDs.
        EXPECT_EQ(SafeCInt(Value(QStringLiteral("SELECT COUNT(*) FROM ") + t
                                     + QStringLiteral(" WHERE A > 0 AND B > 0 AND C > 0 AND D > 0 AND E > 0 AND F > 0"),
                                 {})),
                  rows);
    }
}

} // namespace
