// The motor records: nameplate, measurement, hours, results and speed-bin
// profiles between memory and the working database; and the shipped curves.
#include "MotorFixture.h"

#include "DialogScript.h"

#include <QStringList>

namespace {

using MotorRecordsTest = MotorDataTest;

// Covers the text rules of both records: an empty string is stored as one space and comes back
// empty, and surrounding spaces are trimmed, so " M-1 " returns as "M-1".
TEST_F(MotorRecordsTest, NameplateAndMeasurementRoundTrip)
{
    MotorNameplate n = Nameplate(7.5f, 1755, 91.7f, 1);
    n.ServiceFactor = 1.15f;
    n.EffLetterCode = QStringLiteral("D");
    n.ModelNum = QStringLiteral(" M-1 ");
    n.SerialNum = QStringLiteral("S'42"); // quotes are data, not SQL
    n.NEMAClass = 1;
    n.Frame = QStringLiteral("213T");
    SaveMotorDetails(n, 3);
    // Reads the column directly because the loader trims, which would hide the stored space.
    EXPECT_EQ(Value(QStringLiteral("SELECT Manufacturer FROM MotorDetails WHERE ID = 3")).toString(),
              QStringLiteral(" "));

    MotorNameplate back;
    // An old value in the record shows that an empty stored text replaces it instead of being
    // passed over.
    back.Manufacturer = QStringLiteral("old");
    LoadMotorDetails(back, 3);
    EXPECT_EQ(back.Rewound, 1);
    EXPECT_EQ(back.HP, 7.5f);
    EXPECT_EQ(back.RPM, 1755.0f);
    EXPECT_EQ(back.ServiceFactor, 1.15f);
    // Exact equality holds only if the database keeps at least float precision; a value rounded on
    // its way in would fail here.
    EXPECT_EQ(back.Efficiency, 91.7f);
    EXPECT_EQ(back.Manufacturer, QString());
    EXPECT_EQ(back.ModelNum, QStringLiteral("M-1"));
    EXPECT_EQ(back.SerialNum, QStringLiteral("S'42"));
    EXPECT_EQ(back.EffLetterCode, QStringLiteral("D"));
    EXPECT_EQ(back.NEMAClass, 1);
    EXPECT_EQ(back.Enclosure, 1);
    EXPECT_EQ(back.Frame, QStringLiteral("213T"));

    MotorMeasurement m;
    m.CurDate = QStringLiteral("03/04/03");
    m.NormalLoad = 1;
    m.KW = 12.5f;
    m.VoltsCA = 458;
    m.AmpsC = 17.25f;
    SaveMotorFieldMeasurement(m, 4);
    EXPECT_EQ(Value(QStringLiteral("SELECT CurTime FROM MotorFieldMeasurement WHERE ID = 4")).toString(),
              QStringLiteral(" "));
    MotorMeasurement mb;
    LoadMotorFieldMeasurement(mb, 4);
    EXPECT_EQ(mb.CurDate, QStringLiteral("03/04/03"));
    EXPECT_EQ(mb.CurTime, QString());
    EXPECT_EQ(mb.NormalLoad, 1);
    EXPECT_EQ(mb.KW, 12.5f);
    EXPECT_EQ(mb.VoltsCA, 458.0f);
    EXPECT_EQ(mb.AmpsC, 17.25f);

    // A second save updates the one row.
    n.HP = 10;
    // The id is the key of the save: a known id is overwritten, so saving twice must not leave two
    // rows.
    SaveMotorDetails(n, 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM MotorDetails WHERE ID = 3")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT HP FROM MotorDetails WHERE ID = 3")).toDouble(), 10.0);
}

// A load that finds no row leaves the nameplate, measurement, result and hours as the caller had
// them. Speed profiles behave differently and are cleared, so a caller can't use them to keep
// earlier percentages.
TEST_F(MotorRecordsTest, MissingRowsLeaveRecordsAsTheyWere)
{
    MotorNameplate n = Nameplate(20, 1770, 93);
    n.Manufacturer = QStringLiteral("Kept");
    LoadMotorDetails(n, 77);
    EXPECT_EQ(n.HP, 20.0f);
    EXPECT_EQ(n.Manufacturer, QStringLiteral("Kept"));

    MotorMeasurement m;
    m.KW = 5;
    LoadMotorFieldMeasurement(m, 77);
    EXPECT_EQ(m.KW, 5.0f);

    MotorLoadResult r;
    r.BHP = 3;
    LoadMotorResults(r, 77);
    EXPECT_EQ(r.BHP, 3.0f);

    MotorHours h;
    h.Hours = 12;
    LoadMotorHours(h, 77);
    EXPECT_EQ(h.Hours, 12.0f);

    SpeedProfile p;
    // The 9s make the clearing visible. Bins run from 1 to 20, and element 0 is not checked.
    p.fill(9);
    LoadOperatingPercentages(p, 77);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(p[i], 0.0f);
}

// Hours and results share the MotorDetails row with the nameplate, so each save may write its own
// columns only. They differ when the row is absent: saving results creates it, saving hours does
// not.
TEST_F(MotorRecordsTest, HoursAndResultsTouchOnlyTheirColumns)
{
    MotorHours h;
    h.HoursPerDay = 24;
    h.DaysPerWeek = 7;
    h.WeeksPerYear = 53;
    h.DutyCycle = 1;
    SaveMotorHours(h, 9);
    // No row yet, so these hours are dropped. This is why they are saved again further down.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM MotorDetails WHERE ID = 9")).toInt(), 0);

    MotorLoadResult r;
    r.Load = 0.805f;
    r.BHP = 24.14f;
    r.KW = 19.35f;
    SaveMotorResults(r, 9);
    // The new row must leave the nameplate columns NULL. The kW is compared with a bound because
    // 19.35 is not exact as a float.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM MotorDetails WHERE ID = 9 AND HP IS NULL "
                                   "AND Manufacturer IS NULL AND KW > 19.3"))
                  .toInt(),
              1);

    // Now that the results have created the row, the hours are kept, and the results checked below
    // must come through this save unchanged.
    SaveMotorHours(h, 9);
    MotorLoadResult rb;
    LoadMotorResults(rb, 9);
    EXPECT_EQ(rb.Load, 0.805f);
    EXPECT_EQ(rb.BHP, 24.14f);
    EXPECT_EQ(rb.KW, 19.35f);

    // Loading the hours recomputes them, with the warning.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    MotorHours hb;
    LoadMotorHours(hb, 9);
    // 24 x 7 x 53 = 8904, times 8760 / 8736, is 8928.46.
    EXPECT_NEAR(hb.Hours, 8928.46, 0.01);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Please check input!"));
}

TEST_F(MotorRecordsTest, SpeedProfilesByColumnName)
{
    // Bin i belongs to the column named 5 x i, and its value here is 0.5 x i. Each bin therefore
    // holds a different number, and a shifted column would show.
    SpeedProfile p{};
    for (int i = 1; i <= 20; ++i)
        p[i] = 0.5f * i;
    SaveOperatingPercentages(p, 2);
    // The double quotes make 5 a column name; without them SQL would return the number 5.
    EXPECT_EQ(Value(QStringLiteral("SELECT \"5\" FROM OperatingPercentages WHERE ID = 2")).toDouble(), 0.5);
    EXPECT_EQ(Value(QStringLiteral("SELECT \"100\" FROM OperatingPercentages WHERE ID = 2")).toDouble(), 10.0);
    SpeedProfile back{};
    LoadOperatingPercentages(back, 2);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(back[i], p[i]) << i;
    EXPECT_EQ(SpeedBinColumn(1), QStringLiteral("5"));
    EXPECT_EQ(SpeedBinColumn(20), QStringLiteral("100"));

    // Removes the rows already there, so that strategy 3 has one row and strategy 4 has none.
    Exec(QStringLiteral("DELETE FROM PVSDEfficiency"));
    Exec(QStringLiteral("INSERT INTO PVSDEfficiency (Strategy, \"5\", \"50\", \"100\") VALUES (3, 0.1, 0.2, 1)"));
    SpeedProfile drive{};
    LoadPVSDEfficiency(drive, 3);
    EXPECT_FLOAT_EQ(drive[1], 0.1f);
    EXPECT_FLOAT_EQ(drive[10], 0.2f);
    EXPECT_FLOAT_EQ(drive[20], 1.0f);
    // The insert gave no value for the 10 % column, and an unset bin reads as 0.
    EXPECT_EQ(drive[2], 0.0f);
    // drive still holds the row for strategy 3, so the 0 below shows that a missing strategy
    // clears the profile.
    LoadPVSDEfficiency(drive, 4);
    EXPECT_EQ(drive[20], 0.0f);
}

// The shipped reference rows, not a fixture: every size the motor page offers
// has its three curves in every speed class and enclosure, each worth 1 at
// full load; the EPACT minimums are those of the public table.
TEST(ShippedMotorReference, CurvesForEveryOfferedSize)
{
    TempProgramFolder folder;
    folder.OpenGlobals();
    SetYearValues(2003);
    const QStringList sizes = QStringLiteral("1 1.5 2 3 5 7.5 10 15 20 25 30 40 50 60 75 100 125 150 200 250 300 "
                                             "350 400 450 500")
                                  .split(QLatin1Char(' '));
    // 25 sizes in 4 speed classes, 2 enclosures and 3 curve types make 600 lookups.
    for (const QString& size : sizes)
        for (float speed : {900.0f, 1200.0f, 1800.0f, 3600.0f})
            for (qint16 enclosure : {0, 1})
                for (qint16 type : {0, 1, 2}) {
                    MotorCurve c{};
                    // A lookup without a row leaves the curve alone, so -99 would stay in the sum
                    // and fail the check for that size.
                    c[1] = -99;
                    GetMotorCoefficients(size.toFloat(), enclosure, speed, type, c);
                    // At a load of 1 the linear and square terms equal their coefficients, so the
                    // plain sum is the curve's value at full load.
                    EXPECT_NEAR(c[1] + c[2] + c[3], 1.0, 1e-4) << size.toStdString() << " " << speed;
                    EXPECT_GT(EvalMotorCurve(c, 0.5), 0.5);
                }
    EXPECT_EQ(GetEPACTEfficiency(10, 1, 1800), 89.5f);
    // No minimum for this size, speed and enclosure, hence -1 rather than 0.
    EXPECT_EQ(GetEPACTEfficiency(1, 0, 3600), -1.0f);
    EXPECT_EQ(GetEPACTEfficiency(200, 0, 1200), 94.5f);
}

} // namespace
