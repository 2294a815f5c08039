// The records cross a binary boundary: every field must sit where the layout
// rule puts it (fields in order, 64-bit floats and 32-bit enumerations,
// natural alignment).
#include "VornEngineRecords.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// One field as the compiler really laid it out. ExpectPacked compares these measured numbers with
// the layout rule; the name serves the failure messages.
struct Field {
    const char* name;
    std::size_t offset;
    std::size_t size;
};

// Name, offset and size all come from the same token, so they cannot drift apart when a field is
// renamed. For an array field sizeof covers the whole array, which ExpectPacked relies on when it
// steps to the next field.
#define VORN_FIELD(rec, field)                                                                                         \
    Field                                                                                                              \
    {                                                                                                                  \
#field, offsetof(rec, field), sizeof(rec::field)                                                               \
    }

// Checks that the fields follow each other in order with natural alignment and
// that the record ends, aligned to 8, right after its last field.
void ExpectPacked(const char* record, std::size_t recordSize, const std::vector<Field>& fields)
{
    // First byte after the fields handled so far, before any padding for the next one.
    std::size_t expected = 0;
    for (const Field& f : fields) {
        // The alignment is derived from the size: 4-byte fields align to 4, while doubles and
        // arrays of doubles have sizes divisible by 8 and align to 8. A 56-byte array therefore
        // starts on a multiple of 8.
        const std::size_t align = f.size % 8 == 0 ? 8 : 4;
        // Rounds up to the alignment. When a 4-byte field ends at 36, an 8-byte field is expected
        // at (36 + 7) / 8 * 8 = 40, but another 4-byte field stays at 36.
        expected = (expected + align - 1) / align * align;
        EXPECT_EQ(f.offset, expected) << record << "::" << f.name;
        // The alignment choice holds just for these sizes; a 12-byte field, for instance, would be
        // taken as 4-aligned without this check.
        EXPECT_TRUE(f.size == 4 || f.size % 8 == 0) << record << "::" << f.name;
        // Goes on from the real offset, not the expected one, so one misplaced field is reported
        // once and does not make the fields after it fail too.
        expected = f.offset + f.size;
    }
    // Catches a record that goes on past the last listed field, and one packed without tail
    // padding.
    EXPECT_EQ(recordSize, (expected + 7) / 8 * 8) << record;
}

// Each list must name the fields in declaration order. A field added to a record has to be added
// here at the same place, otherwise the next offset or the record size no longer fits.
TEST(EngineRecords, BuildingRecordsFollowTheLayoutRule)
{
    // Two 4-byte fields lead, so dSqFt follows at 8 without padding. Further on iRoofWeight stands
    // alone at 32 and dRoofAbsorb moves to 40, leaving four bytes of padding.
    ExpectPacked(
        "BLDG_MODEL", sizeof(BLDG_MODEL),
        {VORN_FIELD(BLDG_MODEL, iBldgType), VORN_FIELD(BLDG_MODEL, iWeatherCode), VORN_FIELD(BLDG_MODEL, dSqFt),
         VORN_FIELD(BLDG_MODEL, dRoofArea), VORN_FIELD(BLDG_MODEL, dRoofRVal), VORN_FIELD(BLDG_MODEL, iRoofWeight),
         VORN_FIELD(BLDG_MODEL, dRoofAbsorb), VORN_FIELD(BLDG_MODEL, iSuspendCeil), VORN_FIELD(BLDG_MODEL, dFloorArea),
         VORN_FIELD(BLDG_MODEL, dFloorRVal), VORN_FIELD(BLDG_MODEL, iActivityType), VORN_FIELD(BLDG_MODEL, dNumPeople),
         VORN_FIELD(BLDG_MODEL, dLightLoadOcc), VORN_FIELD(BLDG_MODEL, dPlugLoadOcc),
         VORN_FIELD(BLDG_MODEL, dLightLoadUnocc), VORN_FIELD(BLDG_MODEL, dPlugLoadUnocc)});
    ExpectPacked("WALL_MODEL", sizeof(WALL_MODEL),
                 {VORN_FIELD(WALL_MODEL, dNArea), VORN_FIELD(WALL_MODEL, dNRVal), VORN_FIELD(WALL_MODEL, dSArea),
                  VORN_FIELD(WALL_MODEL, dSRVal), VORN_FIELD(WALL_MODEL, dEArea), VORN_FIELD(WALL_MODEL, dERVal),
                  VORN_FIELD(WALL_MODEL, dWArea), VORN_FIELD(WALL_MODEL, dWRVal), VORN_FIELD(WALL_MODEL, dHeight)});
    // The one list here that ends in a 4-byte field: thirteen doubles take 104 bytes,
    // iSkylightType ends at 108, and the record is padded to 112.
    ExpectPacked("WINDOW_MODEL", sizeof(WINDOW_MODEL),
                 {VORN_FIELD(WINDOW_MODEL, dNArea), VORN_FIELD(WINDOW_MODEL, dNUVal), VORN_FIELD(WINDOW_MODEL, dNSC),
                  VORN_FIELD(WINDOW_MODEL, dSArea), VORN_FIELD(WINDOW_MODEL, dSUVal), VORN_FIELD(WINDOW_MODEL, dSSC),
                  VORN_FIELD(WINDOW_MODEL, dEArea), VORN_FIELD(WINDOW_MODEL, dEUVal), VORN_FIELD(WINDOW_MODEL, dESC),
                  VORN_FIELD(WINDOW_MODEL, dWArea), VORN_FIELD(WINDOW_MODEL, dWUVal), VORN_FIELD(WINDOW_MODEL, dWSC),
                  VORN_FIELD(WINDOW_MODEL, dSkylightArea), VORN_FIELD(WINDOW_MODEL, iSkylightType)});
    ExpectPacked("DOOR_MODEL", sizeof(DOOR_MODEL),
                 {VORN_FIELD(DOOR_MODEL, dNArea), VORN_FIELD(DOOR_MODEL, dNRVal), VORN_FIELD(DOOR_MODEL, dSArea),
                  VORN_FIELD(DOOR_MODEL, dSRVal), VORN_FIELD(DOOR_MODEL, dEArea), VORN_FIELD(DOOR_MODEL, dERVal),
                  VORN_FIELD(DOOR_MODEL, dWArea), VORN_FIELD(DOOR_MODEL, dWRVal)});
    // Every 4-byte field here is followed by a double, so each leaves four bytes of padding behind
    // it: iHVACType sits at 0 and dHVACEff at 8.
    ExpectPacked("BLDG_HVAC_MODEL", sizeof(BLDG_HVAC_MODEL),
                 {VORN_FIELD(BLDG_HVAC_MODEL, iHVACType), VORN_FIELD(BLDG_HVAC_MODEL, dHVACEff),
                  VORN_FIELD(BLDG_HVAC_MODEL, dHVACCap), VORN_FIELD(BLDG_HVAC_MODEL, iEconType),
                  VORN_FIELD(BLDG_HVAC_MODEL, dEconLowLimit), VORN_FIELD(BLDG_HVAC_MODEL, dEconLockout),
                  VORN_FIELD(BLDG_HVAC_MODEL, iFanControl), VORN_FIELD(BLDG_HVAC_MODEL, dFanHP),
                  VORN_FIELD(BLDG_HVAC_MODEL, dFanEff), VORN_FIELD(BLDG_HVAC_MODEL, dOccCoolSetpt),
                  VORN_FIELD(BLDG_HVAC_MODEL, dUnoccCoolSetpt), VORN_FIELD(BLDG_HVAC_MODEL, dOccVent),
                  VORN_FIELD(BLDG_HVAC_MODEL, dUnoccVent), VORN_FIELD(BLDG_HVAC_MODEL, iHeatType),
                  VORN_FIELD(BLDG_HVAC_MODEL, dHeatEff), VORN_FIELD(BLDG_HVAC_MODEL, dHeatCap),
                  VORN_FIELD(BLDG_HVAC_MODEL, dOccHeatSetpt), VORN_FIELD(BLDG_HVAC_MODEL, dUnoccHeatSetpt)});
}

TEST(EngineRecords, EquipmentAndResultRecordsFollowTheLayoutRule)
{
    // dOnTime starts at 24 and holds seven doubles, 56 bytes, so dOffTime is expected at 80.
    ExpectPacked("HVAC_MODEL", sizeof(HVAC_MODEL),
                 {VORN_FIELD(HVAC_MODEL, iHVACType), VORN_FIELD(HVAC_MODEL, dHVACEff), VORN_FIELD(HVAC_MODEL, dHVACCap),
                  VORN_FIELD(HVAC_MODEL, dOnTime), VORN_FIELD(HVAC_MODEL, dOffTime)});
    ExpectPacked("VSD_MODEL", sizeof(VSD_MODEL),
                 {VORN_FIELD(VSD_MODEL, iFanControl), VORN_FIELD(VSD_MODEL, dFanEff), VORN_FIELD(VSD_MODEL, dFanKw),
                  VORN_FIELD(VSD_MODEL, dOnTime), VORN_FIELD(VSD_MODEL, dOffTime)});
    ExpectPacked(
        "BOILER_MODEL", sizeof(BOILER_MODEL),
        {VORN_FIELD(BOILER_MODEL, iBoilerType), VORN_FIELD(BOILER_MODEL, iBoilerOutput),
         VORN_FIELD(BOILER_MODEL, dRatedCap), VORN_FIELD(BOILER_MODEL, dMidCap), VORN_FIELD(BOILER_MODEL, dMinCap),
         VORN_FIELD(BOILER_MODEL, dRatedEff), VORN_FIELD(BOILER_MODEL, dMidEff), VORN_FIELD(BOILER_MODEL, dMinEff),
         VORN_FIELD(BOILER_MODEL, dStdEff), VORN_FIELD(BOILER_MODEL, dRatedHours), VORN_FIELD(BOILER_MODEL, dMidHours),
         VORN_FIELD(BOILER_MODEL, dMinHours), VORN_FIELD(BOILER_MODEL, dOnTime), VORN_FIELD(BOILER_MODEL, dOffTime)});
    ExpectPacked("CALC_RESULTS", sizeof(CALC_RESULTS),
                 {VORN_FIELD(CALC_RESULTS, dBaselineKW), VORN_FIELD(CALC_RESULTS, dBaselineKWH),
                  VORN_FIELD(CALC_RESULTS, dBaselineTherms), VORN_FIELD(CALC_RESULTS, dBaselineHourMod),
                  VORN_FIELD(CALC_RESULTS, dBaselineHourFL), VORN_FIELD(CALC_RESULTS, dProposedKW),
                  VORN_FIELD(CALC_RESULTS, dProposedKWH), VORN_FIELD(CALC_RESULTS, dProposedTherms),
                  VORN_FIELD(CALC_RESULTS, dProposedHourMod), VORN_FIELD(CALC_RESULTS, dProposedHourFL)});
    // ExpectPacked accepts any size divisible by 8, so it would not notice a different number of
    // elements. The length of the array is pinned here.
    EXPECT_EQ(sizeof(HVAC_MODEL::dOnTime), 7 * sizeof(double));
}

// The numbers themselves cross the boundary, so inserting or reordering an enumerator changes what
// the other side reads even though everything still compiles.
TEST(EngineRecords, EnumerationValues)
{
    struct Case {
        // A plain integer type lets enumerators of different enumerations share one table.
        long value;
        long expected;
    };
    // Samples, not a full list. Note that SMALLOFFICE is 1, while ARCATA, LIGHT, DX and others
    // start from 0.
    const Case cases[] = {
        {SMALLOFFICE, 1},
        {ASSEMBLY, 12},
        {CUSTOM, 18},
        {ARCATA, 0},
        {SUNYVALE, 3},
        {EL_CENTRO, 14},
        {YUCCA_VALLEY_MARS, 17},
        {LIGHT, 0},
        {HEAVY, 2},
        {NONSUSPEND, 0},
        {SUSPEND, 1},
        {ATHLETICS, 0},
        {MODERATE_OFFICE, 6},
        {WALKING_STANDING, 12},
        {STRANSPARENT, 0},
        {STRANSLUCENT, 1},
        {DX, 0},
        {RECIPROCATING, 3},
        {NONE, 0},
        {NONINTEGRATED, 2},
        {CONSTANT, 0},
        {VSD, 3},
        {NATURAL_GAS, 0},
        {ELECTRIC_RESISTANCE, 3},
        {ON_OFF, 1},
        {MODULATING, 3},
        {STEAM, 1},
        {WATER, 2},
    };
    // A failure prints the two numbers without the enumerator's name, as the table does not carry
    // one.
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected);
}

} // namespace
