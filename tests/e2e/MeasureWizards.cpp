// One small function per measure wizard: what a user types on each sheet of
// that measure type (and calculation method) from the first sheet to the
// results sheet's OK, which brings the measure page back.
#include "EndToEndDriver.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"

#include <QComboBox>

#include <cmath>

#include <gtest/gtest.h>

namespace e2e {
namespace {

// The page that each wizard in this file must end on. FinishAtMeasurePage compares against this
// name, so a renamed page shows up as a failure at the end of every driver.
const QString kMeasurePage = QStringLiteral("frmMeasureData1");

// After a results sheet: the 2001 peak demand worksheet comes first for
// electric measures; its OK goes back to the measure page.
void FinishAtMeasurePage(const QString& name)
{
    // The worksheet is optional here: when the results sheet leads straight back to the measure
    // page, this whole block is skipped and only the final check runs.
    if (IsShown(QStringLiteral("frmPeak"))) {
        // The demand reduction that qualifies between noon and 6 PM in summer:
        // a little under the measure's kW saving.
        Page* peak = Shown(QStringLiteral("frmPeak"));
        double savedKW = 0;
        {
            // The braces limit the recordset's lifetime, so the read of the Measure table is over
            // before anything is typed on or clicked in the peak page. The name is bound to the ?
            // and trimmed on both sides, so padding in the stored name does not prevent a match.
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT m.SavedKW FROM Measure m WHERE TRIM(m.Name) = TRIM(?)"), WorkingConnection,
                    ado::adOpenForwardOnly, ado::adLockReadOnly, {name});
            // With no matching row savedKW stays 0, and the worksheet is then confirmed with its
            // quantity untouched.
            if (!rs.Eof())
                savedKW = rs.Fields(0).Value().toDouble();
            rs.Close();
        }
        // 80 % of the stored saving, rounded down to whole kW: 11.5 gives 9.2 and is typed as 9. A
        // saving of 1 kW or less is left alone, since 80 % of it would round down to 0.
        if (savedKW > 1)
            Type(peak, QStringLiteral("txtQualRed"), QString::number(std::floor(savedKW * 0.8)));
        // OK is clicked whether or not a quantity was typed, because the worksheet stands between
        // the wizard and the measure page.
        Click(peak, QStringLiteral("cmdOK"));
    }
    // A measured measure's plan opens over the measure page when the user asks for it.
    EXPECT_TRUE(IsShown(kMeasurePage) || IsShown(QStringLiteral("frmMnV1")))
        << "the wizard did not return to the measure page";
}

// Engineering Calculations: a constant electric load, measured before and
// vendor data after.
void General(qint16, const MeasureEntry& m)
{
    // The pattern that all the drivers follow: fetch the page by name, stop if it is not up, fill
    // it, click OK, and take the next page's appearance as proof that the sheet accepted its
    // input. ASSERT_NE returns from the driver, so a missing page is never dereferenced.
    Page* sheet1 = Shown(QStringLiteral("frmGeneral1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtProcessDescription"), m.description);
    Choose(sheet1, QStringLiteral("cmbLoadType"), QStringLiteral("Constant"));
    Choose(sheet1, QStringLiteral("cmbMeasureType"), QStringLiteral("Other Electric"));
    Type(sheet1, QStringLiteral("txtBaseLoadDescription"), QStringLiteral("Metered for two weeks"));
    // The load drops from 42.5 here to 31.0 on the second sheet while the hours stay at 6200. The
    // difference is 11.5, and over 6200 hours that comes to 71300, all of it from the lower load.
    Type(sheet1, QStringLiteral("txtBaseLoad"), QStringLiteral("42.5"));
    Type(sheet1, QStringLiteral("txtBaseHourDescription"), QStringLiteral("Production logs"));
    Type(sheet1, QStringLiteral("txtBaseHour"), QStringLiteral("6200"));
    Click(sheet1, QStringLiteral("cmdOK"));

    Page* sheet2 = Shown(QStringLiteral("frmGeneral2"));
    ASSERT_NE(sheet2, nullptr);
    Type(sheet2, QStringLiteral("txtPropLoadDescription"), QStringLiteral("Vendor data of the new equipment"));
    Type(sheet2, QStringLiteral("txtPropLoad"), QStringLiteral("31.0"));
    Type(sheet2, QStringLiteral("txtPropHourDescription"), QStringLiteral("Same production schedule"));
    Type(sheet2, QStringLiteral("txtPropHour"), QStringLiteral("6200"));
    Click(sheet2, QStringLiteral("cmdOK"));

    // Nothing is typed on the results sheet. Reaching it is the check, and its OK hands over to
    // the peak worksheet or the measure page.
    Page* sheet3 = Shown(QStringLiteral("frmGeneral3"));
    ASSERT_NE(sheet3, nullptr);
    Click(sheet3, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// The entry of that text when the list has it, else its first entry.
void Prefer(QWidget* page, const char* list, const char* text)
{
    // A missing list is a fatal failure, but ASSERT_NE leaves only this helper and the calling
    // driver carries on. A missing entry is no failure at all: the first entry is taken instead.
    auto* combo = page->findChild<QComboBox*>(QLatin1String(list));
    ASSERT_NE(combo, nullptr) << "no list " << list;
    // findText without flags compares the whole text and its case, so "30" does not pick an entry
    // "300" or "30 hp". A reworded entry therefore moves the case to the first entry without a
    // message.
    const int index = combo->findText(QLatin1String(text));
    if (index >= 0) {
        combo->setCurrentIndex(index);
        Settle();
    } else {
        ChooseFirst(page, QLatin1String(list));
    }
}

// The fixture cascade of the lighting equipment sheets.
void Fixture(QWidget* page, const char* lamp, const char* ballast, const char* watts)
{
    // The order runs from the fixture type down to the lamp watts, because each pick can change
    // what the later lists offer. Prefer settles the page between picks, and where a narrowed list
    // lacks the wanted text its first entry keeps the cascade going.
    Prefer(page, "cmbFixType", "Standard");
    Prefer(page, "cmbLampType", lamp);
    Prefer(page, "cmbLength", "4 ft");
    Prefer(page, "cmbBallastType", ballast);
    Prefer(page, "cmbLampsPerFix", "2");
    Prefer(page, "cmbWattsPerLamp", watts);
}

// Lighting retrofit: 4 ft two-lamp T12 troffers with magnetic ballasts
// replaced by T8 lamps on electronic ballasts.
void LightingRetrofit(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmLighting1"));
    ASSERT_NE(sheet1, nullptr);
    // The list is answered only on a sheet that shows it. isVisibleTo asks about visibility
    // relative to the sheet, so the answer does not depend on whether the windows above the sheet
    // are on screen.
    auto* type = sheet1->findChild<QComboBox*>(QStringLiteral("cmbMeasureType"));
    if (type && type->isVisibleTo(sheet1))
        ChooseFirst(sheet1, QStringLiteral("cmbMeasureType"));
    Type(sheet1, QStringLiteral("txtUsageGroup"), QStringLiteral("Warehouse"));
    Type(sheet1, QStringLiteral("txtDescription"), m.description);

    // The equipment sheet opens on top of sheet1 and its OK comes back here. The sheet1 pointer is
    // used again afterwards, so that page object has to outlive the visit to the equipment sheet.
    Click(sheet1, QStringLiteral("cmdExisting"));
    Page* existing = Shown(QStringLiteral("frmLighting2"));
    ASSERT_NE(existing, nullptr);
    Type(existing, QStringLiteral("txtNumFix"), QStringLiteral("240"));
    // 4380 hours is twelve hours a day for 365 days. The hours are typed for the existing side
    // only; the proposed side below gets a fixture count and a fixture but no hours.
    Type(existing, QStringLiteral("txtOpHours"), QStringLiteral("4380"));
    Fixture(existing, "Fluorescent T12", "Standard Magnetic", "34");
    Click(existing, QStringLiteral("cmdOK"));

    Click(sheet1, QStringLiteral("cmdProposed"));
    // Both sides use the same page name, so the page is looked up again after cmdProposed rather
    // than reusing the earlier pointer. The count stays at 240, which leaves the fixture itself as
    // the difference between the two sides.
    Page* proposed = Shown(QStringLiteral("frmLighting2"));
    ASSERT_NE(proposed, nullptr);
    Type(proposed, QStringLiteral("txtNumFix"), QStringLiteral("240"));
    Fixture(proposed, "Fluorescent T8", "Electronic", "32");
    Click(proposed, QStringLiteral("cmdOK"));

    // The first sheet is confirmed last, after both equipment sheets have been filled and closed.
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* summary = Shown(QStringLiteral("frmLighting3"));
    ASSERT_NE(summary, nullptr);
    Click(summary, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Lighting controls: occupancy sensors on the warehouse aisles' T8 fixtures.
void LightingControls(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmLightingControl1"));
    ASSERT_NE(sheet1, nullptr);
    // The control type is picked before the equipment sheet is opened, and that sheet then decides
    // below between a space type and typed hours.
    Prefer(sheet1, "cmbControlType", "Occupancy Sensor");
    Type(sheet1, QStringLiteral("txtUsageGroup"), QStringLiteral("Warehouse"));
    Type(sheet1, QStringLiteral("txtDescription"), m.description);
    Click(sheet1, QStringLiteral("cmdEditEquipment"));
    Page* equipment = Shown(QStringLiteral("frmLightingControl2"));
    ASSERT_NE(equipment, nullptr);
    Type(equipment, QStringLiteral("txtNumFix"), QStringLiteral("180"));
    Type(equipment, QStringLiteral("txtPreviousOpHours"), QStringLiteral("6000"));
    Fixture(equipment, "Fluorescent T8", "Electronic", "32");
    // The new hours come in one of two ways. Where the sheet shows a space type list, the space
    // type is chosen and no hours are typed. Otherwise 3600 hours are typed against the previous
    // 6000, a cut of 2400 hours or 40 %.
    auto* space = equipment->findChild<QComboBox*>(QStringLiteral("cmbSpaceType"));
    if (space && space->isVisibleTo(equipment))
        Prefer(equipment, "cmbSpaceType", "Warehouse");
    else
        Type(equipment, QStringLiteral("txtNewOpHours"), QStringLiteral("3600"));
    Click(equipment, QStringLiteral("cmdOK"));
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* summary = Shown(QStringLiteral("frmLightingControl3"));
    ASSERT_NE(summary, nullptr);
    Click(summary, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Injection molders: two standard hydraulic machines replaced by two
// all-electric ones of 300 tons.
void InjectionMolders(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmInjMolder1"));
    ASSERT_NE(sheet1, nullptr);
    // Suffix _0 is the existing machine and _1 the proposed one. Quantity, capacity, rate and
    // hours are the same on both sides, so apart from maker and model the case differs only in the
    // machine type chosen below.
    const char* const entries[][2] = {
        {"txtManufacturer_0", "Vantex"},  {"txtModelNum_0", "VH-300"}, {"txtQtyMachine_0", "2"},
        {"txtMachCapacity_0", "300"},     {"txtAverageRate_0", "450"}, {"txtAnnOperating_0", "6000"},
        {"txtManufacturer_1", "Kessler"}, {"txtModelNum_1", "KE-300"}, {"txtQtyMachine_1", "2"},
        {"txtMachCapacity_1", "300"},     {"txtAverageRate_1", "450"}, {"txtAnnOperating_1", "6000"}};
    for (const auto& e : entries)
        Type(sheet1, QLatin1String(e[0]), QLatin1String(e[1]));
    // The machine types are lists, so they cannot go through the loop of typed fields above. The
    // existing side takes the first entry and the proposed side is picked by its text.
    ChooseFirst(sheet1, QStringLiteral("cboMachineType_0"));
    Prefer(sheet1, "cboMachineType_1", "All Electric Machine");
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* sheet2 = Shown(QStringLiteral("frmInjMolder2"));
    ASSERT_NE(sheet2, nullptr);
    Click(sheet2, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Dairy vacuum pumps: a 10 hp pump replaced by a 7.5 hp one with a drive.
void DairyPumps(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmCSDairyPumps1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtLocation"), QStringLiteral("Milking parlour pump room"));
    Type(sheet1, QStringLiteral("txtDescription"), m.description);
    // Picks by position instead of by text. A list that is too short fails with its name, but
    // reordered entries would quietly change the case being entered. The assertions leave only
    // this lambda, so the driver goes on with the next field.
    auto pick = [&](const char* list, int index) {
        auto* combo = sheet1->findChild<QComboBox*>(QLatin1String(list));
        ASSERT_NE(combo, nullptr) << list;
        ASSERT_LT(index, combo->count()) << list;
        combo->setCurrentIndex(index);
        Settle();
    };
    pick("cboExPrimaryPumpSize", 7);
    pick("cboExTypeofMotor", 0);
    pick("cboExVacuumType", 0);
    Type(sheet1, QStringLiteral("txtExOperatingHours"), QStringLiteral("12"));
    Type(sheet1, QStringLiteral("txtExAdditionPumpNum"), QStringLiteral("1"));
    // This size belongs to the one additional pump typed just above, separate from the primary
    // pump picked earlier.
    pick("cboExAdditionalPumpSize", 4);
    pick("cboPrPrimaryPumpSize", 6);
    pick("cboPrTypeofMotor", 1);
    // This list is chosen by part of its text, so the pick does not depend on the entry's position
    // or its full wording.
    ChooseContaining(sheet1, QStringLiteral("cboPrVacuumType"), QStringLiteral("Blower"));
    Check(sheet1, QStringLiteral("chkASDinstalled"));
    // The hours are 12 on both sides, so the pumps, motors and drive make the difference and not
    // the running time.
    Type(sheet1, QStringLiteral("txtPrOperatingHours"), QStringLiteral("12"));
    pick("cboPrTypeofService", 2);
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* sheet2 = Shown(QStringLiteral("frmCSDairyPumps2"));
    ASSERT_NE(sheet2, nullptr);
    Click(sheet2, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Compressed air by the worksheet: a 100 hp rotary screw compressor at
// 125 psig, three shifts.
void AirCompressorWorksheet(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmCMAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtNumofUnits"), QStringLiteral("1"));
    Type(sheet1, QStringLiteral("txtDescription"), m.description);
    Type(sheet1, QStringLiteral("txtManufacturer"), QStringLiteral("Aircor"));
    Type(sheet1, QStringLiteral("txtCompModel"), QStringLiteral("RS-100"));
    ChooseFirst(sheet1, QStringLiteral("cboCompStype"));
    Prefer(sheet1, "cboModel", "Load/Unload");
    Type(sheet1, QStringLiteral("txtStorageSize"), QStringLiteral("5000"));
    Type(sheet1, QStringLiteral("txtPressure"), QStringLiteral("125"));
    Type(sheet1, QStringLiteral("txtAirFlow"), QStringLiteral("500"));
    Type(sheet1, QStringLiteral("txtBHP"), QStringLiteral("100"));
    Click(sheet1, QStringLiteral("cmdOK"));

    Page* sheet2 = Shown(QStringLiteral("frmCMAirComp2"));
    ASSERT_NE(sheet2, nullptr);
    Type(sheet2, QStringLiteral("txtMotorManufacturer"), QStringLiteral("Baldor"));
    Type(sheet2, QStringLiteral("txtMotorModel"), QStringLiteral("EM4400"));
    Prefer(sheet2, "cboSelSize", "100");
    auto* speed = sheet2->findChild<QComboBox*>(QStringLiteral("cboSelSpeed"));
    ASSERT_NE(speed, nullptr);
    // Takes the second entry when there is one and otherwise index 0, so a list with a single
    // entry still works. The enclosure list below is treated the same way.
    speed->setCurrentIndex(speed->count() > 1 ? 1 : 0);
    ChooseFirst(sheet2, QStringLiteral("cboServFactor"));
    auto* enclosure = sheet2->findChild<QComboBox*>(QStringLiteral("cboSelType"));
    ASSERT_NE(enclosure, nullptr);
    enclosure->setCurrentIndex(enclosure->count() > 1 ? 1 : 0);
    Type(sheet2, QStringLiteral("txtNEMA"), QStringLiteral("95"));
    // The hours in each month of a 365-day year, for example 31 x 24 = 744 for January and 28 x 24
    // = 672 for February. They add up to 8760.
    const int hours[] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};
    // Two thirds of each month, multiplied before dividing because this is integer arithmetic and
    // 2 / 3 on its own would be 0. January becomes 744 * 2 / 3 = 496 and February 448. Every entry
    // divides evenly, and the year comes to 5840 hours.
    for (int i = 0; i < 12; ++i)
        Type(sheet2, QStringLiteral("txtHours_%1").arg(i), QString::number(hours[i] * 2 / 3));
    Click(sheet2, QStringLiteral("cmdOK"));

    Page* sheet3 = Shown(QStringLiteral("frmCMAirComp3"));
    ASSERT_NE(sheet3, nullptr);
    Click(sheet3, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// The building description page of the engine measures: a shipped building
// type in Sacramento, occupied weekdays 7:00-18:00 and Saturday mornings.
void DescribeBuilding(const char* area)
{
    // Shared by the cooling unit, economizer and fan drive wizards, which reach this page from the
    // OK of their first sheet. A fatal failure ends only this helper, so each caller checks for
    // its own results page next.
    Page* page = Shown(QStringLiteral("frmBuildingDef1"));
    ASSERT_NE(page, nullptr);
    auto* types = page->findChild<QComboBox*>(QStringLiteral("cboBuildingType"));
    ASSERT_NE(types, nullptr);
    // MatchContains without a case flag finds the text anywhere in an entry, in either case. When
    // it succeeds, pick is already 0 or more and the loop below does not run.
    int pick = types->findText(QStringLiteral("Small Office"), Qt::MatchContains);
    for (int i = 0; pick < 0 && i < types->count(); ++i) {
        const QString text = types->itemText(i).trimmed();
        // The fallback takes the first entry that is neither blank, custom nor new. In a list of
        // "", "Custom A", "New B", "Retail" it stops at index 3.
        if (!text.isEmpty() && !text.contains(QStringLiteral("Custom")) && !text.contains(QStringLiteral("New ")))
            pick = i;
    }
    // With no usable building type the page cannot be completed, so the helper stops here instead
    // of clearing the list with index -1.
    ASSERT_GE(pick, 0);
    types->setCurrentIndex(pick);
    Settle();
    Prefer(page, "cboCity", "Sacramento");
    Type(page, QStringLiteral("txtCondArea"), QLatin1String(area));
    Prefer(page, "cmb24Hour", "No");
    // Days 0 to 4 run from 7:00 to 18:00 and day 5 from 7:00 to 12:00, which makes 5 x 11 + 5 = 60
    // hours a week. The seventh day is left as the page shows it. These fields are set with Choose
    // in spite of their txt prefix, so each time must be an entry on offer.
    for (int d = 0; d < 6; ++d) {
        Choose(page, QStringLiteral("txtOnTime_%1").arg(d), QStringLiteral("7:00"));
        Choose(page, QStringLiteral("txtOffTime_%1").arg(d),
               d == 5 ? QStringLiteral("12:00") : QStringLiteral("18:00"));
    }
    Click(page, QStringLiteral("cmdOK"));
}

// Cooling units: four 12.5 ton packaged units replaced by units of EER 12.
void CoolingUnits(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmHVACClgUnit1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtManufacturer"), QStringLiteral("Carrow"));
    Type(sheet1, QStringLiteral("txtModelNumber"), QStringLiteral("RT-150"));
    Type(sheet1, QStringLiteral("txtSerialNumber"), QStringLiteral("C-2231"));
    Type(sheet1, QStringLiteral("txtNumberofUnits"), QStringLiteral("4"));
    Type(sheet1, QStringLiteral("txtSizeTons"), QStringLiteral("12.5"));
    ChooseFirst(sheet1, QStringLiteral("cboClgSysType"));
    // The unit is picked before the number, which only makes sense in that unit: EER 12 is about
    // COP 3.5, since one watt-hour is 3.412 Btu.
    Prefer(sheet1, "cmbEff", "EER");
    Type(sheet1, QStringLiteral("txtClgUnitEff"), QStringLiteral("12"));
    ChooseFirst(sheet1, QStringLiteral("cboModOnOff"));
    ChooseFirst(sheet1, QStringLiteral("cboEconoCycExist"));
    ChooseFirst(sheet1, QStringLiteral("cboEconoCycNew"));
    Click(sheet1, QStringLiteral("cmdOK"));
    // The building page comes between the first sheet and the results. Four units of 12.5 tons are
    // 50 tons, so an area of 20000 means 400 per ton.
    DescribeBuilding("20000");
    Page* results = Shown(QStringLiteral("frmHVACClgUnit2"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Economizer: integrated economizers on two 20 ton DX units.
void Economizer(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmEconoCycle1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtNumberofUnits"), QStringLiteral("2"));
    Type(sheet1, QStringLiteral("txtSizeTons"), QStringLiteral("20"));
    // A COP of 3.5 is about EER 11.9 (3.5 x 3.412), so the efficiency typed below would describe a
    // very different unit if it were read as an EER.
    Prefer(sheet1, "cboEffUnits", "COP");
    Type(sheet1, QStringLiteral("txtEffciency"), QStringLiteral("3.5"));
    Prefer(sheet1, "cboClgSysType", "DX Unit");
    ChooseFirst(sheet1, QStringLiteral("cboModOnOff"));
    Prefer(sheet1, "cboEconoType", "Compressor runs with Economizer");
    Click(sheet1, QStringLiteral("cmdOK"));
    DescribeBuilding("36000");
    Page* results = Shown(QStringLiteral("frmEconoCycle2"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Cool roof: a white membrane over a dark roof of R-13 in Sacramento.
void CoolRoof(qint16, const MeasureEntry& m)
{
    Page* input = Shown(QStringLiteral("frmCoolRoof1"));
    ASSERT_NE(input, nullptr);
    Prefer(input, "cmbCity", "Sacramento");
    // Reflectance, emittance and heating efficiency are typed as whole percentages, not fractions.
    // The emittance is 90 on both sides, so only the reflectance changes between the roofs, from
    // 10 to 70.
    const char* const entries[][2] = {{"txtRValue", "13"},
                                      {"txtSolarReflectanceEx", "10"},
                                      {"txtSolarReflectancePr", "70"},
                                      {"txtInfraredEmittanceEx", "90"},
                                      {"txtInfraredEmittancePr", "90"},
                                      {"txtAirConditionerEfficiency", "3"},
                                      {"txtHeatingEfficiency", "80"},
                                      {"txtBldgSize", "64000"}};
    for (const auto& e : entries)
        Type(input, QLatin1String(e[0]), QLatin1String(e[1]));
    // The air conditioner efficiency of 3 typed above is a COP, about EER 10.2. The unit has to be
    // set before OK for the number to be read that way.
    Prefer(input, "cmbAirCondEfficiencyUnits", "COP");
    Prefer(input, "cmbHeatSource", "Fuel");
    Click(input, QStringLiteral("cmdOK"));
    Page* results = Shown(QStringLiteral("frmCoolRoof2"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// The motor nameplate page (and its field measurement for an existing
// motor), opened from a motor, drive or supply-fan sheet; OK returns there.
void MotorNameplate(const char* hp, const char* efficiency, bool measured)
{
    // A fatal failure in here leaves only this helper. The drivers therefore check, after calling
    // it, that their own sheet is back before they type on it again.
    Page* page = Shown(QStringLiteral("frmMotorDetails"));
    ASSERT_NE(page, nullptr);
    Prefer(page, "cboRewound", "No");
    Prefer(page, "cboHPsize", hp);
    // The fixed nameplate values suit a 30 hp motor: 460 V x 36 A x 1.732 x 0.85 is about 24.4 kW
    // drawn, against 30 x 0.746 = 22.4 kW delivered, or about 92 %. Only the size and the
    // efficiency come from the caller.
    Type(page, QStringLiteral("txtFLRPM"), QStringLiteral("1770"));
    Type(page, QStringLiteral("txtSerFactor"), QStringLiteral("1.15"));
    Prefer(page, "cboVolts", "460");
    Type(page, QStringLiteral("txtFlamps"), QStringLiteral("36"));
    Type(page, QStringLiteral("txtPwFactor"), QStringLiteral("85"));
    // The nameplate gives the efficiency as a number, not as a letter code.
    Choose(page, QStringLiteral("cboLeterCode"), QStringLiteral("N/A"));
    Type(page, QStringLiteral("txtFLEffcy"), QLatin1String(efficiency));
    Type(page, QStringLiteral("txtManufacturer"), QStringLiteral("Baldor"));
    Type(page, QStringLiteral("txtModel"), QStringLiteral("EM2334T"));
    Type(page, QStringLiteral("txtSerial"), QStringLiteral("S-88121"));
    Prefer(page, "cboNemaClass", "B");
    Prefer(page, "cboEnclosure", "TEFC/TXPL");
    Type(page, QStringLiteral("txtFrame"), QStringLiteral("286T"));
    // Only an existing motor can have been metered, so the proposed motor skips these fields. For
    // 30 hp at 90 % the full-load draw is about 24.9 kW, and the 19.5 kW typed here is about 78 %
    // of that.
    if (measured) {
        Type(page, QStringLiteral("txtDate"), QStringLiteral("06/12/03"));
        ChooseFirst(page, QStringLiteral("cboNormalLoad"));
        Type(page, QStringLiteral("txtkW"), QStringLiteral("19.5"));
    }
    Click(page, QStringLiteral("cmdOK"));
}

// The hours of one side of a motor sheet.
void MotorHours(QWidget* page, const char* suffix, const char* hours)
{
    // The suffix completes the field names: "" gives txtHours for the existing side and "Pro"
    // gives txtHoursPro for the proposed one. With 100 % duty, 5 days and 50 weeks, 16 hours a day
    // makes 4000 hours a year and 20 makes 5000.
    Type(page, QStringLiteral("txtDutycycle") + QLatin1String(suffix), QStringLiteral("100"));
    Type(page, QStringLiteral("txtHours") + QLatin1String(suffix), QLatin1String(hours));
    Type(page, QStringLiteral("txtDays") + QLatin1String(suffix), QStringLiteral("5"));
    Type(page, QStringLiteral("txtWeeks") + QLatin1String(suffix), QStringLiteral("50"));
}

// High-efficiency motors: two 30 hp standard motors on the conveyor drives
// replaced by premium motors.
void Motors(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmCMMotors1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtLocation"), QStringLiteral("Conveyor line 2"));
    Type(sheet1, QStringLiteral("txtFunction"), QStringLiteral("Conveyor drive"));
    Type(sheet1, QStringLiteral("txtDesignation"), QStringLiteral("CV-2A/B"));
    Type(sheet1, QStringLiteral("txtQtyExist"), QStringLiteral("2"));
    ChooseFirst(sheet1, QStringLiteral("cboLoadTypeEx"));
    MotorHours(sheet1, "", "16");
    // The nameplate page is opened from this sheet's button and its OK returns here. sheet1 is
    // used again without a new lookup, which is why the sheet's return is asserted first.
    Click(sheet1, QStringLiteral("cmdMotorE"));
    MotorNameplate("30", "90", true);
    ASSERT_TRUE(IsShown(QStringLiteral("frmCMMotors1")));
    Type(sheet1, QStringLiteral("txtQtyProp"), QStringLiteral("2"));
    ChooseFirst(sheet1, QStringLiteral("cboLoadTypePro"));
    MotorHours(sheet1, "Pro", "16");
    Click(sheet1, QStringLiteral("cmdMotorP"));
    // The proposed motor has the same size and hours as the existing one and a higher efficiency,
    // 95 against 90. It is passed as not measured, so the metering fields stay untouched.
    MotorNameplate("30", "95", false);
    ASSERT_TRUE(IsShown(QStringLiteral("frmCMMotors1")));
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* results = Shown(QStringLiteral("frmCMMotors2"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// A drive on a process pump: a throttled 30 hp pump running mostly at part flow.
void ProcessDrive(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmCMPVSD1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtLocation"), QStringLiteral("Wash water pump house"));
    Type(sheet1, QStringLiteral("txtFunction"), QStringLiteral("Wash water supply"));
    Type(sheet1, QStringLiteral("txtDesignation"), QStringLiteral("P-4"));
    MotorHours(sheet1, "", "20");
    ChooseFirst(sheet1, QStringLiteral("cboOperStrategy"));
    Type(sheet1, QStringLiteral("txtQuantity"), QStringLiteral("1"));
    Click(sheet1, QStringLiteral("cmdMotor"));
    MotorNameplate("30", "91", true);
    ASSERT_TRUE(IsShown(QStringLiteral("frmCMPVSD1")));
    // Time at each speed, before and after: 20 % steps from 5 to 17.
    const QStringList existing = {QStringLiteral("0"),  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("0"),  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("0"),  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("0"),  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("100")};
    // The fields are numbered from 1 and the array from 0, so existing[16] goes to txtPctEx_17.
    // The loop bound has to match both the array's length and the number of fields.
    for (int i = 0; i < 17; ++i)
        Type(sheet1, QStringLiteral("txtPctEx_%1").arg(i + 1), existing[i]);
    // The same 17 fields with the drive: 10, 30, 40, 10 and 10 go into fields 8, 10, 12, 14 and
    // 17, which again makes 100. A changed share has to be balanced by another.
    const int proposed[17] = {0, 0, 0, 0, 0, 0, 0, 10, 0, 30, 0, 40, 0, 10, 0, 0, 10};
    for (int i = 0; i < 17; ++i)
        Type(sheet1, QStringLiteral("txtPctPro_%1").arg(i + 1), QString::number(proposed[i]));
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* results = Shown(QStringLiteral("frmCMPVSD2"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// A drive on the supply fans of the packing hall's air handlers.
void SupplyFanDrive(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmHvacVSD1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtManufacturer"), QStringLiteral("Danvar"));
    Type(sheet1, QStringLiteral("txtModelNum"), QStringLiteral("FD-20"));
    Type(sheet1, QStringLiteral("txtSerialNum"), QStringLiteral("D-5521"));
    Type(sheet1, QStringLiteral("txtMotorQuantity"), QStringLiteral("2"));
    // No operating hours are typed in this wizard. The fan schedule enters through the building
    // page after the first sheet, unlike in the process drive wizard, which types its hours
    // itself.
    Click(sheet1, QStringLiteral("cmdMotor"));
    MotorNameplate("20", "91", true);
    ASSERT_TRUE(IsShown(QStringLiteral("frmHvacVSD1")));
    Click(sheet1, QStringLiteral("cmdOK"));
    DescribeBuilding("64000");
    Page* results = Shown(QStringLiteral("frmHvacVSD2"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Chooses a list entry by position, for lists where the position is what matters. Unlike Prefer it
// has no fallback: a missing list or an index past the end is a fatal failure that names the list.
// That failure ends only this helper, so the calling driver continues.
void SetIndex(QWidget* page, const QString& list, int index)
{
    auto* combo = page->findChild<QComboBox*>(list);
    ASSERT_NE(combo, nullptr) << list.toStdString();
    ASSERT_LT(index, combo->count()) << list.toStdString();
    combo->setCurrentIndex(index);
    Settle();
}

// Boilers of 2001 and 2002: the domestic hot water boiler, from the firing
// stages of the old and the new boiler.
void OldBoiler(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmBoiler1"));
    ASSERT_NE(sheet1, nullptr);
    SetIndex(sheet1, QStringLiteral("cmbApplication"), 1); // domestic hot water
    const char* const makers[2] = {"Ajax", "Lochmoor"};
    // Index 0 is the old boiler and 1 the new one. The values built from k keep the two apart:
    // "Series 4" and "Series 5", "HW-500" and "HW-400", "B0-1177" and "B1-1177".
    for (int k = 0; k < 2; ++k) {
        Type(sheet1, QStringLiteral("txtBoilerManufacturer_%1").arg(k), QLatin1String(makers[k]));
        Type(sheet1, QStringLiteral("txtBoilerBrandName_%1").arg(k), QStringLiteral("Series %1").arg(k + 4));
        Type(sheet1, QStringLiteral("txtBoilerModelNumber_%1").arg(k), QStringLiteral("HW-%1").arg(500 - k * 100));
        Type(sheet1, QStringLiteral("txtBoilerSerialNumber_%1").arg(k), QStringLiteral("B%1-1177").arg(k));
        // Prefer takes a plain character pointer. The temporary byte array behind constData()
        // lives until the end of this full statement, so the pointer is valid during the call but
        // must not be kept in a variable.
        Prefer(sheet1, QStringLiteral("cmbBoilerOutput_%1").arg(k).toLatin1().constData(), "Hot Water");
        SetIndex(sheet1, QStringLiteral("cmbControlsBoiler_%1").arg(k), 0);
        Type(sheet1, QStringLiteral("txtPressure_%1").arg(k), QStringLiteral("30"));
        Type(sheet1, QStringLiteral("txtTemperature_%1").arg(k), QStringLiteral("180"));
    }
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* sheet2 = Shown(QStringLiteral("frmBoiler2"));
    ASSERT_NE(sheet2, nullptr);
    // Row k holds capacity, efficiency and hours for boiler k, matching the _0 and _1 suffixes.
    // The new boiler is smaller and more efficient, 400000 at 85 against 500000 at 80, with the
    // same 2000 hours.
    const char* const stages[2][3] = {{"500000", "80", "2000"}, {"400000", "85", "2000"}};
    for (int k = 0; k < 2; ++k) {
        Type(sheet2, QStringLiteral("txtRatedCap_%1").arg(k), QLatin1String(stages[k][0]));
        Type(sheet2, QStringLiteral("txtRatdCapEff_%1").arg(k), QLatin1String(stages[k][1]));
        Type(sheet2, QStringLiteral("txtHrsRatdCap_%1").arg(k), QLatin1String(stages[k][2]));
    }
    Click(sheet2, QStringLiteral("cmdOK"));
    Page* results = Shown(QStringLiteral("frmBoiler3"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Boilers of 2003: two process steam boilers replaced by more efficient ones.
void NewBoiler(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmNewBoiler1"));
    ASSERT_NE(sheet1, nullptr);
    // The application is set first because it determines which kind of boiler the wizard is about.
    // With entry 0 the second sheet is expected to be frmNewBoiler2a, and the check after OK
    // depends on that.
    SetIndex(sheet1, QStringLiteral("cmbApplication"), 0); // process boiler replacement
    Type(sheet1, QStringLiteral("txtExManufacturer"), QStringLiteral("Ajax"));
    Type(sheet1, QStringLiteral("txtExModelNumber"), QStringLiteral("ST-1000"));
    Type(sheet1, QStringLiteral("txtExNumofBoilers"), QStringLiteral("2"));
    // Input and output are the same on both sides, 800000 / 1000000 = 80 %. The improvement enters
    // on the next sheet instead, where the efficiencies are typed as 78 and 85.
    Type(sheet1, QStringLiteral("txtExInput"), QStringLiteral("1000000"));
    Type(sheet1, QStringLiteral("txtExOutput"), QStringLiteral("800000"));
    Type(sheet1, QStringLiteral("txtPropManufacturer"), QStringLiteral("Lochmoor"));
    Type(sheet1, QStringLiteral("txtPropModelNumber"), QStringLiteral("LX-1000"));
    Type(sheet1, QStringLiteral("txtPropNumofBoilers"), QStringLiteral("2"));
    Type(sheet1, QStringLiteral("txtPropInput"), QStringLiteral("1000000"));
    Type(sheet1, QStringLiteral("txtPropOutput"), QStringLiteral("800000"));
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* sheet2 = Shown(QStringLiteral("frmNewBoiler2a"));
    ASSERT_NE(sheet2, nullptr);
    Type(sheet2, QStringLiteral("txtEfficiency"), QStringLiteral("78"));
    Type(sheet2, QStringLiteral("txtPrEfficiency"), QStringLiteral("85"));
    Type(sheet2, QStringLiteral("txtAnnualLoad"), QStringLiteral("60"));
    Type(sheet2, QStringLiteral("txtAnnualHours"), QStringLiteral("4000"));
    Click(sheet2, QStringLiteral("cmdOK"));
    Page* results = Shown(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Reference Tables: the line items of the calculator sheet, a warehouse in
// Sacramento.
void ReferenceTables(qint16, const MeasureEntry& m)
{
    // One driver for several measure types: the sheet and the steps are the same, and m.type
    // decides only how the equipment is picked and how many units are typed.
    Page* sheet1 = Shown(QStringLiteral("frmCalcSavings1"));
    ASSERT_NE(sheet1, nullptr);
    Prefer(sheet1, "cmbBldgType", "Warehouse");
    Prefer(sheet1, "cmbCity", "Sacramento");
    SetIndex(sheet1, QStringLiteral("cmbLineItem"), 0);
    auto* existing = sheet1->findChild<QComboBox*>(QStringLiteral("cmbEquipTypeEx"));
    auto* proposed = sheet1->findChild<QComboBox*>(QStringLiteral("cmbEquipTypePr"));
    ASSERT_TRUE(existing && proposed);
    // At least two entries are needed because the branch for the other types takes the last one,
    // which must not be index 0. The message names the measure, since several measures share this
    // driver.
    ASSERT_GT(proposed->count(), 1) << "no equipment listed for " << m.name.toStdString();
    if (m.type == 1) {
        // Lighting: two-lamp T12 fixtures replaced by two-lamp T8 fixtures.
        const auto pick = [](QComboBox* list, const char* lamp) {
            // The first entry that contains all three fragments, wherever they stand in its text,
            // is taken. The test index < 0 in the loop condition stops the search at that entry.
            int index = -1;
            for (int i = 0; i < list->count() && index < 0; ++i) {
                const QString text = list->itemText(i);
                if (text.contains(QLatin1String(lamp)) && text.contains(QLatin1String("4 ft"))
                    && text.contains(QLatin1String("2 ")))
                    index = i;
            }
            // The second attempt accepts any entry that names the lamp. If that finds nothing too,
            // index stays -1: the expectation fails without stopping the driver, and the list is
            // left with no selection.
            if (index < 0)
                index = list->findText(QLatin1String(lamp), Qt::MatchContains);
            EXPECT_GE(index, 0) << "no " << lamp << " fixture in the list";
            list->setCurrentIndex(index);
        };
        pick(existing, "T12");
        // The page handles the existing choice before the proposed one is made, so changes that
        // the first pick causes in the lists are finished by then.
        Settle();
        pick(proposed, "T8");
    } else {
        // Cooling units and fan drives: the proposed equipment sets the existing one.
        proposed->setCurrentIndex(proposed->count() - 1);
    }
    Settle();
    // Both sides get the same quantity, 120 for lighting and 40 for the other types, so the saving
    // comes from the equipment and not from the count.
    Type(sheet1, QStringLiteral("txtQuantityEx"), m.type == 1 ? QStringLiteral("120") : QStringLiteral("40"));
    Type(sheet1, QStringLiteral("txtQuantityPr"), m.type == 1 ? QStringLiteral("120") : QStringLiteral("40"));
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* results = Shown(QStringLiteral("frmCalcSavings2"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

// Compressed air by the reference tables: three 30 hp rotary compressors.
void AirCompressorTables(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmCSAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtNumUnits"), QStringLiteral("3"));
    ChooseFirst(sheet1, QStringLiteral("cboCompStype"));
    Prefer(sheet1, "cboModel", "Load/Unload");
    Prefer(sheet1, "cmbSelSize", "30");
    Type(sheet1, QStringLiteral("txtPressure"), QStringLiteral("100"));
    auto* shifts = sheet1->findChild<QComboBox*>(QStringLiteral("cmbShifts"));
    ASSERT_NE(shifts, nullptr);
    // Takes the tenth entry, or the last one when the list is shorter: with 6 entries the index is
    // 5.
    shifts->setCurrentIndex(qMin(9, shifts->count() - 1));
    Settle();
    Click(sheet1, QStringLiteral("cmdOK"));
    Page* results = Shown(QStringLiteral("frmCSAirComp2"));
    ASSERT_NE(results, nullptr);
    Click(results, QStringLiteral("cmdOK"));
    FinishAtMeasurePage(m.name);
}

} // namespace

// Maps a measure type and calculation method to the function that fills its sheets. The result is
// nullptr for a pair without a wizard, so callers must test it before calling. ProgramYear is read
// at the time of the call and has to be set to the year that the measures were made for.
WizardDriver DriverFor(qint16 type, qint16 method)
{
    // This test comes first on purpose. Method 3 leads to the engineering sheets for every type,
    // and type 0 does so with every method, so neither reaches the switch below.
    if (method == 3 || type == 0)
        return &General;
    if (method == 2) {
        switch (type) {
        case 1: return &LightingRetrofit;
        case 2: return &CoolingUnits;
        case 3: return &SupplyFanDrive;
        // The boiler sheets depend on the program year: 2001 and 2002 use the older ones, later
        // years the new ones. SampleMeasures words its boiler entry by the same limit, so the two
        // must change together.
        case 4: return ProgramYear > 2002 ? &NewBoiler : &OldBoiler;
        case 5: return &ProcessDrive;
        case 6: return &InjectionMolders;
        case 7: return &Motors;
        case 8: return &AirCompressorWorksheet;
        case 9: return &Economizer;
        case 10: return &DairyPumps;
        case 11: return &LightingControls;
        case 12: return &CoolRoof;
        default: return nullptr;
        }
    }
    // Only the compressors have a sheet of their own among the reference tables. All other types
    // share one driver, which tells them apart by m.type.
    if (method == 1)
        return type == 8 ? &AirCompressorTables : &ReferenceTables;
    return nullptr;
}

// Builds the measures of a program year in the order they are to be entered: 16 for 2001, 12 for
// 2002 and 13 for 2003. The pair of type and method in each entry must be one that DriverFor
// knows. The names should stay distinct, because FinishAtMeasurePage looks up the saved kW by
// name.
QList<MeasureEntry> SampleMeasures(qint16 year)
{
    QList<MeasureEntry> out;
    // Appends one filled entry to out. The cost is kept as text, ready to be typed into a field,
    // and members not set here keep the defaults of MeasureEntry.
    const auto add = [&](const char* name, qint16 type, qint16 method, int site, const char* cost, const char* what) {
        MeasureEntry m;
        m.name = QString::fromLatin1(name);
        m.type = type;
        m.method = method;
        m.site = site;
        m.cost = QString::fromLatin1(cost);
        m.description = QString::fromLatin1(what);
        out << m;
    };
    const bool y2001 = year == 2001;
    add("Chilled water pumps", 0, 3, 1, "18500", "Trim the impellers of the chilled water pumps");
    add("Warehouse relamp", 1, 2, 1, "38400", "T12 troffers relamped with T8 lamps and electronic ballasts");
    add("Press line molders", 6, 2, 2, "412000", "Two hydraulic molders replaced by all-electric machines");
    add("Plant air compressor", 8, 2, 2, "64000", "Rotary screw compressor with a load/unload control");
    add("Milking vacuum pump", 10, 2, 3, "9800", "Vacuum pump with an adjustable speed drive");
    add("Rooftop cooling units", 2, 2, 2, "96000", "Four packaged rooftop units replaced by high-efficiency units");
    add("Packing hall fan drives", 3, 2, 2, "23800", "Drives on the supply fans of the packing hall air handlers");
    add("Wash water pump drive", 5, 2, 2, "17600", "A drive in place of the throttling valve of the wash water pump");
    // In 2001 the approach is chosen on the measure page: the drive's savings are measured.
    if (y2001)
        out.last().approach = 2;
    // Type and method are the same in each year, but DriverFor picks different sheets: domestic
    // hot water up to 2002, process steam from 2003. Only the description follows the year here;
    // the name stays as it is.
    add("Process steam boilers", 4, 2, 1, "186000",
        year > 2002 ? "Two process steam boilers replaced by high-efficiency boilers"
                    : "Domestic hot water boilers replaced by high-efficiency boilers");
    add("Conveyor motors", 7, 2, 2, "6400", "Premium efficiency motors on the conveyor drives");
    add("Packing hall economizers", 9, 2, 2, "14200", "Integrated economizers on the packing hall units");
    // The other method of the types that have two (Reference Tables, 2001 only).
    if (y2001) {
        // Types 1, 2, 3 and 8 appear a second time here with method 1. The first three go to the
        // shared calculator sheet and the compressors to their own, so a 2001 run covers both
        // table drivers.
        add("Office relamp by the tables", 1, 1, 3, "8600", "Barn office fixtures from the reference tables");
        add("Barn cooling by the tables", 2, 1, 3, "31000", "Barn office cooling units from the reference tables");
        add("Barn fan drives by the tables", 3, 1, 3, "12500", "Barn air handler fan drives from the reference tables");
        add("Barn compressors by the tables", 8, 1, 3, "48000", "Barn air compressors from the reference tables");
    }
    // The cool roof is a measure type of 2003 only.
    if (year == 2003)
        add("Cold storage cool roof", 12, 2, 1, "152000", "White membrane over the cold storage roof");
    // In 2001 the sensors are entered with method 3, which DriverFor sends to the engineering
    // sheets. From 2002 on, method 2 leads to the lighting controls wizard, so that wizard is not
    // used in a 2001 run.
    add("Aisle occupancy sensors", 11, y2001 ? 3 : 2, 1, "21600", "Occupancy sensors on the aisle fixtures");
    return out;
}

} // namespace e2e
