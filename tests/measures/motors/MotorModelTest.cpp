// The motor model: both load paths, the speed classes, the curve choice, a
// missing reference row, operating hours and the savings record.
#include "MotorFixture.h"

#include "DialogScript.h"
#include "shell/Utils.h"

#include "VornEngineRecords.h"

#include <QLocale>

#include <cmath>
#include <vector>

namespace {

class MotorModelTest : public MotorDataTest {
protected:
    void SetUp() override
    {
        MotorDataTest::SetUp();
        // 30 hp, 1800 rpm class: flat curves, EPACT minimum 93.0.
        AddFlatCurves(30, 1800, 1);
        AddEPACT(30, 1800, 1, 93.0f);
        // 30 hp, 3600 rpm class: flat curves, EPACT minimum 91.0.
        AddFlatCurves(30, 3600, 1);
        AddEPACT(30, 3600, 1, 91.0f);
        // 30 hp, 900 rpm class: curves but no EPACT minimum.
        AddFlatCurves(30, 900, 1);
        // 50 hp: the below-EPACT curve gives 0.9 of full-load efficiency, the other 1.0.
        AddCurve(50, 1800, 1, kCurveBelowEPACT, 0.9f);
        AddCurve(50, 1800, 1, kCurveAtEPACT, 1.0f);
        AddCurve(50, 1800, 1, kCurvePowerFactor, 1.0f);
        // 90.5 lies between 90 and 91, so one point of efficiency lost to rewinding decides which
        // of the two efficiency curves applies to a 91 % nameplate.
        AddEPACT(50, 1800, 1, 90.5f);
        // 40 hp: an EPACT minimum but no curves.
        AddEPACT(40, 1800, 1, 93.0f);
    }
};

// Balanced readings with KW and PowerFactor left at their defaults, so the model has to work out
// the input kW from volts and amps.
MotorMeasurement Phases(float volts, float amps)
{
    MotorMeasurement m;
    m.VoltsAB = m.VoltsBC = m.VoltsCA = volts;
    m.AmpsA = m.AmpsB = m.AmpsC = amps;
    return m;
}

// Sets nothing but KW, which selects the measured-kW path; the phase readings stay at their
// defaults.
MotorMeasurement MeasuredKW(float kW)
{
    MotorMeasurement m;
    m.KW = kW;
    return m;
}

TEST_F(MotorModelTest, WorkedCases)
{
    const MotorNameplate existing = Nameplate(30, 1750, 90);
    MotorMeasurement phasesAndPF = Phases(460, 30);
    phasesAndPF.PowerFactor = 85;
    MotorMeasurement onePhaseMissing = Phases(460, 30);
    // A zero reading counts as unmeasured. The model returns zeros here instead of averaging the
    // two phases that remain.
    onePhaseMissing.AmpsB = 0;

    // target is the motor whose result is wanted and measured is the one the readings were taken
    // on. They differ just in the proposed rows, where existingMotor is false.
    struct Case {
        const char* name;
        MotorNameplate target;
        MotorNameplate measured;
        MotorMeasurement measurement;
        bool existingMotor;
        float load, bhp, kw;
    };
    // With flat curves the figures can be checked by hand. 20 kW at 90 % is 18 kW at the shaft: 18
    // / 0.7457 = 24.14 BHP, a load of 0.8046 on 30 hp, and 18 / 0.93 = 19.35 kW. From volts and
    // amps, 460 x 30 x 1.732 / 1000 = 23.90 kVA, and at a power factor of 0.85 that is 20.317 kW.
    // With that factor measured, the result becomes 20.317 x 90 / 93 = 19.66.
    const std::vector<Case> cases = {
        // kW / EPACT minimum at the measured BHP, not the measured 20 kW.
        {"measured kW 20", existing, existing, MeasuredKW(20), true, 0.8046f, 24.14f, 19.35f},
        // The own input from volts, amps and the power-factor curve.
        {"volts and amps", existing, existing, Phases(460, 30), true, 0.8174f, 24.52f, 20.317f},
        // A measured power factor takes the three-phase kW onto the measured-kW path.
        {"volts, amps and power factor", existing, existing, phasesAndPF, true, 0.8174f, 24.52f, 19.66f},
        {"one phase unmeasured", existing, existing, onePhaseMissing, true, 0, 0, 0},
        {"1801 rpm is the 3600 class", Nameplate(30, 1801, 90), Nameplate(30, 1801, 90), MeasuredKW(20), true, 0.8046f,
         24.14f, 19.78f},
        // No EPACT minimum for 900 rpm: no result rather than a negative kW.
        {"900 rpm has no EPACT row", Nameplate(30, 900, 90), Nameplate(30, 900, 90), MeasuredKW(20), true, 0, 0, 0},
        {"900 rpm, volts and amps", Nameplate(30, 900, 90), Nameplate(30, 900, 90), Phases(460, 30), true, 0, 0, 0},
        {"rpm 0 is incomplete", Nameplate(30, 0, 90), Nameplate(30, 0, 90), MeasuredKW(20), true, 0, 0, 0},
        {"no efficiency is incomplete", Nameplate(30, 1750, 0), Nameplate(30, 1750, 0), MeasuredKW(20), true, 0, 0, 0},
        {"no measurement", existing, existing, MotorMeasurement(), true, 0, 0, 0},
        // A larger proposed motor: its load by its own HP, its efficiency read at the existing load.
        {"proposed 40 hp at 95 %", Nameplate(40, 1780, 95), existing, MeasuredKW(20), false, 0.6035f, 24.14f, 18.947f},
        {"proposed 40 hp at 92 %", Nameplate(40, 1780, 92), existing, MeasuredKW(20), false, 0.6035f, 24.14f, 19.565f},
        // A rewound 91 % motor runs at 90 %, under the 90.5 minimum: the below-EPACT curve.
        {"rewound", Nameplate(50, 1780, 91, 1), Nameplate(50, 1780, 91, 1), MeasuredKW(30), true, 0.6517f, 32.587f,
         26.851f},
        {"not rewound", Nameplate(50, 1780, 91), Nameplate(50, 1780, 91), MeasuredKW(30), true, 0.7322f, 36.610f,
         30.166f},
        {"rewound counts only as 1", Nameplate(50, 1780, 91, 2), Nameplate(50, 1780, 91, 2), MeasuredKW(30), true,
         0.7322f, 36.610f, 30.166f},
        {"no curves", Nameplate(40, 1780, 90), Nameplate(40, 1780, 90), MeasuredKW(20), true, 0, 0, 0},
    };
    // The proposed 40 hp motor keeps the existing 24.14 BHP, so its load is 24.14 / 40 = 0.6035
    // and its input 18 / 0.95 = 18.947 kW. The rewound 50 hp motor runs at 0.90 x 0.9 = 0.81: 30 x
    // 0.81 = 24.3 kW at the shaft, 32.587 BHP, and 24.3 / 0.905 = 26.851 kW. Not rewound it keeps
    // 0.91, which gives 27.3 kW and 30.166.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotorLoadResult result;
        // Starting from 99 proves that the cases expecting zeros have them written, rather than
        // passing on untouched defaults.
        result.Load = result.BHP = result.KW = 99;
        CalcMotorLoad(c.target, c.measured, c.measurement, c.existingMotor, result);
        EXPECT_NEAR(result.Load, c.load, 0.0005);
        EXPECT_NEAR(result.BHP, c.bhp, 0.01);
        EXPECT_NEAR(result.KW, c.kw, 0.01);
        // A missing minimum is reported as -1. Used as a divisor it would turn the kW negative,
        // which this check catches in each case.
        EXPECT_GE(result.KW, 0.0f);
    }
}

TEST_F(MotorModelTest, StartingLoadAndLookups)
{
    // 20 x 0.90 / (30 x 0.7457) = 0.8046. A zero efficiency or zero HP gives a load of 0, not a
    // division by zero.
    EXPECT_NEAR(EstimateLoadFromKW(30, 90, 20), 0.8046, 0.0001);
    EXPECT_EQ(EstimateLoadFromKW(30, 0, 20), 0.0);
    EXPECT_EQ(EstimateLoadFromKW(0, 90, 20), 0.0);
    MotorNameplate noVolts = Nameplate(30, 1750, 90);
    noVolts.Volts = 0;
    EXPECT_EQ(EstimateLoadFromVoltsAmps(noVolts, Phases(460, 30)), 0.0);

    struct Speed {
        float rpm, cls;
    };
    // A speed goes to the lowest class that is not below it, so 1000 becomes 1200 and 1801 already
    // becomes 3600, while an exact 900 or 1200 stays.
    for (const Speed& s : {Speed{1750, 1800}, Speed{1801, 3600}, Speed{900, 900}, Speed{1200, 1200}, Speed{1000, 1200}})
        EXPECT_EQ(SynchronousSpeed(s.rpm), s.cls) << s.rpm;

    EXPECT_EQ(GetEPACTEfficiency(30, 1, 1800), 93.0f);
    // The lookup matches the speed class exactly, so callers must pass it through SynchronousSpeed
    // first; a nameplate 1750 finds no row and gives -1.
    EXPECT_EQ(GetEPACTEfficiency(30, 1, 1750), -1.0f);
    EXPECT_EQ(GetEPACTEfficiency(30, 0, 1800), -1.0f);

    // The 7, 8, 9 must survive a lookup without a row: GetMotorCoefficients then leaves the
    // caller's curve alone, and the caller has to start from a value it can recognise.
    MotorCurve curve{0, 7, 8, 9};
    GetMotorCoefficients(40, 1, 1800, kCurveAtEPACT, curve);
    EXPECT_EQ(curve, (MotorCurve{0, 7, 8, 9}));
    GetMotorCoefficients(50, 1, 1800, kCurveBelowEPACT, curve);
    EXPECT_EQ(curve, (MotorCurve{0, 0.9f, 0, 0}));
    // Elements 1 to 3 are the constant, linear and square terms, and element 0 takes no part: 0.5
    // + 1 x 0.8 - 0.5 x 0.64 = 0.98.
    EXPECT_NEAR(EvalMotorCurve(MotorCurve{0, 0.5f, 1, -0.5f}, 0.8), 0.5 + 0.8 - 0.32, 1e-6);

    // Unlike GetEPACTEfficiency, this takes the nameplate rpm and finds the class itself. It needs
    // both the curves and the minimum.
    EXPECT_TRUE(HasMotorReferenceData(30, 1, 1750));
    EXPECT_FALSE(HasMotorReferenceData(30, 1, 900));  // curves, no EPACT row
    EXPECT_FALSE(HasMotorReferenceData(40, 1, 1750)); // EPACT row, no curves
    EXPECT_FALSE(HasMotorReferenceData(30, 0, 1750));
}

TEST_F(MotorModelTest, LookupsBindTheirNumbersWhateverTheLocale)
{
    AddFlatCurves(7.5f, 1800, 0);
    AddEPACT(7.5f, 1800, 0, 88.5f);
    // A default-constructed QLocale copies the current default, so it must be taken before the
    // default is changed.
    const QLocale saved;
    // German writes 7.5 as 7,5. A number formatted into the SQL text with this locale would break
    // the statement or miss the row.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const float epact = GetEPACTEfficiency(7.5f, 0, 1800);
    MotorCurve curve{};
    GetMotorCoefficients(7.5f, 0, 1800, kCurvePowerFactor, curve);
    MotorNameplate motor = Nameplate(7.5f, 1750, 88.0f);
    motor.Enclosure = 0;
    SaveMotorDetails(motor, 5);
    MotorNameplate back;
    LoadMotorDetails(back, 5);
    // The default locale belongs to the whole process, so it is put back before the checks and
    // before another test runs.
    QLocale::setDefault(saved);
    EXPECT_EQ(epact, 88.5f);
    EXPECT_EQ(curve[1], 1.0f);
    EXPECT_EQ(back.HP, 7.5f);
}

TEST_F(MotorModelTest, OperatingHours)
{
    struct Case {
        float perDay, days, weeks, duty, hours;
        bool warns;
    };
    // The schedule is scaled by 8760 / 8736, so that 52 weeks of 7 days make a full year. 24 x 7 x
    // 53 = 8904 becomes 8928.46, more than a year holds, and that is the case that warns. 8 x 5 x
    // 50 x 0.5 = 1000 becomes 1002.75.
    const std::vector<Case> cases = {
        {24, 7, 52, 1.0f, 8760.0f, false},
        {24, 7, 53, 1.0f, 8928.46f, true},
        {8, 5, 50, 0.5f, 1002.75f, false},
        {0, 7, 52, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty script, so the box count below is its own. The answer has
        // to be queued before the calculation asks for it.
        DialogScript::Instance().Reset();
        if (c.warns)
            DialogScript::Instance().AnswerMsgBox(vbOK);
        MotorHours h;
        h.HoursPerDay = c.perDay;
        h.DaysPerWeek = c.days;
        h.WeeksPerYear = c.weeks;
        h.DutyCycle = c.duty;
        CalcOperatingHours(h);
        EXPECT_NEAR(h.Hours, c.hours, 0.01) << c.weeks;
        const auto& boxes = DialogScript::Instance().MsgBoxes();
        // Fatal on purpose, since boxes[0] is read next.
        ASSERT_EQ(boxes.size(), c.warns ? 1 : 0) << c.weeks;
        if (c.warns) {
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("Please check input!"));
            EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
            EXPECT_EQ(boxes[0].icon(), MsgBoxIconText(vbExclamation));
        }
    }
}

TEST_F(MotorModelTest, SavingsScaleEachSideByItsQuantity)
{
    MotorLoadResult existing;
    existing.KW = 20;
    MotorLoadResult proposed;
    proposed.KW = 18;
    MotorHours he;
    he.Hours = 4000;
    MotorHours hp;
    hp.Hours = 3000;
    CALC_RESULTS s{};
    // These four fields start at 7 to show that FillMotorSavings clears them and does not merely
    // skip them.
    s.dBaselineTherms = s.dProposedTherms = s.dBaselineHourMod = s.dProposedHourMod = 7;
    // The kW is multiplied by the quantity and the hours are not: 20 x 3 = 60 kW and 60 x 4000 =
    // 240,000 kWh, against 18 x 2 = 36 kW and 36 x 3000 = 108,000 kWh.
    FillMotorSavings(existing, 3, he, proposed, 2, hp, s);
    EXPECT_DOUBLE_EQ(s.dBaselineKW, 60);
    EXPECT_DOUBLE_EQ(s.dBaselineKWH, 240000);
    EXPECT_DOUBLE_EQ(s.dBaselineHourFL, 4000);
    EXPECT_DOUBLE_EQ(s.dProposedKW, 36);
    EXPECT_DOUBLE_EQ(s.dProposedKWH, 108000);
    EXPECT_DOUBLE_EQ(s.dProposedHourFL, 3000);
    for (double zero : {s.dBaselineTherms, s.dProposedTherms, s.dBaselineHourMod, s.dProposedHourMod})
        EXPECT_EQ(zero, 0.0);
}

} // namespace
