// Non-finite, vanishing and absurd inputs through the engine's binary interface:
// no result is ever NaN or infinite, and every operation answers S_OK or E_INVALIDARG.

#include "EngineCalc.h"
#include "EngineFixtures.h"
#include "EngineLibrary.h"
#include "RecordChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

namespace vorn::engine {
namespace {

using fixtures::Building;
using fixtures::OfficeBuilding;
using fixtures::SetWeek;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The smallest positive double, about 4.9e-324. Dividing even 1 by it overflows to infinity, which
// makes it a good probe for unguarded divisions.
constexpr double kSubnormal = std::numeric_limits<double>::denorm_min();

// --- where the numbers of a record are -------------------------------------------------

// Offsets of the 64-bit numbers of a record: every 8-byte slot that holds no enumeration.
template <class Record>
std::vector<std::size_t> NumberOffsets(std::initializer_list<std::size_t> enumOffsets)
{
    std::vector<std::size_t> offsets;
    // An enumeration is narrower than a slot and may sit in either half, so offsets are compared
    // after division by 8: an enumeration at offset 12 rules out slot 8. This relies on the
    // doubles being aligned to 8 bytes.
    for (std::size_t slot = 0; slot < sizeof(Record); slot += 8) {
        bool isEnum = false;
        for (std::size_t e : enumOffsets)
            isEnum = isEnum || e / 8 == slot / 8;
        if (!isEnum)
            offsets.push_back(slot);
    }
    return offsets;
}

// Declared without a general definition on purpose of coverage: a record type lacking its own
// specialisation fails to build, instead of having its codes treated as doubles.
template <class Record>
std::vector<std::size_t> NumberOffsets();
// An enumeration added to a record must be added to its list as well. Otherwise the tests would
// write a double over the code and expect the finiteness check to notice it.
template <>
std::vector<std::size_t> NumberOffsets<BLDG_MODEL>()
{
    return NumberOffsets<BLDG_MODEL>({offsetof(BLDG_MODEL, iBldgType), offsetof(BLDG_MODEL, iWeatherCode),
                                      offsetof(BLDG_MODEL, iRoofWeight), offsetof(BLDG_MODEL, iSuspendCeil),
                                      offsetof(BLDG_MODEL, iActivityType)});
}
// An empty list means that the record has no enumerations, so every 8-byte slot is used as a
// number.
template <>
std::vector<std::size_t> NumberOffsets<WALL_MODEL>()
{
    return NumberOffsets<WALL_MODEL>({});
}
template <>
std::vector<std::size_t> NumberOffsets<WINDOW_MODEL>()
{
    return NumberOffsets<WINDOW_MODEL>({offsetof(WINDOW_MODEL, iSkylightType)});
}
template <>
std::vector<std::size_t> NumberOffsets<DOOR_MODEL>()
{
    return NumberOffsets<DOOR_MODEL>({});
}
template <>
std::vector<std::size_t> NumberOffsets<BLDG_HVAC_MODEL>()
{
    return NumberOffsets<BLDG_HVAC_MODEL>({offsetof(BLDG_HVAC_MODEL, iHVACType), offsetof(BLDG_HVAC_MODEL, iEconType),
                                           offsetof(BLDG_HVAC_MODEL, iFanControl),
                                           offsetof(BLDG_HVAC_MODEL, iHeatType)});
}
template <>
std::vector<std::size_t> NumberOffsets<HVAC_MODEL>()
{
    return NumberOffsets<HVAC_MODEL>({offsetof(HVAC_MODEL, iHVACType)});
}
template <>
std::vector<std::size_t> NumberOffsets<VSD_MODEL>()
{
    return NumberOffsets<VSD_MODEL>({offsetof(VSD_MODEL, iFanControl)});
}
// The two codes are adjacent and can share one 8-byte slot. Listing both keeps the result right
// whether they share it or not.
template <>
std::vector<std::size_t> NumberOffsets<BOILER_MODEL>()
{
    return NumberOffsets<BOILER_MODEL>({offsetof(BOILER_MODEL, iBoilerType), offsetof(BOILER_MODEL, iBoilerOutput)});
}

// The bytes are copied with memcpy because reading them through a cast double pointer could break
// the aliasing rules. The offset must come from NumberOffsets for the same record type.
template <class Record>
double NumberAt(const Record& r, std::size_t offset)
{
    double v;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, sizeof v);
    return v;
}

// Counterpart of NumberAt. It overwrites 8 bytes, so an offset that belongs to an enumeration
// would destroy that code and whatever lies beside it.
template <class Record>
void SetNumberAt(Record& r, std::size_t offset, double v)
{
    std::memcpy(reinterpret_cast<char*>(&r) + offset, &v, sizeof v);
}

// Compares bytes, not values, so a result of -0.0 does not count as zero here.
bool AllZero(const CALC_RESULTS& r)
{
    const CALC_RESULTS zero{};
    return std::memcmp(&r, &zero, sizeof r) == 0;
}

// Every number of every record is looked at: a record with one NaN, infinity or
// negative infinity anywhere is not finite; subnormal and huge numbers are.
template <class Record>
void ExpectEveryNumberChecked(const char* name)
{
    SCOPED_TRACE(name);
    const std::vector<std::size_t> offsets = NumberOffsets<Record>();
    // With no offsets the loop below would not run and the test would pass without checking a
    // thing.
    ASSERT_FALSE(offsets.empty());
    Record r{};
    // The all-zero record must be accepted first. Only then does a refusal further down point to
    // the one number that was changed.
    EXPECT_TRUE(IsFiniteRecord(r));
    for (std::size_t offset : offsets) {
        for (double bad : {kNaN, kInf, -kInf}) {
            SetNumberAt(r, offset, bad);
            EXPECT_FALSE(IsFiniteRecord(r)) << "offset " << offset << " value " << bad;
        }
        // Size alone is no reason to refuse a record: these values must pass here, and the
        // calculation deals with them later.
        for (double odd : {kSubnormal, -1e300, 1e300, -0.0}) {
            SetNumberAt(r, offset, odd);
            EXPECT_TRUE(IsFiniteRecord(r)) << "offset " << offset << " value " << odd;
        }
        // Restores the zero record, so that the next offset is again the only number that differs.
        SetNumberAt(r, offset, 0.0);
    }
}

TEST(RecordChecks, EveryNumberOfEveryRecordIsChecked)
{
    ExpectEveryNumberChecked<BLDG_MODEL>("BLDG_MODEL");
    ExpectEveryNumberChecked<WALL_MODEL>("WALL_MODEL");
    ExpectEveryNumberChecked<WINDOW_MODEL>("WINDOW_MODEL");
    ExpectEveryNumberChecked<DOOR_MODEL>("DOOR_MODEL");
    ExpectEveryNumberChecked<BLDG_HVAC_MODEL>("BLDG_HVAC_MODEL");
    ExpectEveryNumberChecked<HVAC_MODEL>("HVAC_MODEL");
    ExpectEveryNumberChecked<VSD_MODEL>("VSD_MODEL");
    ExpectEveryNumberChecked<BOILER_MODEL>("BOILER_MODEL");
    // CALC_RESULTS is all numbers.
    CALC_RESULTS r{};
    for (std::size_t offset = 0; offset < sizeof r; offset += 8) {
        SetNumberAt(r, offset, kNaN);
        EXPECT_FALSE(IsFiniteRecord(r)) << offset;
        // The NaN has to go before the next round. Left in place, it would make every later check
        // succeed whatever the code did with the later offsets.
        SetNumberAt(r, offset, 0.0);
    }
}

TEST(SafeDivision, DivisorsBelowTheThresholdGiveZero)
{
    struct Case {
        double numerator;
        double divisor;
        double expected;
    };
    // The magnitude of the divisor decides, not the size of the quotient: 1 / 1e-9 is carried out
    // and gives 1e9, while 1e300 / 1e-10, which would overflow, gives 0 because 1e-10 is below the
    // threshold.
    const Case cases[] = {
        {6, 3, 2},
        // 1e-9 is the smallest magnitude divided by; just below it counts as zero.
        {1, 1e-9, 1e9},
        {1, -1e-9, -1e9},
        {2.5, 1e-9, 2.5e9},
        {1, 9.99e-10, 0},
        {1, -9.99e-10, 0},
        {1, 0.0, 0},
        {1, -0.0, 0},
        {1, kSubnormal, 0},
        {1e300, 1e-10, 0},
        {1, -1e-10, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SafeDiv(c.numerator, c.divisor), c.expected) << c.numerator << " / " << c.divisor;
    // An overflow upstream is not hidden as a zero divisor: the result check refuses it.
    EXPECT_TRUE(std::isnan(SafeDiv(1, kNaN)));
}

// --- the found cases, through the binary interface ------------------------------------

enum class Kind { Boiler, Hvac, Vsd };

// One calculation's inputs for any of the three classes.
struct Scenario {
    Building b = OfficeBuilding();
    // The trailing braces start the hour arrays at 0. Hours of 0 to 0 run no slots, so the
    // constructor has to give each equipment record its week before the scenario is used.
    HVAC_MODEL hvacBaseline{DX, 2.6, 30, {}, {}};
    HVAC_MODEL hvacProposed{RECIPROCATING, 3.4, 30, {}, {}};
    VSD_MODEL vsdBaseline{CONSTANT, 0.9, 7.46, {}, {}};
    VSD_MODEL vsdProposed{VSD, 0.9, 7.46, {}, {}};
    BOILER_MODEL boilerBaseline{ON_OFF, WATER, 500000, 250000, 125000, 78, 80, 80, 78, 0, 0, 0, {}, {}};
    BOILER_MODEL boilerProposed{MODULATING, WATER, 500000, 250000, 125000, 82, 86, 84, 80, 0, 0, 0, {}, {}};

    Scenario()
    {
        SetWeek(hvacBaseline, 7, 18);
        SetWeek(hvacProposed, 7, 18);
        SetWeek(vsdBaseline, 7, 19, 8, 12);
        SetWeek(vsdProposed, 7, 19, 8, 12);
        SetWeek(boilerBaseline, 6, 18);
        SetWeek(boilerProposed, 6, 18);
    }
};

// The codes of the four operations of one calculation, and its results.
struct Outcome {
    // The order is building, baseline, proposed, calculation. FoundCase::expected uses the same
    // order, and the two are compared index by index.
    HRESULT codes[4];
    CALC_RESULTS results;
};

// Carries on after a refused record instead of stopping, so CalcResults runs on whatever the
// object still holds. The tests of refused records depend on this.
template <class Iface, class Equipment>
Outcome RunSequence(Iface* engine, const Building& b, const Equipment& baseline, const Equipment& proposed)
{
    Outcome o{};
    // Eight bytes of 0x5A form a finite number, about 1.8e127. An untouched record would therefore
    // pass the finiteness check, but it fails the all-zero check and the comparisons with expected
    // results.
    std::memset(&o.results, 0x5A, sizeof o.results); // whatever the caller's record held
    o.codes[0] = engine->lpVtbl->SetBldgParams(engine, &b.bldg, &b.walls, &b.windows, &b.doors, &b.hvac);
    o.codes[1] = engine->lpVtbl->SetBaselineParams(engine, &baseline);
    o.codes[2] = engine->lpVtbl->SetProposedParams(engine, &proposed);
    o.codes[3] = engine->lpVtbl->CalcResults(engine, &o.results);
    return o;
}

class EngineInputs : public fixtures::EngineLibrary {
protected:
    // The caller owns the returned object and must Release it. Iface must be the interface that
    // belongs to the kind, or IUnknown, which works for all three because every COM method table
    // begins with the IUnknown methods. The cast itself checks nothing.
    template <class Iface>
    Iface* New(Kind kind)
    {
        switch (kind) {
        case Kind::Boiler:
            return reinterpret_cast<Iface*>(Create<IVorn2K_Boiler>(CLSID_Vorn2K_Boiler, IID_IVorn2K_Boiler));
        case Kind::Hvac: return reinterpret_cast<Iface*>(Create<IVorn2K_HVAC>(CLSID_Vorn2K_HVAC, IID_IVorn2K_HVAC));
        case Kind::Vsd: return reinterpret_cast<Iface*>(Create<IVorn2K_VSD>(CLSID_Vorn2K_VSD, IID_IVorn2K_VSD));
        }
        return nullptr;
    }

    // The kind must be the one the object was created with, since it alone selects the interface
    // that the pointer is cast to. It also picks which pair of equipment records in the scenario
    // is used.
    static Outcome Run(IUnknown* object, Kind kind, const Scenario& s)
    {
        switch (kind) {
        case Kind::Boiler:
            return RunSequence(reinterpret_cast<IVorn2K_Boiler*>(object), s.b, s.boilerBaseline, s.boilerProposed);
        case Kind::Hvac:
            return RunSequence(reinterpret_cast<IVorn2K_HVAC*>(object), s.b, s.hvacBaseline, s.hvacProposed);
        case Kind::Vsd: return RunSequence(reinterpret_cast<IVorn2K_VSD*>(object), s.b, s.vsdBaseline, s.vsdProposed);
        }
        return {};
    }
};

// One odd input with its expected answers. The functions are plain pointers, so the lambdas in the
// table must not capture anything.
struct FoundCase {
    const char* name;
    Kind kind;
    void (*mutate)(Scenario&);
    HRESULT expected[4]; // SetBldgParams, SetBaselineParams, SetProposedParams, CalcResults
    // Inputs that give the same results on a fresh object; null where only finiteness
    // is asked, or where the calculation is refused (its results are then all 0).
    void (*equivalent)(Scenario&);
};

// Used where a record is refused: the object then keeps the record from the plain run before it,
// so the results must equal those of an unmodified scenario.
void Unchanged(Scenario&) {}

// The table goes from refused records, through divisors too small to use, to huge finite values.
// In the first row only the building is refused, and the calculation still succeeds with the
// earlier building. In the subnormal rows all four calls succeed and the results match an input of
// exactly 0.
const FoundCase kFoundCases[] = {
    {"NaN wall R-value",
     Kind::Hvac,
     [](Scenario& s) { s.b.walls.dNRVal = kNaN; },
     {E_INVALIDARG, S_OK, S_OK, S_OK},
     Unchanged},
    {"NaN building area",
     Kind::Boiler,
     [](Scenario& s) { s.b.bldg.dSqFt = kNaN; },
     {E_INVALIDARG, S_OK, S_OK, S_OK},
     Unchanged},
    {"NaN baseline capacity",
     Kind::Hvac,
     [](Scenario& s) { s.hvacBaseline.dHVACCap = kNaN; },
     {S_OK, E_INVALIDARG, S_OK, S_OK},
     Unchanged},
    {"infinite fan power",
     Kind::Vsd,
     [](Scenario& s) { s.vsdProposed.dFanKw = kInf; },
     {S_OK, S_OK, E_INVALIDARG, S_OK},
     Unchanged},
    {"negative infinite start hour",
     Kind::Boiler,
     [](Scenario& s) { s.boilerBaseline.dOnTime[2] = -kInf; },
     {S_OK, E_INVALIDARG, S_OK, S_OK},
     Unchanged},
    {"infinite heating setpoint",
     Kind::Vsd,
     [](Scenario& s) { s.b.hvac.dOccHeatSetpt = kInf; },
     {E_INVALIDARG, S_OK, S_OK, S_OK},
     Unchanged},
    // Too small to divide by counts as 0: an R-value of 0 conducts nothing.
    {"subnormal roof R-value",
     Kind::Hvac,
     [](Scenario& s) { s.b.bldg.dRoofRVal = kSubnormal; },
     {S_OK, S_OK, S_OK, S_OK},
     [](Scenario& s) { s.b.bldg.dRoofRVal = 0; }},
    {"subnormal wall R-value",
     Kind::Boiler,
     [](Scenario& s) { s.b.walls.dSRVal = 1e-310; },
     {S_OK, S_OK, S_OK, S_OK},
     [](Scenario& s) { s.b.walls.dSRVal = 0; }},
    // A COP of 0 gives no plant power.
    {"subnormal COP",
     Kind::Hvac,
     [](Scenario& s) { s.hvacProposed.dHVACEff = kSubnormal; },
     {S_OK, S_OK, S_OK, S_OK},
     [](Scenario& s) { s.hvacProposed.dHVACEff = 0; }},
    {"COP below the threshold",
     Kind::Hvac,
     [](Scenario& s) { s.hvacBaseline.dHVACEff = 1e-12; },
     {S_OK, S_OK, S_OK, S_OK},
     [](Scenario& s) { s.hvacBaseline.dHVACEff = 0; }},
    {"subnormal fan efficiency",
     Kind::Vsd,
     [](Scenario& s) { s.vsdProposed.dFanEff = kSubnormal; },
     {S_OK, S_OK, S_OK, S_OK},
     [](Scenario& s) { s.vsdProposed.dFanEff = 0; }},
    {"subnormal heating efficiency",
     Kind::Boiler,
     [](Scenario& s) { s.boilerProposed.dRatedEff = kSubnormal; },
     {S_OK, S_OK, S_OK, S_OK},
     [](Scenario& s) { s.boilerProposed.dRatedEff = 0; }},
    // Finite but absurd: the calculation cannot give a number and says so.
    {"1e300 mid-fire efficiency",
     Kind::Boiler,
     [](Scenario& s) { s.boilerProposed.dMidEff = 1e300; },
     {S_OK, S_OK, S_OK, E_INVALIDARG},
     nullptr},
    // Finite and absurd, but the plant's capacity bounds what it can deliver.
    {"1e300 floor area, heating",
     Kind::Boiler,
     [](Scenario& s) { s.b.bldg.dFloorArea = 1e300; },
     {S_OK, S_OK, S_OK, S_OK},
     nullptr},
    {"1e300 floor area, cooling",
     Kind::Hvac,
     [](Scenario& s) { s.b.bldg.dFloorArea = 1e300; },
     {S_OK, S_OK, S_OK, S_OK},
     nullptr},
};

TEST_F(EngineInputs, FoundCases)
{
    for (const FoundCase& c : kFoundCases) {
        SCOPED_TRACE(c.name);
        // One object goes through three runs: plain, odd and plain again. That shows what the odd
        // run falls back on and whether it leaves anything behind.
        auto* object = New<IUnknown>(c.kind);
        ASSERT_NE(object, nullptr);
        // This run also gives the object a full set of accepted records. If one of its calls
        // failed, the comparisons below would have no basis, so the test stops there.
        const Outcome plain = Run(object, c.kind, Scenario{});
        for (HRESULT hr : plain.codes)
            ASSERT_EQ(hr, S_OK);

        Scenario odd;
        c.mutate(odd);
        const Outcome outcome = Run(object, c.kind, odd);
        for (int op = 0; op < 4; ++op)
            EXPECT_EQ(outcome.codes[op], c.expected[op]) << "operation " << op;
        EXPECT_TRUE(IsFiniteRecord(outcome.results));
        // A refused calculation must also have cleared the filled results record, leaving no old
        // or partial figures for the caller.
        if (c.expected[3] != S_OK) {
            EXPECT_TRUE(AllZero(outcome.results));
        } else if (c.equivalent) {
            // A refused record leaves the last accepted one in force.
            Scenario same;
            c.equivalent(same);
            // The fresh object has seen neither the plain run nor the odd one. Byte-equal results
            // therefore show that nothing of the odd value reached the calculation.
            auto* fresh = New<IUnknown>(c.kind);
            const Outcome expected = Run(fresh, c.kind, same);
            fresh->lpVtbl->Release(fresh);
            EXPECT_EQ(std::memcmp(&outcome.results, &expected.results, sizeof expected.results), 0);
        }

        // The object computes normally again with sound inputs.
        const Outcome again = Run(object, c.kind, Scenario{});
        // Compared byte for byte with the first run, so even a last-digit change caused by
        // leftover state would fail.
        EXPECT_EQ(std::memcmp(&again.results, &plain.results, sizeof plain.results), 0);
        object->lpVtbl->Release(object);
    }
}

// The vanishing divisors give what a divisor of 0 gives, which is no demand or energy.
TEST_F(EngineInputs, VanishingDivisorsGiveZero)
{
    Scenario s;
    // Only the proposed COP vanishes. The baseline keeps its usual one and must use energy, which
    // shows that the proposed zeros come from the divisor and not from an empty schedule or
    // building.
    s.hvacProposed.dHVACEff = kSubnormal;
    auto* hvac = New<IVorn2K_HVAC>(Kind::Hvac);
    const Outcome o = RunSequence(hvac, s.b, s.hvacBaseline, s.hvacProposed);
    hvac->lpVtbl->Release(hvac);
    EXPECT_EQ(o.codes[3], S_OK);
    EXPECT_GT(o.results.dBaselineKWH, 0);
    EXPECT_EQ(o.results.dProposedKW, 0);
    EXPECT_EQ(o.results.dProposedKWH, 0);

    // The same scenario can be reused because the fan run reads only the building and the two fan
    // records, not the cooling record changed above.
    s.vsdProposed.dFanEff = 1e-300;
    auto* vsd = New<IVorn2K_VSD>(Kind::Vsd);
    const Outcome v = RunSequence(vsd, s.b, s.vsdBaseline, s.vsdProposed);
    vsd->lpVtbl->Release(vsd);
    EXPECT_EQ(v.codes[3], S_OK);
    EXPECT_GT(v.results.dBaselineKWH, 0);
    EXPECT_EQ(v.results.dProposedKWH, 0);
}

// A refused record on a fresh object leaves the record it had; nothing non-finite comes out.
TEST_F(EngineInputs, RefusedRecordsOnAFreshObject)
{
    // One number is spoilt in each of the three inputs, including the stop hour of the last day,
    // so no setter gets through and the calculation runs on the object's initial state.
    Scenario s;
    s.b.bldg.dRoofArea = kNaN;
    s.boilerBaseline.dRatedCap = -kInf;
    s.boilerProposed.dOffTime[6] = kNaN;
    auto* boiler = New<IVorn2K_Boiler>(Kind::Boiler);
    const Outcome o = RunSequence(boiler, s.b, s.boilerBaseline, s.boilerProposed);
    boiler->lpVtbl->Release(boiler);
    EXPECT_EQ(o.codes[0], E_INVALIDARG);
    EXPECT_EQ(o.codes[1], E_INVALIDARG);
    EXPECT_EQ(o.codes[2], E_INVALIDARG);
    // Either answer is accepted, since the test does not fix whether the initial state can be
    // calculated. What it does fix is that the results are finite.
    EXPECT_TRUE(o.codes[3] == S_OK || o.codes[3] == E_INVALIDARG);
    EXPECT_TRUE(IsFiniteRecord(o.results));
}

// --- property: random records ---------------------------------------------------------

// Random records around the office building: most numbers near their usual value, some
// beyond their meaningful range (negative, zero, vanishing, subnormal, up to 1e300),
// and now and then a NaN or an infinity in one of them.
class RecordFuzzer {
public:
    // A fixed seed repeats the same run. All draws come from one generator, so adding, removing or
    // reordering a draw changes every record after it. The standard leaves the distributions'
    // algorithms open, so another library may produce other records from the same seed.
    explicit RecordFuzzer(std::uint64_t seed) : m_rng(seed) {}

    // Draws every number of the record around the value it holds, and now and then puts
    // a non-finite number in one of them. Returns whether it did.
    template <class Record>
    bool Numbers(Record& r, double oddShare)
    {
        // The record must hold its usual values on entry, because each new number is scaled from
        // the old one. Codes are left alone here and are drawn separately by the callers.
        const std::vector<std::size_t> offsets = NumberOffsets<Record>();
        for (std::size_t offset : offsets)
            SetNumberAt(r, offset, Number(NumberAt(r, offset), oddShare));
        // About 6 in 100 records get a non-finite number. A building has five records, so about 1
        // - 0.94^5, or 27 in 100 buildings, should be refused.
        if (Uniform() >= 0.06)
            return false;
        const std::size_t pick = offsets[std::uniform_int_distribution<std::size_t>(0, offsets.size() - 1)(m_rng)];
        const double nonFinite[] = {kNaN, kInf, -kInf, -kNaN};
        // Written after the ordinary draws, so no later draw can overwrite it and the returned
        // flag stays true to the record.
        SetNumberAt(r, pick, nonFinite[Int(0, 3)]);
        return true;
    }

    // A code: mostly one of the enumeration's members, sometimes any 32-bit value.
    template <class Enum>
    Enum Code(int first, int last)
    {
        // Nine in ten codes lie within first to last, one in twenty may stray up to 3 beyond
        // either end, and the rest are the low 32 bits of a draw. Odd codes do not count as
        // non-finite, so FuzzClass expects records that hold them to be accepted.
        const double u = Uniform();
        if (u < 0.9)
            return static_cast<Enum>(Int(first, last));
        if (u < 0.95)
            return static_cast<Enum>(Int(first - 3, last + 3));
        return static_cast<Enum>(static_cast<std::int32_t>(m_rng()));
    }

    // Share of numbers beyond their meaningful range in one calculation's records.
    double OddShare()
    {
        // The 0.0 appears twice so that two calculations in five have no odd numbers. The
        // remaining three shares get one in five each.
        const double shares[] = {0.0, 0.0, 0.05, 0.2, 0.6};
        return shares[Int(0, 4)];
    }

    void Randomize(Building& b, double odd, bool& nonFinite)
    {
        b = OfficeBuilding();
        nonFinite = Numbers(b.bldg, odd);
        // Numbers stands to the left of the || so that it runs every time. The other way round,
        // the first non-finite record would skip the rest and leave them at their usual values.
        nonFinite = Numbers(b.walls, odd) || nonFinite;
        nonFinite = Numbers(b.windows, odd) || nonFinite;
        nonFinite = Numbers(b.doors, odd) || nonFinite;
        nonFinite = Numbers(b.hvac, odd) || nonFinite;
        b.bldg.iBldgType = Code<BLDG_TYPE>(SMALLOFFICE, CUSTOM);
        b.bldg.iWeatherCode = Code<WEATHER_CODE>(ARCATA, YUCCA_VALLEY_MARS);
        b.bldg.iRoofWeight = Code<ROOF_WEIGHT>(LIGHT, HEAVY);
        b.bldg.iSuspendCeil = Code<SUSPEND_CEIL>(NONSUSPEND, SUSPEND);
        b.bldg.iActivityType = Code<ACTIVITY_TYPE>(ATHLETICS, WALKING_STANDING);
        b.windows.iSkylightType = Code<SKYLIGHT_TYPE>(STRANSPARENT, STRANSLUCENT);
        b.hvac.iHVACType = Code<HVAC_TYPE>(DX, RECIPROCATING);
        b.hvac.iEconType = Code<ECON_TYPE>(NONE, NONINTEGRATED);
        b.hvac.iFanControl = Code<FAN_CONTROL>(CONSTANT, VSD);
        b.hvac.iHeatType = Code<HEAT_TYPE>(NATURAL_GAS, ELECTRIC_RESISTANCE);
    }

    // The hours are numbers too and get scaled like the others: a usual start of 7 is normally
    // drawn from between 0 and 14, so some days end up with the stop before the start.
    bool Randomize(HVAC_MODEL& r, const HVAC_MODEL& usual, double odd)
    {
        r = usual;
        const bool nonFinite = Numbers(r, odd);
        r.iHVACType = Code<HVAC_TYPE>(DX, RECIPROCATING);
        return nonFinite;
    }

    bool Randomize(VSD_MODEL& r, const VSD_MODEL& usual, double odd)
    {
        r = usual;
        const bool nonFinite = Numbers(r, odd);
        r.iFanControl = Code<FAN_CONTROL>(CONSTANT, VSD);
        return nonFinite;
    }

    // Fields whose usual value is 0 stay 0 in an ordinary draw, since scaling cannot move them.
    // Only the odd draws give them other values.
    bool Randomize(BOILER_MODEL& r, const BOILER_MODEL& usual, double odd)
    {
        r = usual;
        const bool nonFinite = Numbers(r, odd);
        r.iBoilerType = Code<BOILER_TYPE>(ON_OFF, MODULATING);
        r.iBoilerOutput = Code<BOILER_OUTPUT>(STEAM, WATER);
        return nonFinite;
    }

private:
    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng); }
    // Both ends are included, unlike Uniform, which stays below 1. The array picks above rely on
    // this: Int(0, 3) reaches all four elements and no further.
    int Int(int first, int last) { return std::uniform_int_distribution<int>(first, last)(m_rng); }
    double Sign() { return Uniform() < 0.5 ? -1.0 : 1.0; }

    // Returns finite values only, given a finite usual value. FuzzClass depends on this, because
    // it expects a refusal exactly when Numbers reports a non-finite number.
    double Number(double usual, double oddShare)
    {
        // A usual value of 30 gives 0 to 60. With a share of 0 the condition is true for every
        // draw, so no odd number can appear.
        if (Uniform() >= oddShare)
            return usual * Uniform() * 2.0; // within the meaningful range (or 0 .. twice the usual)
        switch (Int(0, 7)) {
        case 0: return 0.0;
        case 1: return -usual * Uniform() * 10.0;
        // Scaling by up to 2^40 gives at most about 5.4e-312, still under the smallest normal
        // double of about 2.2e-308.
        case 2: return Sign() * kSubnormal * std::ldexp(Uniform(), 40);   // subnormal
        // This case runs from 1e-9 down to about 1e-309 and the next from 1e-9 up to 1e-7, so the
        // two meet at the magnitude where SafeDiv begins to divide.
        case 3: return Sign() * std::pow(10.0, -9.0 - 300.0 * Uniform()); // below the threshold
        case 4: return Sign() * std::pow(10.0, -9.0 + 2.0 * Uniform());   // around the threshold
        case 5: return Sign() * std::pow(10.0, 3.0 + 297.0 * Uniform());  // up to 1e300
        case 6: return Sign() * std::numeric_limits<double>::max() * Uniform();
        default: return usual * std::pow(10.0, 6.0 * Uniform());
        }
    }

    std::mt19937_64 m_rng;
};

// Feeds the same inputs to an object behind the binary interface and to an EngineCalc called
// directly, then compares the two after each calculation. The engine must be newly created,
// because the reference starts from value-initialised records. The two counters are added to, not
// reset, so the caller can total several classes.
template <class Iface, class Equipment>
void FuzzClass(Iface* engine, RecordFuzzer& fuzz, const Equipment& usualBaseline, const Equipment& usualProposed,
               int calculations, int& computed, int& refusedResults)
{
    // The inputs last accepted by each operation, fed to a reference engine.
    Building accepted{};
    Equipment acceptedBaseline{};
    Equipment acceptedProposed{};
    // Kept for the whole run, like the object under test, so both go through an equally long
    // series of calculations.
    EngineCalc<Equipment> reference;

    for (int i = 0; i < calculations; ++i) {
        const double odd = fuzz.OddShare();
        Building b;
        bool badBuilding = false;
        fuzz.Randomize(b, odd, badBuilding);
        Equipment baseline{};
        Equipment proposed{};
        const bool badBaseline = fuzz.Randomize(baseline, usualBaseline, odd);
        const bool badProposed = fuzz.Randomize(proposed, usualProposed, odd);

        const Outcome o = RunSequence(engine, b, baseline, proposed);
        SCOPED_TRACE(testing::Message() << "calculation " << i);
        // A failed assertion returns from this function only and leaves the remaining calculations
        // undone. The caller notices that through its total.
        ASSERT_EQ(o.codes[0], badBuilding ? E_INVALIDARG : S_OK);
        ASSERT_EQ(o.codes[1], badBaseline ? E_INVALIDARG : S_OK);
        ASSERT_EQ(o.codes[2], badProposed ? E_INVALIDARG : S_OK);
        ASSERT_TRUE(o.codes[3] == S_OK || o.codes[3] == E_INVALIDARG) << o.codes[3];
        ASSERT_TRUE(IsFiniteRecord(o.results));
        if (o.codes[3] != S_OK) {
            ASSERT_TRUE(AllZero(o.results));
            ++refusedResults;
        } else {
            ++computed;
        }

        // The object computed from the last accepted records.
        if (!badBuilding)
            accepted = b;
        // A refused record leaves its copy unchanged, so the reference gets the previous accepted
        // one. Each of the three inputs is tracked separately, because one may be refused while
        // the others are taken.
        if (!badBaseline)
            acceptedBaseline = baseline;
        if (!badProposed)
            acceptedProposed = proposed;
        reference.SetBldgParams(accepted.bldg, accepted.walls, accepted.windows, accepted.doors, accepted.hvac);
        reference.SetBaselineParams(acceptedBaseline);
        reference.SetProposedParams(acceptedProposed);
        CALC_RESULTS expected{};
        // The reference answers with a bool, which must be true exactly when the object answered
        // S_OK.
        ASSERT_EQ(reference.CalcResults(expected), o.codes[3] == S_OK);
        // Checked for refused calculations as well: the object's results are known to be all 0 by
        // then, so the reference must have left zeros too.
        ASSERT_EQ(std::memcmp(&expected, &o.results, sizeof expected), 0);
    }
}

TEST_F(EngineInputs, RandomRecordsNeverGiveNonFiniteResults)
{
    constexpr int kCalculations = 20000;
    // One fuzzer serves all three classes, so the records of the second and third depend on how
    // many draws went before. Changing the order of the calls or the counts changes their inputs.
    RecordFuzzer fuzz(20031215);
    const Scenario usual;
    int computed = 0;
    int refusedResults = 0;

    auto* boiler = New<IVorn2K_Boiler>(Kind::Boiler);
    auto* hvac = New<IVorn2K_HVAC>(Kind::Hvac);
    auto* vsd = New<IVorn2K_VSD>(Kind::Vsd);
    ASSERT_TRUE(boiler && hvac && vsd);
    FuzzClass(boiler, fuzz, usual.boilerBaseline, usual.boilerProposed, kCalculations / 3, computed, refusedResults);
    FuzzClass(hvac, fuzz, usual.hvacBaseline, usual.hvacProposed, kCalculations / 3, computed, refusedResults);
    // Takes what the integer division leaves over: 20000 / 3 is 6666, so the first two classes run
    // 6666 calculations each and this one 6668.
    FuzzClass(vsd, fuzz, usual.vsdBaseline, usual.vsdProposed, kCalculations - 2 * (kCalculations / 3), computed,
              refusedResults);
    boiler->lpVtbl->Release(boiler);
    hvac->lpVtbl->Release(hvac);
    vsd->lpVtbl->Release(vsd);

    // The total falls short if FuzzClass stopped early for one of the classes, because each
    // completed calculation adds one to exactly one counter.
    EXPECT_EQ(computed + refusedResults, kCalculations);
    // Most calculations give numbers: the refusal is kept for inputs that overflow.
    EXPECT_GT(computed, kCalculations * 3 / 4) << refusedResults << " calculations refused";
    std::printf("%d calculations: %d computed, %d refused\n", kCalculations, computed, refusedResults);
}

} // namespace
} // namespace vorn::engine
