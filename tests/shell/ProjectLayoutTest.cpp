// The layout check over the pages of a stored project, as they show with the
// project open: one project per programme year with a measure of every type
// and method the year offers, its names and texts as long as the pages and
// columns take them and its lists on their longest entries. The project is
// saved into the year's project store, opened again, and every page is
// reached the way the user reaches it (the hub's buttons, the measure page's
// Enter Measure Details, each sheet's buttons and OK), so that titles, names
// and figures set at display time are measured too. A picture of each page
// is saved in the build folder (tests/shell/pages/project-<year>/).
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/MeasureRouteTable.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/frmImport.h"

#include "LayoutFixture.h"

#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace {

// A readable text of exactly `length` characters: the phrase repeated,
// cut at the length (never ending in a blank).
QString LongText(const QString& phrase, int length)
{
    // The phrase is repeated with one blank between the copies until the text is long enough. The
    // phrase must not be empty, because an empty one would never make the text grow and the loop
    // would not end.
    QString text;
    while (text.size() < length)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + phrase;
    // The loop stops at the first whole copy that reaches the length, so the text is usually too
    // long here. "P-101A/B/C" at 98 is an exact fit: nine copies and eight blanks give 98
    // characters, and nothing is cut.
    text.truncate(length);
    // "FT-600-" at 48 shows the case: seven copies make 55 characters, the cut leaves 48, and the
    // last of them is the blank after the sixth copy, which becomes an x. A trailing blank could
    // be dropped on the way through the database and leave the text one short. For length 0 the
    // text is empty, the test is false and nothing is indexed.
    if (text.endsWith(QLatin1Char(' ')))
        text[length - 1] = QLatin1Char('x');
    return text;
}

// One measure of the project: its type and calculation method.
struct MeasureCase {
    // Runs from 0 to 12 here. 0 is the general measure, which appears only with method 3.
    qint16 type;
    // 1 is priced by the reference tables, 2 uses the software's own sheets, 3 is the general
    // measure's engineering calculation. FillDetails picks the tables to fill by this value before
    // it looks at the type.
    qint16 method;
    qint16 application = 0; // a boiler's application
    // Stays 0 until BuildAndOpenProject stores the ID that CreateMeasure returns. FillDetails and
    // the walk over the measure page rely on it.
    qint16 id = 0;
};

// The measure's name in the pictures: type, method and application.
QString Tag(const MeasureCase& m)
{
    // {4, 2, 3} gives "m04-2-3" and {0, 3} gives "m00-3-0". The application is part of the name
    // because the boiler cases differ in nothing else and would otherwise share their pictures.
    return QStringLiteral("m%1-%2-%3").arg(m.type, 2, 10, QLatin1Char('0')).arg(m.method).arg(m.application);
}

// The buttons of a sheet that open a page of their own, which returns to the sheet.
QStringList SubPageButtons(const QString& sheet)
{
    // The list is built once, at the first call. The order of the names is the order in which
    // WalkMeasure opens the pages, so a sheet with two buttons has its existing side walked before
    // its proposed side.
    static const QHash<QString, QStringList> buttons = {
        {QStringLiteral("frmLighting1"), {QStringLiteral("cmdExisting"), QStringLiteral("cmdProposed")}},
        {QStringLiteral("frmLightingControl1"), {QStringLiteral("cmdEditEquipment")}},
        {QStringLiteral("frmCMMotors1"), {QStringLiteral("cmdMotorE"), QStringLiteral("cmdMotorP")}},
        {QStringLiteral("frmCMPVSD1"), {QStringLiteral("cmdMotor")}},
        {QStringLiteral("frmHvacVSD1"), {QStringLiteral("cmdMotor")}},
        {QStringLiteral("frmBuildingDef1"), {QStringLiteral("cmdCustomBldg")}},
        {QStringLiteral("frmLighting3"), {QStringLiteral("cmdDoComparison")}},
        {QStringLiteral("frmHVACClgUnit2"), {QStringLiteral("cmdDoComparison")}},
        {QStringLiteral("frmHvacVSD2"), {QStringLiteral("cmdDoComparison")}},
    };
    // A sheet that is not listed gives an empty list, so WalkMeasure goes straight on to its OK
    // button. A new sheet with a page behind a button needs an entry here, or that page is left
    // unchecked.
    return buttons.value(sheet);
}

// One run per programme year, the year being the test parameter. BuildAndOpenProject has to come
// first, since it fills in the IDs that the walks use, and WatchPrompts has to run before the
// first walk, since the pages' prompts wait for an answer. The walks only collect layout faults in
// m_faults, and the test body judges them at the end.
class ProjectLayoutTest : public LayoutTest, public ::testing::WithParamInterface<int> {
protected:
    // Sets up the scripted answers to message boxes, which let the walk run without a user.
    // Prompts that ask for a text are handled separately by WatchPrompts.
    void SetUp() override
    {
        LayoutTest::SetUp();
        DialogScript& script = DialogScript::Instance();
        // The script is reached through a shared instance and not owned by the fixture, so it is
        // reset before this run's answers are added.
        script.Reset();
        // A sheet left with required fields empty goes on, as the user may.
        script.AnswerMsgBoxesContaining(QStringLiteral("Would you like to continue anyway?"), vbYes);
        // A measured measure's plan is written when the wizard ends.
        script.AnswerMsgBoxesContaining(QStringLiteral("M&V plan of this measure now?"), vbYes);
        // The eligibility questions of a measure type are answered Yes.
        script.AnswerMsgBoxesContaining(QStringLiteral("Do you wish to continue?"), vbYes);
        script.AnswerMsgBoxesContaining(QStringLiteral("Continue?"), vbYes);
        script.AnswerMsgBoxesContaining(QString(), vbOK);
    }

    // ---- the stored project

    void Update(const QString& table, const QString& where, const QVariantList& whereParams,
                const QList<QPair<QString, QVariant>>& values)
    {
        // Builds one parameterised UPDATE. Setting Rewound to 1 and HP to 250 where ID is 7
        // becomes "UPDATE MotorDetails SET Rewound = ?, HP = ? WHERE ID = ?" with the parameters
        // 1, 250, 7. At least one pair is needed, as an empty SET list is not valid SQL.
        QStringList sets;
        QVariantList params;
        // Column name and value are appended in the same step, which keeps the placeholders and
        // the parameters in the same order.
        for (const auto& v : values) {
            sets << v.first + QStringLiteral(" = ?");
            params << v.second;
        }
        // Table, column names and condition go into the statement as text, because only values can
        // be bound. The WHERE parameters follow the new values, as their placeholders come last in
        // the statement.
        Exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                 + QStringLiteral(" WHERE ") + where,
             params + whereParams);
    }

    // Reads one small number, in practice an ID. The result is narrowed to 16 bits, so this does
    // not suit figures such as the area 987654.
    qint16 IntValue(const QString& sql, const QVariantList& params = {})
    {
        // A null value turns into 0 through toInt. FillMotor takes a measurement ID of 0 as "no
        // field measurement".
        return static_cast<qint16>(Value(sql, params).toInt());
    }

    // A motor nameplate with its schedule and, for a measured motor, its field measurement.
    void FillMotor(qint16 detailID, qint16 measurementID)
    {
        // An UPDATE changes only rows that exist, so the nameplate row must have been made before
        // this call. With an ID that matches no row the statement changes nothing, and the motor
        // page would show its fields unfilled.
        Update(QStringLiteral("MotorDetails"), QStringLiteral("ID = ?"), {detailID},
               {{QStringLiteral("Rewound"), 1},
                {QStringLiteral("HP"), 250},
                {QStringLiteral("RPM"), 1785},
                {QStringLiteral("ServiceFactor"), 1.15},
                {QStringLiteral("Volts"), 460},
                {QStringLiteral("Amps"), 284.5},
                {QStringLiteral("PowerFactor"), 87},
                {QStringLiteral("Efficiency"), 95.8},
                {QStringLiteral("EffLetterCode"), QStringLiteral("N/A")},
                {QStringLiteral("Manufacturer"), LongText(QStringLiteral("Consolidated Electric Motor Works"), 48)},
                {QStringLiteral("ModelNum"), LongText(QStringLiteral("PREMIUM-EFF-TEFC-449T-"), 48)},
                {QStringLiteral("SerialNum"), LongText(QStringLiteral("SN-2003-004471-"), 48)},
                {QStringLiteral("NEMAClass"), 1},
                {QStringLiteral("Enclosure"), 1},
                {QStringLiteral("Frame"), LongText(QStringLiteral("449TS-FLANGE"), 18)},
                {QStringLiteral("DutyCycle"), 1},
                {QStringLiteral("HoursPerDay"), 24},
                {QStringLiteral("DaysPerWeek"), 7},
                {QStringLiteral("WeeksPerYear"), 52}});
        // The measurement row is optional. The proposed motor of a type 7 measure is passed 0 here
        // and gets a nameplate only.
        if (measurementID > 0)
            Update(QStringLiteral("MotorFieldMeasurement"), QStringLiteral("ID = ?"), {measurementID},
                   {{QStringLiteral("CurDate"), QStringLiteral("12/31/2003")},
                    {QStringLiteral("CurTime"), QStringLiteral("11:59 PM")},
                    {QStringLiteral("NormalLoad"), 1},
                    {QStringLiteral("KW"), 188.8},
                    {QStringLiteral("PowerFactor"), 86.5},
                    {QStringLiteral("VoltsAB"), 462},
                    {QStringLiteral("VoltsBC"), 458},
                    {QStringLiteral("VoltsCA"), 461},
                    {QStringLiteral("AmpsA"), 270.5},
                    {QStringLiteral("AmpsB"), 268.5},
                    {QStringLiteral("AmpsC"), 272.5}});
    }

    // A building of the longest built-in name in the city of the longest name, open 6:00-22:00.
    void FillBuilding(qint16 buildingID)
    {
        // The longest name sorts first, and the ID settles ties, so the same building is chosen on
        // each run. The limit of 17 keeps custom definitions out, which matters because a type 2
        // measure adds one to the same table.
        const qint16 type =
            IntValue(QStringLiteral("SELECT ID FROM BuildingDef WHERE ID <= 17 ORDER BY length(Name) DESC, ID"));
        // The city is chosen the same way, by the longest name with the ID settling ties, but over
        // the whole table.
        const qint16 city = IntValue(QStringLiteral("SELECT ID FROM WeatherZone ORDER BY length(Name) DESC, ID"));
        // The building row must exist already. Type 2 calls this and then replaces BldgType with
        // its custom building, keeping the city and the area set here.
        Update(QStringLiteral("BuildingDetail"), QStringLiteral("ID = ?"), {buildingID},
               {{QStringLiteral("BldgType"), type},
                {QStringLiteral("City"), city},
                {QStringLiteral("ConditionedArea"), 987654}});
    }

    // The type's own rows: texts as long as the sheets take them, the lists
    // on long entries, and figures a real measure could have.
    void FillDetails(qint16 year, const MeasureCase& m)
    {
        // The measure needs its ID by now, and its rows must have been made by RunEnsureOperation.
        // The branches are tried in order: method 3 first, then the reference tables of method 1,
        // then one case per type. The year matters only to the boilers of type 4.
        const QVariantList id{m.id};
        const QString byID = QStringLiteral("ID = ?");
        // This is tested before the type because the general measure has type 0, for which the
        // switch below has no case.
        if (m.method == 3) {
            Update(QStringLiteral("GeneralMeasure"), byID, id,
                   {{QStringLiteral("LoadType"), 1},
                    {QStringLiteral("LoadUnits"), 1},
                    {QStringLiteral("EndUseID"), 4},
                    {QStringLiteral("ProcessDescription"), LongText(QStringLiteral("Process cooling water loop"), 500)},
                    {QStringLiteral("BaseLoadDescription"), LongText(QStringLiteral("Metered for two weeks"), 300)},
                    {QStringLiteral("BaseLoad"), 1234.5},
                    {QStringLiteral("BaseHourDescription"), LongText(QStringLiteral("Production logs"), 300)},
                    {QStringLiteral("BaseHour"), 8760},
                    {QStringLiteral("PropLoadDescription"), LongText(QStringLiteral("Vendor data"), 300)},
                    {QStringLiteral("PropLoad"), 987.6},
                    {QStringLiteral("PropHourDescription"), LongText(QStringLiteral("Same schedule"), 300)},
                    {QStringLiteral("PropHour"), 8760}});
            return;
        }
        // Types 1, 2 and 3 priced by the reference tables share the CalcMeasure and CalcDetail
        // tables. Type 8 is left out of this branch, so with method 1 it falls through to the
        // switch and fills the same AirCompressorMeasure row as with method 2.
        if (m.method == 1 && m.type != 8) {
            // Each type has its own equipment table. The last choice stands for type 3, the only
            // other type that reaches this line with the measures the test lists.
            const QString equipment = m.type == 1   ? QStringLiteral("LightingTableCS")
                                      : m.type == 2 ? QStringLiteral("HVACDescriptionCS")
                                                    : QStringLiteral("VSDDescriptionCS");
            // A table name cannot be bound as a parameter, so it is put into the text. The entry
            // with the longest description is the one that strains the width of the list, and the
            // ID settles ties.
            const qint16 longest =
                IntValue(QStringLiteral("SELECT ID FROM %1 ORDER BY length(Description) DESC, ID").arg(equipment));
            Update(QStringLiteral("CalcMeasure"), byID, id,
                   {{QStringLiteral("BuildingType"), 6},
                    {QStringLiteral("City"), 16},
                    {QStringLiteral("MeasureTypeID"), m.type}});
            // Twenty lines fill the sheet's list, each with the longest entry on both the existing
            // and the proposed side. The lines are inserted and not updated, so this may run only
            // once for a measure.
            for (qint16 line = 1; line <= 20; ++line)
                Exec(QStringLiteral("INSERT INTO CalcDetail (ID, LineItem, EquipCodeE, QuantityE, DemandE, EquipCodeP, "
                                    "QuantityP, DemandP) VALUES (?, ?, ?, 9999, 0, ?, 9999, 0)"),
                     {m.id, line, longest, longest});
            return;
        }
        // Reached by method 2, and by type 8 with method 1. Some types keep everything in a table
        // keyed by the measure's ID, while others hold the IDs of motor, building or equipment
        // rows, which are looked up first and then filled.
        switch (m.type) {
        // The line number is put into the area text before LongText repeats it, so the twenty rows
        // can be told apart in a picture. The text and the counts are bound or written for both
        // sides, existing (E) and proposed (P), in one row.
        case 1:
            // Existing: T12 high output 8 ft on the longest ballast text, Energy Efficient Magnetic.
            for (qint16 line = 1; line <= 20; ++line)
                Exec(QStringLiteral(
                         "INSERT INTO LightingDetail (ID, LineItem, MeasureType, AreaDescription, UsageGroup, "
                         "NumFixturesE, LampTypeIDE, LampLengthIDE, BallastTypeIDE, LampsPerFixIDE, WattsPerLampIDE, "
                         "WattsPerFixE, OpHoursE, NumFixturesP, LampTypeIDP, LampLengthIDP, BallastTypeIDP, "
                         "LampsPerFixIDP, WattsPerLampIDP, WattsPerFixP, OpHoursP) "
                         "VALUES (?, ?, 1, ?, ?, 9999, 3, 53, 71, 92, 124, 237, 8760, 9999, 11, 55, 76, 91, 127, 288, "
                         "8760)"),
                     {m.id, line, LongText(QStringLiteral("Warehouse aisle %1 high bay").arg(line), 98),
                      LongText(QStringLiteral("Warehouse and distribution"), 48)});
            break;
        // The lamp codes are the ones the existing side of the lighting measure uses. A control
        // changes the hours and not the fixtures, so there is one set of fixture columns and two
        // of hours: 8760 before and 6000 after.
        case 11:
            for (qint16 line = 1; line <= 20; ++line)
                Exec(QStringLiteral("INSERT INTO LightingControlDetail (ID, LineItem, ControlType, AreaDescription, "
                                    "UsageGroup, NumFixtures, LampTypeID, LampLengthID, BallastTypeID, LampsPerFixID, "
                                    "WattsPerLampID, WattsPerFix, OpHoursE, OpHoursP, SpaceTypeID) "
                                    "VALUES (?, ?, 3, ?, ?, 9999, 3, 53, 71, 92, 124, 237, 8760, 6000, 4)"),
                     {m.id, line, LongText(QStringLiteral("Conference and training room %1").arg(line), 98),
                      LongText(QStringLiteral("Offices and meeting rooms"), 48)});
            break;
        // The measure row holds only the IDs of an equipment row and a building row. Both are
        // looked up by the measure's ID, since the linked rows have IDs of their own.
        case 2: {
            const qint16 detail = IntValue(QStringLiteral("SELECT HVACDetail FROM HVACMeasure WHERE ID = ?"), id);
            Update(QStringLiteral("HVACDetail"), byID, {detail},
                   {{QStringLiteral("Manufacturer"), LongText(QStringLiteral("Consolidated Refrigeration"), 48)},
                    {QStringLiteral("ModelNum"), LongText(QStringLiteral("RTU-HE-150-"), 48)},
                    {QStringLiteral("SerialNum"), LongText(QStringLiteral("SN-0044719-"), 48)},
                    {QStringLiteral("RatedCap"), 1250},
                    {QStringLiteral("NumUnits"), 120},
                    {QStringLiteral("Efficiency"), 12.5},
                    {QStringLiteral("EffType"), 2},
                    {QStringLiteral("UnitType"), 1},
                    {QStringLiteral("Modulating"), 0},
                    {QStringLiteral("EconoCycExist"), 2},
                    {QStringLiteral("EconoCycNew"), 3}});
            // The cooling units serve a custom building of the project's own.
            const qint16 building = IntValue(QStringLiteral("SELECT BuildingDetail FROM HVACMeasure WHERE ID = ?"), id);
            // Sets the city and the area as well as a built-in type. The type is replaced further
            // down, once the custom building has its ID and its name.
            FillBuilding(building);
            // Returns the ID of a new building definition, which is first renamed and then
            // assigned. Type 2 with method 1 returns before the switch, so a project gets one
            // custom building from here.
            const qint16 custom = CreateCustomBuildingDef(1);
            const QString name = LongText(QStringLiteral("Cold storage warehouse with mezzanine offices"), 98);
            // The name goes to both connections, so that the working database and the project
            // store agree on the definition. With only one of them renamed, the name shown would
            // depend on which database a page reads, or be lost when the project is loaded again.
            for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
                Exec(QStringLiteral("UPDATE BuildingDef SET Name = ? WHERE ID = ?"), {name, custom}, conn);
            // Has to come after FillBuilding, which writes the same column and would put the
            // built-in type back.
            Update(QStringLiteral("BuildingDetail"), byID, {building}, {{QStringLiteral("BldgType"), custom}});
            break;
        }
        // The drive's nameplate is in the measure row itself. The motor, its field measurement and
        // the building are three linked rows, filled through the shared helpers.
        case 3: {
            Update(QStringLiteral("VSDMeasure"), byID, id,
                   {{QStringLiteral("Manufacturer"), LongText(QStringLiteral("Consolidated Drives"), 48)},
                    {QStringLiteral("ModelNum"), LongText(QStringLiteral("VFD-480-250-"), 48)},
                    {QStringLiteral("SerialNum"), LongText(QStringLiteral("SN-0099123-"), 48)},
                    {QStringLiteral("NumMotors"), 12}});
            // The first ID selects the nameplate and the second the field measurement. The columns
            // are named differently from table to table: MotorDetail here is DetailID in
            // PVSDMeasure and DetailIDE and DetailIDP in MotorMeasure.
            FillMotor(IntValue(QStringLiteral("SELECT MotorDetail FROM VSDMeasure WHERE ID = ?"), id),
                      IntValue(QStringLiteral("SELECT MeasurementID FROM VSDMeasure WHERE ID = ?"), id));
            FillBuilding(IntValue(QStringLiteral("SELECT BuildingDetail FROM VSDMeasure WHERE ID = ?"), id));
            break;
        }
        case 4:
            // Boilers are stored in two ways. Up to 2002 a BoilerMeasure row points to two
            // BoilerDetail rows, one per boiler. After that a single BoilerDetail row, keyed by
            // the measure's ID, holds both boilers in columns ending in E and P.
            if (year <= 2002) {
                const qint16 existing =
                    IntValue(QStringLiteral("SELECT ExistingBoiler FROM BoilerMeasure WHERE ID = ?"), id);
                const qint16 proposed =
                    IntValue(QStringLiteral("SELECT ProposedBoiler FROM BoilerMeasure WHERE ID = ?"), id);
                // The application is written to the measure row and again to each boiler row
                // below, so the two tables agree on it.
                Update(QStringLiteral("BoilerMeasure"), byID, id, {{QStringLiteral("Application"), m.application}});
                // Both boilers get the same figures. Capacity and efficiency fall from rated to
                // middle to minimum load, and the hours add up to 2000 + 3000 + 3000 = 8000, which
                // is within the 8760 of a year.
                for (const qint16 boiler : {existing, proposed})
                    Update(QStringLiteral("BoilerDetail"), byID, {boiler},
                           {{QStringLiteral("ControlType"), 2},
                            {QStringLiteral("OutputType"), 1},
                            {QStringLiteral("Manufacturer"), LongText(QStringLiteral("Consolidated Boiler Works"), 48)},
                            {QStringLiteral("BrandName"), LongText(QStringLiteral("Firetube Steam"), 48)},
                            {QStringLiteral("ModelNum"), LongText(QStringLiteral("FT-600-"), 48)},
                            {QStringLiteral("SerialNum"), LongText(QStringLiteral("SN-77120-"), 48)},
                            {QStringLiteral("Temperature"), 180},
                            {QStringLiteral("Pressure"), 150},
                            {QStringLiteral("RatedCap"), 25000},
                            {QStringLiteral("MidCap"), 15000},
                            {QStringLiteral("MinCap"), 5000},
                            {QStringLiteral("RatedEff"), 82},
                            {QStringLiteral("MidEff"), 80},
                            {QStringLiteral("MinEff"), 78},
                            {QStringLiteral("RatedHours"), 2000},
                            {QStringLiteral("MidHours"), 3000},
                            {QStringLiteral("MinHours"), 3000},
                            {QStringLiteral("Application"), m.application}});
                FillBuilding(IntValue(QStringLiteral("SELECT BuildingDetail FROM BoilerMeasure WHERE ID = ?"), id));
            } else {
                // Here the ID is the measure's own and no lookup is needed. Figures for boilers,
                // flue gas and building are all set whatever the application, so one statement
                // serves each boiler case. The existing boiler gets a steam pressure and the
                // proposed one supply and return water temperatures, so both kinds of field hold a
                // value.
                Update(QStringLiteral("BoilerDetail"), byID, id,
                       {{QStringLiteral("Application"), m.application},
                        {QStringLiteral("ManufacturerE"), LongText(QStringLiteral("Consolidated Boiler Works"), 48)},
                        {QStringLiteral("ModelNumE"), LongText(QStringLiteral("FT-600-"), 48)},
                        {QStringLiteral("ManufacturerP"), LongText(QStringLiteral("High Efficiency Boilers"), 48)},
                        {QStringLiteral("ModelNumP"), LongText(QStringLiteral("CB-700-"), 48)},
                        {QStringLiteral("NumOfBoilerE"), 12},
                        {QStringLiteral("NumOfBoilerP"), 12},
                        {QStringLiteral("InputBtuE"), 25000000},
                        {QStringLiteral("InputBtuP"), 25000000},
                        {QStringLiteral("OutputBtuE"), 21000000},
                        {QStringLiteral("OutputBtuP"), 20000000},
                        {QStringLiteral("BoilerOutTypeE"), 1},
                        {QStringLiteral("BoilerOutTypeP"), 2},
                        {QStringLiteral("SteamPressureE"), 150},
                        {QStringLiteral("SupplyWaterTempP"), 180},
                        {QStringLiteral("ReturnWaterTempP"), 160},
                        {QStringLiteral("BoilerEfficiencyE"), 78},
                        {QStringLiteral("BoilerEfficiencyP"), 85},
                        {QStringLiteral("AverageAnnualLoad"), 65},
                        {QStringLiteral("AnnualOperatingHours"), 8760},
                        {QStringLiteral("EnteringFlueGasTemp"), 450},
                        {QStringLiteral("LeavingFlueGasTemp"), 300},
                        {QStringLiteral("EnteringWaterTemp"), 60},
                        {QStringLiteral("LeavingWaterTemp"), 90},
                        {QStringLiteral("FlueGasFlow"), 9000},
                        {QStringLiteral("WaterFlow"), 300},
                        {QStringLiteral("EnergyTransferred"), 1500000},
                        {QStringLiteral("BuildingType"), 1},
                        {QStringLiteral("OccupancySchedule"), 2},
                        {QStringLiteral("BuildingConstructionYear"), 1},
                        {QStringLiteral("Setback"), 1},
                        {QStringLiteral("City"), 16},
                        {QStringLiteral("BuildingSize"), 987654}});
            }
            break;
        // The texts and the quantity are in the measure row, while the motor and its measurement
        // are linked rows. There is no building to fill for this type.
        case 5: {
            Update(QStringLiteral("PVSDMeasure"), byID, id,
                   {{QStringLiteral("Location"), LongText(QStringLiteral("Raw water intake pump station"), 98)},
                    {QStringLiteral("Function"), LongText(QStringLiteral("Raw water transfer pumps"), 98)},
                    {QStringLiteral("Designation"), LongText(QStringLiteral("P-101A/B/C"), 98)},
                    {QStringLiteral("Quantity"), 12},
                    {QStringLiteral("Strategy"), 3}});
            FillMotor(IntValue(QStringLiteral("SELECT DetailID FROM PVSDMeasure WHERE ID = ?"), id),
                      IntValue(QStringLiteral("SELECT MeasurementID FROM PVSDMeasure WHERE ID = ?"), id));
            break;
        }
        // Everything is in one row keyed by the measure's ID. The columns starting with Prop
        // describe the proposed machine, which gets the same quantity, capacity, rate and hours as
        // the existing one.
        case 6:
            Update(QStringLiteral("InjectionMolderMeasure"), byID, id,
                   {{QStringLiteral("Manufacturer"), LongText(QStringLiteral("Consolidated Plastics Machinery"), 98)},
                    {QStringLiteral("ModelNum"), LongText(QStringLiteral("HYD-500-"), 48)},
                    {QStringLiteral("SerialNum"), LongText(QStringLiteral("SN-55102-"), 48)},
                    {QStringLiteral("QtyMachine"), 120},
                    {QStringLiteral("Type"), 1},
                    {QStringLiteral("Capacity"), 5000},
                    {QStringLiteral("ProductionRate"), 9000},
                    {QStringLiteral("OpHours"), 8760},
                    {QStringLiteral("PropManufacturer"), LongText(QStringLiteral("All Electric Molding Systems"), 98)},
                    {QStringLiteral("PropModelNum"), LongText(QStringLiteral("AE-500-"), 48)},
                    {QStringLiteral("PropSerialNum"), LongText(QStringLiteral("SN-66201-"), 48)},
                    {QStringLiteral("PropQtyMachine"), 120},
                    {QStringLiteral("PropType"), 4},
                    {QStringLiteral("PropCapacity"), 5000},
                    {QStringLiteral("PropProductionRate"), 9000},
                    {QStringLiteral("PropOpHours"), 8760}});
            break;
        // Two motors belong to this measure, and each has a nameplate row of its own. Quantity and
        // load type are kept per side in the measure row.
        case 7: {
            Update(QStringLiteral("MotorMeasure"), byID, id,
                   {{QStringLiteral("Location"), LongText(QStringLiteral("Finished water high service pump room"), 98)},
                    {QStringLiteral("Function"), LongText(QStringLiteral("High service pumps"), 98)},
                    {QStringLiteral("Designation"), LongText(QStringLiteral("HSP-1/2/3/4"), 98)},
                    {QStringLiteral("QuantityE"), 120},
                    {QStringLiteral("QuantityP"), 120},
                    {QStringLiteral("LoadTypeE"), 2},
                    {QStringLiteral("LoadTypeP"), 2}});
            // The existing motor gets both its nameplate and its field measurement, so the
            // measurement fields are checked with figures in them.
            FillMotor(IntValue(QStringLiteral("SELECT DetailIDE FROM MotorMeasure WHERE ID = ?"), id),
                      IntValue(QStringLiteral("SELECT MeasurementID FROM MotorMeasure WHERE ID = ?"), id));
            // The 0 tells FillMotor that there is no measurement to fill for the proposed motor.
            FillMotor(IntValue(QStringLiteral("SELECT DetailIDP FROM MotorMeasure WHERE ID = ?"), id), 0);
            break;
        }
        // Used for both methods of type 8, as the branch for method 1 above leaves this type out.
        // Compressor and motor share the measure's row, so no linked rows are looked up.
        case 8:
            Update(QStringLiteral("AirCompressorMeasure"), byID, id,
                   {{QStringLiteral("NumUnits"), 12},
                    {QStringLiteral("Description"),
                     LongText(QStringLiteral("Plant compressed air for pneumatic conveying"), 254)},
                    {QStringLiteral("CompManuf"), LongText(QStringLiteral("Consolidated Compressor Company"), 48)},
                    {QStringLiteral("CompType"), 1},
                    {QStringLiteral("CompModel"), LongText(QStringLiteral("RS-200-LI-"), 48)},
                    {QStringLiteral("CompControl"), 1},
                    {QStringLiteral("CompStorage"), 5000},
                    {QStringLiteral("CompPressure"), 125},
                    {QStringLiteral("OpPressure"), 110},
                    {QStringLiteral("CompAirFlow"), 900},
                    {QStringLiteral("CompBHP"), 200},
                    {QStringLiteral("MotorManuf"), LongText(QStringLiteral("Consolidated Electric Motor Works"), 48)},
                    {QStringLiteral("MotorModel"), LongText(QStringLiteral("EM-449T-"), 48)},
                    {QStringLiteral("MotorHP"), 200},
                    {QStringLiteral("MotorRPM"), 1800},
                    {QStringLiteral("MotorServFactor"), 1.15},
                    {QStringLiteral("MotorEncl"), 1},
                    {QStringLiteral("MotorNomEff"), 95.8},
                    {QStringLiteral("NumShifts"), 21}});
            break;
        // Built like the cooling units of type 2, with an equipment row and a building row behind
        // the measure, but the building keeps the built-in type that FillBuilding chooses.
        case 9: {
            const qint16 detail =
                IntValue(QStringLiteral("SELECT EconoCycleDetail FROM EconoCycleMeasure WHERE ID = ?"), id);
            Update(QStringLiteral("EconoCycleDetail"), byID, {detail},
                   {{QStringLiteral("RatedCap"), 1250},
                    {QStringLiteral("NumUnits"), 120},
                    {QStringLiteral("Efficiency"), 3.5},
                    {QStringLiteral("effType"), 1},
                    {QStringLiteral("SysType"), 1},
                    {QStringLiteral("Modulating"), 0},
                    {QStringLiteral("EconoType"), 1}});
            FillBuilding(IntValue(QStringLiteral("SELECT BuildingDetail FROM EconoCycleMeasure WHERE ID = ?"), id));
            break;
        }
        // A single row keyed by the measure's ID holds both sides, again with E for existing and P
        // for proposed. The description is cut at 500 characters, the location at 98.
        case 10:
            Update(QStringLiteral("DairyPumpMeasure"), byID, id,
                   {{QStringLiteral("Location"), LongText(QStringLiteral("Milking parlour pump room"), 98)},
                    {QStringLiteral("Description"), LongText(QStringLiteral("Vacuum pump replaced by a blower"), 500)},
                    {QStringLiteral("OpHoursPerDayE"), 24},
                    {QStringLiteral("PrimPumpSizeE"), 14},
                    {QStringLiteral("PrimTypeofMotorE"), 2},
                    {QStringLiteral("AddPumpSizeE"), 14},
                    {QStringLiteral("AddPumpNumE"), 99},
                    {QStringLiteral("OpHoursPerDayP"), 24},
                    {QStringLiteral("PrimPumpSizeP"), 14},
                    {QStringLiteral("PrimASDInstalledP"), 1},
                    {QStringLiteral("PrimTypeofMotorP"), 2},
                    {QStringLiteral("AddTypeofServiceP"), 3},
                    {QStringLiteral("VacuumTypeE"), 2},
                    {QStringLiteral("VacuumTypeP"), 3}});
            break;
        // Occurs only in 2003, the one year whose list of types reaches 12. City and building size
        // are columns of the measure's own row, so FillBuilding is not used.
        case 12:
            Update(QStringLiteral("CoolRoofMeasure"), byID, id,
                   {{QStringLiteral("City"), 16},
                    {QStringLiteral("RValue"), 13},
                    {QStringLiteral("SolarReflectanceEx"), 10},
                    {QStringLiteral("SolarReflectancePr"), 70},
                    {QStringLiteral("InfraredEmittanceEx"), 90},
                    {QStringLiteral("InfraredEmittancePr"), 90},
                    {QStringLiteral("AirCondEfficiencyUnits"), 1},
                    {QStringLiteral("AirCondEfficiency"), 3},
                    {QStringLiteral("HeatingSystemEfficiencySource"), 1},
                    {QStringLiteral("HeatingSystemEfficiency"), 80},
                    {QStringLiteral("BldgSize"), 987654}});
            break;
        // A type without a case keeps the rows RunEnsureOperation gave it. None of the types the
        // test lists ends here.
        default: break;
        }
    }

    // Makes the project in the year's store, fills it and opens it again.
    void BuildAndOpenProject(qint16 year)
    {
        // The year comes first, because the store, the routes and the tables used below depend on
        // it. The project is then created, loaded and filled in the working database, saved, and
        // loaded once more.
        SetYearValues(year);
        AppMode = 2;
        EntryMethod = 2;
        SubmittalLevel = 2;
        ExpressEditActive = false;
        ProjectType = 2;
        m_projID =
            CreateProject(LongText(QStringLiteral("Northern Valley Regional Water Treatment Plant Upgrade"), 100),
                          LongText(QStringLiteral("Coastal Mechanical Electrical and Lighting Contractors"), 98), 2,
                          QStringLiteral("Norvale Gas and Electric"));
        // A fatal assertion only leaves the function it stands in. The test body therefore wraps
        // this call in ASSERT_NO_FATAL_FAILURE, so that no walk starts on a project that was not
        // made.
        ASSERT_GT(m_projID, 0);
        // The new project is loaded into an emptied working database, so that what follows adds to
        // this project alone.
        ClearWorkingDatabase();
        LoadStoredProjectByID(m_projID);
        m_sponID = GetProjectSponsorID(m_projID);
        Update(QStringLiteral("Project"), QStringLiteral("ID = ?"), {m_projID},
               {{QStringLiteral("ApplicationID"), LongText(QStringLiteral("NGE-2003-00417-B"), 20)}});

        // WalkApplication turns exactly five customer pages, so the two counts have to be changed
        // together. The number is put into the name before it is repeated, which tells the pages
        // apart.
        for (int c = 1; c <= 5; ++c) {
            const qint16 id = CreateCustomer(m_projID);
            Update(
                QStringLiteral("Customer"), QStringLiteral("ID = ?"), {id},
                {{QStringLiteral("Name"),
                  LongText(QStringLiteral("Customer %1 Consolidated Agricultural Processing Cooperative").arg(c), 98)},
                 {QStringLiteral("ContactName"), LongText(QStringLiteral("Alexandra Montgomery-Fitzwilliam"), 48)},
                 {QStringLiteral("Address1"), LongText(QStringLiteral("12345 Industrial Park Boulevard"), 98)},
                 {QStringLiteral("City"), LongText(QStringLiteral("South San Francisco"), 28)}});
        }
        // The IDs are kept in the order of creation. The measures below are assigned to the last
        // site, and the number of IDs decides how many site pages WalkApplication visits.
        for (int s = 1; s <= 2; ++s) {
            const qint16 id = CreateSite(m_projID);
            m_siteIDs << id;
            Update(QStringLiteral("Site"), QStringLiteral("ID = ?"), {id},
                   {{QStringLiteral("Name"),
                     LongText(QStringLiteral("Site %1 Main Processing and Cold Storage Facility").arg(s), 98)},
                    {QStringLiteral("CustomerID"), 1},
                    {QStringLiteral("Address1"), LongText(QStringLiteral("4400 Riverside Industrial Parkway"), 98)},
                    {QStringLiteral("City"), LongText(QStringLiteral("West Sacramento"), 28)},
                    {QStringLiteral("ContactName"), LongText(QStringLiteral("Bartholomew Kowalczyk-Henderson"), 48)},
                    {QStringLiteral("Description"),
                     LongText(QStringLiteral("A two-storey processing plant with cold storage and offices."), 400)}});
            // Meter IDs start again from 1 at each site, so a meter is identified by its own ID
            // together with the site's. The number survives the cut to 18 characters: meter 4 gets
            // the account-style number "10098765432104 100".
            for (qint16 m = 1; m <= 4; ++m)
                Exec(QStringLiteral("INSERT INTO Meter (ID, SiteID, UtilityID, RateSchedule, UtilityMeterNum, "
                                    "UtilityAcctNum) VALUES (?, ?, 2, ?, ?, ?)"),
                     {m, id, LongText(QStringLiteral("E-19 Time of Use"), 18),
                      LongText(QStringLiteral("1009876543210%1").arg(m), 18),
                      LongText(QStringLiteral("4455667788990%1").arg(m), 18)});
        }

        // The loop takes each case by reference, because the ID assigned here must still be in
        // m_measures when the pages are walked.
        for (MeasureCase& m : m_measures) {
            m.id = CreateMeasure(m_projID);
            const QString typeName = GetMeasureTypeName(m.type);
            // The measure points to the last site and its fourth meter, the last entries made
            // above. ApproachID follows the type, 2 for even and 1 for odd, so type 4 gets 2 and
            // type 7 gets 1 and both approaches occur in a project.
            Update(
                QStringLiteral("Measure"), QStringLiteral("ID = ?"), {m.id},
                {{QStringLiteral("Name"),
                  LongText(QStringLiteral("Measure %1 %2 Retrofit").arg(m.type).arg(typeName), 98)},
                 {QStringLiteral("SiteID"), m_siteIDs.last()},
                 {QStringLiteral("MeterID"), 4},
                 {QStringLiteral("MeasureTypeID"), m.type},
                 {QStringLiteral("CalcMethodID"), m.method},
                 {QStringLiteral("ApproachID"), m.type % 2 == 0 ? 2 : 1},
                 {QStringLiteral("Cost"), 9876543.21},
                 {QStringLiteral("Life"), 25},
                 {QStringLiteral("Description"),
                  LongText(QStringLiteral("Replaces the existing equipment with high efficiency equipment."), 600)}});
            // The same lookup decides which rows a type and method need in the given year. A
            // combination that has no route stops the build here, with its type and method in the
            // message.
            const MeasureRoute route = LookupMeasureRoute(m.type, m.method, year);
            ASSERT_EQ(route.kind, MeasureRoute::Route) << m.type << "/" << m.method;
            // Must run before FillDetails, which mostly updates rows and reads the IDs of linked
            // ones. Without those rows the updates would change nothing and the sheets would be
            // checked half empty.
            RunEnsureOperation(route, m.id);
            FillDetails(year, m);
        }
        // Saving, clearing and loading again makes the pages show what has passed through the
        // store. A text cut or lost on the way would show in the pictures as it would for a user.
        SaveProject();
        ClearWorkingDatabase();
        LoadStoredProjectByID(m_projID);
        // The project counts as unchanged when the walk begins, since what was filled in is
        // already saved.
        DataChanged = false;
    }

    // ---- the prompts

    // While the walk runs, every prompt a page shows is a real dialog: the
    // first time a form shows a prompt text it is checked and pictured; it is
    // answered with OK, or with Cancel when the same prompt comes back (an
    // answer it does not take).
    void WatchPrompts()
    {
        // Held by the fixture and not by this function, because the real dialogs have to stay in
        // force for all the walks that follow.
        m_realPrompts = std::make_unique<RealPromptDialogs>();
        // An interval of 0 fires whenever the event loop has nothing else to do. That includes the
        // loop a prompt runs while it waits, which is how a prompt can be answered although the
        // click that opened it has not returned yet.
        m_promptPoll.setInterval(0);
        QObject::connect(&m_promptPoll, &QTimer::timeout, [this] {
            PromptForm* prompt = ShownPrompt();
            // The timer fires many times while one prompt is up, and only the first of these may
            // handle it. Otherwise the prompt would be counted and clicked again before it has
            // closed.
            if (!prompt || prompt == m_lastPrompt.data())
                return;
            m_lastPrompt = prompt;
            // The form's name is part of the key, so the same text shown by two forms is checked
            // and pictured for each.
            const QString key = prompt->objectName() + QLatin1Char('|') + prompt->lblPrompt->text();
            // The count runs over the whole test and is not reset between pages. A missing key
            // starts at 0, so the first showing gives 1.
            const int times = ++m_promptsSeen[key];
            if (times == 1) {
                // The key has just been added to the map, so the map's size numbers the prompts 1,
                // 2, 3 in the order in which they first appear.
                const QString name = QStringLiteral("prompt-%1-%2").arg(m_promptsSeen.size()).arg(prompt->objectName());
                m_faults += DescribeLayoutFaults(name + QStringLiteral(" (") + prompt->lblPrompt->text().left(60)
                                                     + QLatin1Char(')'),
                                                 CheckLayout(prompt));
                // Taken before the answer is clicked, while the prompt is still on screen.
                SavePicture(prompt, m_group, name);
            }
            // The first and second showings are answered with OK, the third and later ones with
            // Cancel, which ends a prompt that keeps coming back. A prompt whose OK is disabled is
            // cancelled at once.
            const bool ok = times <= 2 && prompt->cmdOK->isEnabled();
            // The prompt's own loop ends with the click; the next prompt is a new window.
            QTimer::singleShot(0, prompt, [this] { m_lastPrompt = nullptr; });
            (ok ? prompt->cmdOK : prompt->cmdCancel)->click();
        });
        // Started last, after the handler is connected. From here on prompts answer themselves, so
        // the walks simply press buttons that open them.
        m_promptPoll.start();
    }

    // ---- the pages

    // The one page on screen (the viewers aside); fails the test when there
    // is none or more than one.
    Page* TopPage()
    {
        // Pages shown or hidden by the last click settle first, otherwise the page being left
        // could still count as visible.
        ProcessEvents();
        QList<Page*> shown;
        for (Page* page : LoadedForms())
            if (page->isVisible() && page != m_start && page->FormName() != QLatin1String("frmHelpViewer")
                && page->FormName() != QLatin1String("frmSubmitViewer"))
                shown << page;
        // The failure is recorded without ending the test, so a caller gets a null pointer and has
        // to check for it before using the page.
        if (shown.size() != 1) {
            QStringList names;
            for (Page* page : shown)
                names << page->FormName();
            ADD_FAILURE() << "pages on screen: " << names.join(QStringLiteral(", ")).toStdString();
            return nullptr;
        }
        return shown.first();
    }

    // Lets a caller write "if (Page* page = Expect(...))" and skip the steps of a page that did
    // not open. The failure is recorded here, so the caller need not report it again.
    Page* Expect(const QString& formName)
    {
        Page* page = TopPage();
        EXPECT_TRUE(page && page->FormName() == formName)
            << "expected " << formName.toStdString()
            << ", shown: " << (page ? page->FormName().toStdString() : std::string("none"));
        // A wrong page is turned into null too, so buttons are not pressed on a page other than
        // the one asked for.
        return page && page->FormName() == formName ? page : nullptr;
    }

    // Faults are gathered as text instead of failing at once, so a single run reports the faults
    // of all the pages it reaches.
    void Check(Page* page, const QString& name) { m_faults += CheckPage(page, m_group, name); }

    // Presses a page's button as a click does, the focus moving to it,
    // when it is there and can be pressed.
    static bool PressIfEnabled(Page* page, const QString& name)
    {
        // The search gives null when the page has no button of that name. Visibility is asked
        // relative to the page, so a button hidden on its page or inside a hidden container counts
        // as not there.
        auto* button = page->findChild<QAbstractButton*>(name);
        if (!button || !button->isVisibleTo(page) || !button->isEnabled())
            return false;
        // click() alone does not move the focus. Without this line the field last edited would
        // keep it, and the work done on leaving a field would not run before the button's own.
        button->setFocus(Qt::MouseFocusReason);
        // May not return for a while: if the button opens a prompt, its loop runs inside this call
        // until WatchPrompts has answered it. The page may be hidden by then.
        button->click();
        return true;
    }
    // For buttons that have to be there. A button that is missing or disabled is recorded as a
    // failure and the walk goes on, while PressIfEnabled alone is used where a button may be
    // absent.
    static void Click(Page* page, const QString& name)
    {
        EXPECT_TRUE(PressIfEnabled(page, name)) << name.toStdString() << " of " << page->FormName().toStdString();
    }

    // Opens the page behind a sheet's button, checks every page it leads to
    // and goes on with OK until the sheet is back.
    void WalkSubPages(Page* sheet, const QString& button, const QString& tag)
    {
        // Not every state of a sheet offers the button, so an absent or disabled one is passed
        // over without a failure.
        if (!PressIfEnabled(sheet, button))
            return;
        // The limit ends a chain of pages that never leads back. The return is noticed at the
        // start of a pass, so at most three pages may lie behind the button: the fourth pass has
        // to find the sheet.
        for (int step = 1; step <= 4; ++step) {
            Page* page = TopPage();
            // Null means TopPage has already recorded a failure. The sheet itself means the walk
            // is done, or that the button opened no page.
            if (!page || page == sheet)
                return;
            // With the tag "m01-2-1-frmLighting1" and cmdExisting the first picture is named
            // "m01-2-1-frmLighting1-cmdExisting-1". The step keeps several pages behind one button
            // apart.
            Check(page, QStringLiteral("%1-%2-%3").arg(tag, button).arg(step));
            // The comparison with the reference tables goes on to the next
            // sheet with OK; Cancel brings its sheet back.
            Click(page,
                  button == QLatin1String("cmdDoComparison") ? QStringLiteral("cmdCancel") : QStringLiteral("cmdOK"));
        }
        ADD_FAILURE() << button.toStdString() << " of " << sheet->FormName().toStdString() << " did not lead back";
    }

    // From the measure page's Enter Measure Details to the measure page again.
    void WalkMeasure(const MeasureCase& m)
    {
        const QString tag = Tag(m);
        // The sheets are not listed anywhere; the walk follows whatever page comes up until the
        // measure page is back. Twelve passes allow for eleven sheets, because the last pass has
        // to find the measure page.
        for (int step = 1; step <= 12; ++step) {
            Page* page = TopPage();
            if (!page)
                return;
            // Reaching the measure page ends the walk. On the first pass it means that no sheet
            // was opened at all, which is a failure, and the latest messages are added since they
            // may tell why.
            if (page->FormName() == QLatin1String("frmMeasureData1")) {
                EXPECT_GT(step, 1) << "Enter Measure Details of " << tag.toStdString()
                                   << " opened no sheet; messages: " << Messages().toStdString();
                return;
            }
            const QString name = tag + QLatin1Char('-') + page->FormName();
            // Kept for the message at the end of this function. The list is not cleared between
            // measures, so it shows the sheets of earlier ones as well.
            m_seen << name;
            Check(page, name);
            for (const QString& button : SubPageButtons(page->FormName())) {
                WalkSubPages(page, button, name);
                // If the sheet is not back on screen, pressing its OK would act on a page the user
                // cannot see, so the walk of this measure stops.
                if (TopPage() != page)
                    return;
            }
            // Leads to the next sheet, or from the last one back to the measure page, which the
            // next pass finds out.
            Click(page, QStringLiteral("cmdOK"));
        }
        ADD_FAILURE() << "the wizard of measure " << tag.toStdString()
                      << " did not end: " << m_seen.join(QStringLiteral(", ")).toStdString()
                      << "\nmessages: " << Messages().toStdString();
    }

    // The project hub and every page it opens.
    void WalkApplication()
    {
        // The level is set before the hub is loaded, so the hub finds it in place. WalkStage does
        // the same with its own levels.
        SubmittalLevel = 2;
        Page* hub = Load(QStringLiteral("frmApplicationScope"));
        ShowForm(hub);
        // The pointer is replaced by the page that is really on screen, or null if another one
        // came up, in which case the assertion below ends the walk.
        hub = Expect(QStringLiteral("frmApplicationScope"));
        ASSERT_NE(hub, nullptr);
        Check(hub, QStringLiteral("frmApplicationScope"));
        // The hub's questions, each with the project's own answer as the default.
        for (const char* button : {"cmdEditProjName", "cmdEditUtility", "cmdEditProjType"})
            Click(hub, QLatin1String(button));

        // The report's preview in the submittal viewer.
        Click(hub, QStringLiteral("cmdGenReport"));
        // The viewer is looked up by name because TopPage leaves it out of its count. It is
        // visible along with the hub, so Expect could not find it.
        if (Page* viewer = FindLoadedForm(QStringLiteral("frmSubmitViewer")); viewer && viewer->isVisible()) {
            Check(viewer, QStringLiteral("frmSubmitViewer"));
            Click(viewer, QStringLiteral("cmdOK"));
        } else {
            ADD_FAILURE() << "the preview showed no report; messages: " << Messages().toStdString();
        }
        Click(hub, QStringLiteral("cmdEditSponsor"));
        if (Page* page = Expect(QStringLiteral("frmProjSponsor1"))) {
            Check(page, QStringLiteral("frmProjSponsor1"));
            Click(page, QStringLiteral("cmdCancel"));
        }
        Click(hub, QStringLiteral("cmdEditCustomer"));
        if (Page* page = Expect(QStringLiteral("frmCustomerData1"))) {
            // One pass for each customer that BuildAndOpenProject makes. On the last page there
            // may be no next one, so the button is pressed only if it can be.
            for (int c = 1; c <= 5; ++c) {
                Check(page, QStringLiteral("frmCustomerData1-%1").arg(c));
                PressIfEnabled(page, QStringLiteral("cmdNextPage"));
            }
            Click(page, QStringLiteral("cmdCancel"));
        }
        Click(hub, QStringLiteral("cmdEditSite"));
        if (Page* page = Expect(QStringLiteral("frmSiteData1"))) {
            // The meter page is opened from each site's page and closed again before the next site
            // is shown, so the meters of both sites are checked.
            for (int s = 1; s <= m_siteIDs.size(); ++s) {
                Check(page, QStringLiteral("frmSiteData1-%1").arg(s));
                Click(page, QStringLiteral("cmdEditMeter"));
                if (Page* meters = Expect(QStringLiteral("frmSiteData2"))) {
                    Check(meters, QStringLiteral("frmSiteData2-%1").arg(s));
                    Click(meters, QStringLiteral("cmdCancel"));
                }
                PressIfEnabled(page, QStringLiteral("cmdNextPage"));
            }
            Click(page, QStringLiteral("cmdCancel"));
        }
        Click(hub, QStringLiteral("cmdEditMeasure"));
        Page* measures = Expect(QStringLiteral("frmMeasureData1"));
        // The remaining steps all need this page, so its absence ends the walk instead of being
        // only recorded.
        ASSERT_NE(measures, nullptr);
        for (const MeasureCase& m : m_measures) {
            // As after choosing the measure in the page's list.
            if (auto* list = measures->findChild<QComboBox*>(QStringLiteral("cmbSelMeasure")))
                list->setFocus(Qt::MouseFocusReason);
            // Puts the measure on the page by its ID, which BuildAndOpenProject stored in the
            // case.
            measures->DoFormDisplayID(m.id);
            ProcessEvents();
            Check(measures, QStringLiteral("frmMeasureData1-") + Tag(m));
            // Opens the first sheet of the measure. WalkMeasure expects this to have happened and
            // begins with the page that is then on screen.
            Click(measures, QStringLiteral("cmdMeasureDetails"));
            WalkMeasure(m);
            // The measure page must be back before the next measure can be shown on it. Going on
            // from a wizard left open would only add misleading failures for the measures after
            // it.
            ASSERT_EQ(TopPage(), measures);
        }
        Click(measures, QStringLiteral("cmdCancel"));
        ASSERT_EQ(TopPage(), hub);
    }

    // A stage hub, its measure page on every measure and its incentive page.
    void WalkStage(qint32 level, const QString& hubName, const QString& measurePage, const QString& incentivePage)
    {
        // Each stage starts from an empty screen, so no page of the walk before counts in TopPage.
        // The stack of forms is reset as well, and pending events are handled before the new hub
        // is loaded.
        UnloadAllForms();
        ResetFormStack();
        ProcessEvents();
        SubmittalLevel = level;
        Page* hub = Load(hubName);
        ShowForm(hub);
        hub = Expect(hubName);
        ASSERT_NE(hub, nullptr);
        Check(hub, hubName);
        // Pressed only where they exist, as the stage hubs need not have all three. The prompts
        // they open are checked and answered by WatchPrompts.
        for (const char* button : {"cmdEditProjName", "cmdEditProjNumber", "cmdEditApproach"})
            PressIfEnabled(hub, QLatin1String(button));
        Click(hub, QStringLiteral("cmdMeasure"));
        if (Page* page = Expect(measurePage)) {
            // One page per measure, which makes 16 passes in 2001, 13 in 2002 and 15 in 2003.
            for (int i = 1; i <= m_measures.size(); ++i) {
                Check(page, QStringLiteral("%1-%2").arg(measurePage).arg(i));
                PressIfEnabled(page, QStringLiteral("cmdNextPage"));
            }
            Click(page, QStringLiteral("cmdCancel"));
        }
        Click(hub, QStringLiteral("cmdCalc"));
        if (Page* page = Expect(incentivePage)) {
            Check(page, incentivePage);
            Click(page, QStringLiteral("cmdCancel"));
        }
    }

    // The project list, and the import page on a submittal file of the project.
    void WalkProjectFiles(qint16 year)
    {
        // The pages are closed but the project stays loaded in the working database, from which
        // the submittal file is written below.
        UnloadAllForms();
        ResetFormStack();
        ProcessEvents();
        Page* list = Load(QStringLiteral("frmProjectSelection"));
        ShowForm(list);
        Check(list, QStringLiteral("frmProjectSelection"));
        UnloadForm(list);

        // An electronic submittal of the project: the year's blank database holding it.
        const QString copy = m_folder.File(QStringLiteral("submittal-%1.mdb").arg(year));
        // The year 2001 has a blank file without a year in its name, while 2002 uses
        // Blank2002.MDB. QFile::copy does not overwrite, so a file left under the target name
        // makes this fail.
        ASSERT_TRUE(QFile::copy(
            m_folder.File(year == 2001 ? QStringLiteral("Blank.MDB") : QStringLiteral("Blank%1.MDB").arg(year)), copy));
        {
            // The connection lives only inside this block and is closed before the import page
            // opens the same file.
            auto submittal = ado::NewConnection();
            submittal->Open(QStringLiteral("Data Source=") + copy);
            // Given a connection, SaveProject writes the open project there instead of into the
            // year's store.
            SaveProject(submittal);
            submittal->Close();
        }
        // The file has to be named before getImportFile is called, as that is where the page asks
        // for it.
        DialogScript::Instance().ChooseFile(copy);
        auto* import = LoadAs<frmImport>(QStringLiteral("frmImport"));
        ASSERT_NE(import, nullptr);
        // The file is read before the page is shown, so the page is checked with the submittal's
        // contents on it.
        ASSERT_TRUE(import->getImportFile()) << Messages().toStdString();
        ShowForm(import);
        Check(import, QStringLiteral("frmImport"));
        UnloadForm(import);
    }

    // Stays 0 until the project is made; the build requires a value above 0 before it goes on.
    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    // In order of creation. The last one is the site of all the measures.
    QList<qint16> m_siteIDs;
    // Set by the test body for the year. The order is the order of creation and of the walk over
    // the measure page.
    QList<MeasureCase> m_measures;
    // Names the picture folder, so it has to be set before the first page is checked.
    QString m_group;
    // Empty means that no page or prompt had a fault. The test body looks at it once, after the
    // last walk.
    QString m_faults;
    QStringList m_seen;
    std::unique_ptr<RealPromptDialogs> m_realPrompts;
    QTimer m_promptPoll;
    // Becomes null by itself when the prompt is deleted, so a later prompt at the same address is
    // not taken for the one already handled.
    QPointer<PromptForm> m_lastPrompt;
    QHash<QString, int> m_promptsSeen;

    static QString Messages()
    {
        // Used only in failure texts, where the messages shown last often explain why a page did
        // not open.
        QStringList texts;
        for (const ShownMsgBox& box : DialogScript::Instance().MsgBoxes())
            texts << box.prompt.left(120);
        // Keeps the last six messages. With ten of them mid starts at 4; with four the difference
        // is -2, which max raises to 0 so that all four are kept. The cast gives both arguments of
        // max the same type, which the template needs.
        return texts.mid(std::max(0, static_cast<int>(texts.size()) - 6)).join(QStringLiteral(" | "));
    }
};

TEST_P(ProjectLayoutTest, EveryPageOfAStoredProjectShowsWhole)
{
    // The year decides the list of measures: the types run up to year - 1991, which is 10 for
    // 2001, 11 for 2002 and 12 for 2003.
    const qint16 year = static_cast<qint16>(GetParam());
    m_group = QStringLiteral("project-%1").arg(year);
    // Only this run's pictures in the folder.
    QDir(PictureFolder(m_group)).removeRecursively();
    // Every type by the software's sheets (the general measure by engineering
    // calculations); in 2001 also the types that the reference tables price.
    m_measures = {{0, 3}};
    // Lighting controls have sheets of their own from 2002, cool roofs from 2003.
    for (qint16 type = 1; type <= year - 1991; ++type)
        m_measures.append({type, 2, 1});
    // The boilers' other applications, whose sheets differ.
    m_measures.append({4, 2, 2});
    // The third application is added for 2003 only, so that year has three boiler measures and the
    // others have two.
    if (year == 2003)
        m_measures.append({4, 2, 3});
    // These types are then in the project twice, once by method 2 and once by method 1. Their
    // application stays 0, and their tags differ from the first ones by the method.
    if (year == 2001)
        for (const qint16 type : {1, 2, 3, 8})
            m_measures.append({type, 1});
    // Fatal failures end only the function they occur in, so each stage is wrapped to stop the
    // test as well. Later stages depend on the project and on the screen left by earlier ones.
    ASSERT_NO_FATAL_FAILURE(BuildAndOpenProject(year));
    // Started only after the build, so that the prompts checked and pictured are those of the
    // walks.
    WatchPrompts();
    ASSERT_NO_FATAL_FAILURE(WalkApplication());
    // The level, the hub, its measure page and its incentive page belong together. The next call
    // does the same for the following stage.
    ASSERT_NO_FATAL_FAILURE(WalkStage(3, QStringLiteral("frmInstallScope"), QStringLiteral("frmInstallMeasure"),
                                      QStringLiteral("frmInstallReport")));
    ASSERT_NO_FATAL_FAILURE(WalkStage(4, QStringLiteral("frmYear1Scope"), QStringLiteral("frmYear1Measure"),
                                      QStringLiteral("frmYear1Report")));
    ASSERT_NO_FATAL_FAILURE(WalkProjectFiles(year));
    // Judged last, so the message lists the faults of the whole run together with the year they
    // belong to.
    EXPECT_TRUE(m_faults.isEmpty()) << "With a project open in programme year " << year << ":\n"
                                    << m_faults.toStdString();
}

std::string YearName(const ::testing::TestParamInfo<int>& year)
{
    // The suffix of the test's name, such as Year2001. GoogleTest accepts only letters, digits and
    // underscores here, and each parameter needs a different name.
    return "Year" + std::to_string(year.param);
}

// Makes three separate tests, each with a fixture of its own, so the project, the faults and the
// prompt counts of one year do not carry over to the next.
INSTANTIATE_TEST_SUITE_P(ProgrammeYears, ProjectLayoutTest, ::testing::Values(2001, 2002, 2003), YearName);

} // namespace
