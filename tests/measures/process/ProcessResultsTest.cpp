// The results sheets of the injection molder, dairy pump and compressed-air
// measures show the savings and the incentive the measure stores, a loss
// with its minus sign, and the measure's report section prints them.
#include "PageFixture.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"

#include <QLabel>

#include <functional>

namespace {

// Checks that one stored result reaches the user unchanged in two places, on the results sheet and
// in the printed section. Each case builds its own measure 1, opens the sheet, which calculates
// and stores, and then prints the section from the same row. The expected texts are formatted from
// the stored value and not written out, so the test follows the database whatever the figures are.
// Cases share the ID and the tables, and for that reason the loop empties the measure tables
// before each one and unloads the page after it.
class ProcessResultsTest : public PageTest {
protected:
    static constexpr qint16 kMeasure = 1;

    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(2003);
        EntryMethod = 2;
        SubmittalLevel = 2;
        // Replaces the rate row so that the incentive is $0.08 per kWh whatever rates the data
        // came with.
        Exec(QStringLiteral("DELETE FROM EndUseType WHERE ID = 4"));
        Exec(QStringLiteral("INSERT INTO EndUseType (ID, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                            "VALUES (4, 0.08, 0.08, 0.08, 0.08)"));
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Plant', 1)"));
        Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (1, 'Plant 2')"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 1)"));
        DataChanged = false;
    }

    // Inserts with the fixed ID 1, so the previous case's Measure row must be gone by then.
    static void AddMeasure(qint16 typeID)
    {
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, MissingData) "
                            "VALUES (1, 'Process measure', ?, 2, 1, '')"),
             {typeID});
    }

    // Standard hydraulic machines in place of all-electric ones, derated at 2,000 tons.
    static void ElectricMoldersReplacedByHydraulicOnes()
    {
        AddMeasure(6);
        // The molder row has to be created first, since the next statement only updates it.
        ASSERT_EQ(EnsureInjMolderMeasure(kMeasure), kMeasure);
        Exec(QStringLiteral("UPDATE InjectionMolderMeasure SET QtyMachine = 2, Type = 4, ProductionRate = 500, "
                            "OpHours = 6000, PropQtyMachine = 2, PropType = 1, PropCapacity = 2000, "
                            "PropProductionRate = 500, PropOpHours = 6000 WHERE ID = 1"));
    }

    // 20 hp premium motors, 20 h a day, a turbine in place of the water ring pump.
    static void WaterRingPumpReplacedByATurbine()
    {
        AddMeasure(10);
        ASSERT_EQ(EnsureDairyPumpMeasure(kMeasure), kMeasure);
        Exec(QStringLiteral(
            "UPDATE DairyPumpMeasure SET OpHoursPerDayE = 20, OpHoursPerDayP = 20, PrimPumpSizeE = 10, "
            "PrimTypeofMotorE = 2, VacuumTypeE = 2, PrimPumpSizeP = 10, PrimTypeofMotorP = 2, "
            "VacuumTypeP = 1, AddPumpSizeE = 1, AddTypeofServiceP = 1, PrimASDInstalledP = 0 WHERE ID = 1"));
    }

    // 500 ACFM at 100 bhp rated 125 psig, load/unload, a 100 hp 1800 rpm
    // TEFC motor of 95 %, all year; the library's package power at 100 psig.
    static void Compressor(double opPressure, double libraryPower)
    {
        AddMeasure(8);
        // The lookup tables are replaced rather than extended, so that the calculation can find
        // nothing but the rows given here.
        Exec(QStringLiteral("DELETE FROM CompType"));
        Exec(QStringLiteral("INSERT INTO CompType (ID, Description, MinHP, MaxHP) VALUES (1, 'Rotary Screw', 5, 100)"));
        Exec(QStringLiteral("DELETE FROM EPACTEfficiency"));
        Exec(
            QStringLiteral("INSERT INTO EPACTEfficiency (HP, RPM, Enclosure, Efficiency) VALUES (100, 1800, 1, 94.5)"));
        Exec(QStringLiteral("DELETE FROM CompressorLib"));
        // The cases use 110 and 100 psig, both within these two ratings; a pressure below the
        // lowest rating cannot be calculated. The library power is the yardstick: 20 makes the
        // measure save, 10 makes it a loss.
        Exec(QStringLiteral("INSERT INTO CompressorLib (ID, HP, IDCompType, IDControlType, RatedPressure, "
                            "SpecPackagePower) VALUES (1, 100, 1, 4, 100, ?), (2, 100, 1, 4, 125, 22)"),
             {libraryPower});
        Exec(
            QStringLiteral("INSERT INTO AirCompressorMeasure (ID, NumUnits, Description, CompManuf, CompModel, "
                           "CompType, CompControl, CompStorage, CompPressure, OpPressure, CompAirFlow, CompBHP, "
                           "MotorManuf, MotorModel, MotorHP, MotorRPM, MotorServFactor, MotorEncl, MotorNomEff, "
                           "OpHoursID, NumShifts) VALUES (1, 1, ' ', ' ', ' ', 1, 4, 5000, 125, ?, 500, 100, ' ', ' ', "
                           "100, 1800, 1.15, 1, 95, 1, 0)"),
            {opPressure});
        Exec(QStringLiteral("INSERT INTO HoursPerMonth (ID, January, February, March, April, May, June, July, August, "
                            "September, October, November, December) "
                            "VALUES (1, 744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744)"));
    }
};

// A figure of a results sheet: the label showing it, the column storing it,
// and how the sheet and the report section format it.
struct Figure {
    const char* label;
    // A plain name is a column of Measure; "Table.Column" names another table, as with the two kW
    // reductions of the dairy pump.
    const char* column;
    QString shown;
    // Kept apart from the sheet's format because they can differ: the molder's -331.07 kW is
    // -331.1 on the sheet and has two decimals in print.
    QString printed;
};

TEST_F(ProcessResultsTest, TheSheetShowsTheSavingsItStoresAndTheReportPrintsThem)
{
    const QString one = QStringLiteral("###,###,##0.0");
    const QString whole = QStringLiteral("###,###,##0");
    const QString money = QStringLiteral("$###,###,##0.00");
    const Figure kW{"lblSaveKW", "SavedKW", kShowOneDecimal, QStringLiteral("#,##0.0")};
    const Figure kWh{"lblSaveKWh", "SavedKWh", kShowWhole, QStringLiteral("#,##0")};
    const Figure incentive{"lblIncentive", "Incentive", money, money};
    const struct {
        const char* name;
        // Called inside the loop, after the tables are emptied, not when the list is built.
        std::function<void()> rows;
        const char* sheet;
        const char* section;
        // Applies to every figure of the case: demand, energy and incentive must all have the same
        // sign.
        bool loss;
        QList<Figure> figures;
    } cases[] = {
        {"injection molders using more",
         ElectricMoldersReplacedByHydraulicOnes,
         "frmInjMolder2",
         "MSInjMold.html",
         true,
         {{"lblSaveKW", "SavedKW", one, QStringLiteral("#,##0.00")},
          {"lblSaveKWh", "SavedKWh", whole, QStringLiteral("#,##0")},
          incentive}},
        {"a vacuum pump using more",
         WaterRingPumpReplacedByATurbine,
         "frmCSDairyPumps2",
         "MSDairyPump.html",
         true,
         {{"lblSaveKWMilking", "DairyPumpMeasure.MilkingReductionkW", one, one},
          {"lblSaveKWWash", "DairyPumpMeasure.WashReductionkW", one, one},
          {"lblSaveKWh", "SavedKWh", whole, whole},
          incentive}},
        // 329,902.9 kWh saved: 329,903 on the sheet and in print, one more than
        // the difference of the two whole figures above it on the sheet.
        {"a compressor saving against the library",
         [] { Compressor(110, 20); },
         "frmCMAirComp3",
         "MSAirComp.html",
         false,
         {kW, kWh, incentive}},
        {"a compressor using more than the library's",
         [] { Compressor(100, 10); },
         "frmCMAirComp3",
         "MSAirComp.html",
         true,
         {kW, kWh, incentive}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses ID 1 again, so a row left by the one before would collide with the new
        // insert.
        for (const char* table :
             {"Measure", "InjectionMolderMeasure", "DairyPumpMeasure", "AirCompressorMeasure", "HoursPerMonth"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        c.rows();
        Page* page = Load(QLatin1String(c.sheet));
        ASSERT_NE(page, nullptr);
        // This stores the results. Printing must come after it, or the section would show a
        // measure without savings.
        page->DoFormDisplay(1, 1, 1, kMeasure);
        const QString section = PrintTemplate(QLatin1String(c.section), kMeasure);
        for (const Figure& figure : c.figures) {
            SCOPED_TRACE(figure.label);
            // "DairyPumpMeasure.MilkingReductionkW" splits into table and column; "SavedKWh" stays
            // one part and is read from Measure.
            const QStringList column = QString::fromLatin1(figure.column).split(QLatin1Char('.'));
            const QString table = column.size() > 1 ? column.first() : QStringLiteral("Measure");
            const double stored =
                Value(QStringLiteral("SELECT %1 FROM %2 WHERE ID = 1").arg(column.last(), table)).toDouble();
            // A stored 0 counts as no loss, so a loss case also fails when nothing was calculated.
            EXPECT_EQ(stored < 0, c.loss) << stored;
            // Compares with the stored value after formatting. A label worked out from the rounded
            // figures above it would be one off in the 329,902.9 kWh case.
            EXPECT_EQ(Find<QLabel>(page, QLatin1String(figure.label))->text().toStdString(),
                      Format(stored, figure.shown).toStdString());
            const QString printed = Format(stored, figure.printed);
            // The following < marks the end of the element, so a figure printed with further
            // digits or decimals does not match.
            EXPECT_TRUE(section.contains(printed + QLatin1Char('<'))) << printed.toStdString();
        }
        // The two compressor cases use the same sheet, and each must start with a new page. The
        // events are run so that the unloading is finished before the next case.
        UnloadForm(page);
        ProcessEvents();
    }
}

} // namespace
