/*
 * Fills a database with sample projects of a chosen size, and turns a project, site or measure
 * into text that can be compared between databases. The text leaves out the record's own ID and
 * shows the listed key columns by what the row they name holds, so equal data stored under
 * different IDs gives equal text. RowsOf writes the rows of one table and calls Referenced for
 * each such key, which calls RowsOf again for the row behind it, until a table without references
 * is reached. BuildProject gives each project number its own range of IDs, so several projects can
 * share a database.
 */
#include "ProjectFixture.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace {

// Inserts one row: the named columns with the given values.
void Insert(ado::Connection& conn, const char* table, const QStringList& columns, const QVariantList& values)
{
    // One mark per value: three values give VALUES (?,?,?). Columns and values must therefore
    // agree in number and order. The values are bound, but table and column names become part of
    // the SQL text, so an unusual column name has to arrive already quoted.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    conn.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QString::fromLatin1(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values);
}

// The columns of a table that hold the key of a row elsewhere, with the
// table of that row.
const QHash<QString, QString>& References(const QString& table)
{
    // Outer key: the table; inner key: its column; inner value: the table that the column points
    // into. A key column not entered here is shown as its bare number, so copies with other IDs
    // would look different. Names are matched with their case, as the recordset reports them. No
    // chain of entries leads back to its own table, and the recursion between RowsOf and
    // Referenced relies on that to end.
    static const QHash<QString, QHash<QString, QString>> refs = {
        {"AirCompressorMeasure", {{"OpHoursID", "HoursPerMonth"}}},
        {"VSDMeasure",
         {{"MotorDetail", "MotorDetails"},
          {"MeasurementID", "MotorFieldMeasurement"},
          {"BuildingDetail", "BuildingDetail"}}},
        {"MotorMeasure",
         {{"DetailIDE", "MotorDetails"}, {"DetailIDP", "MotorDetails"}, {"MeasurementID", "MotorFieldMeasurement"}}},
        {"PVSDMeasure",
         {{"DetailID", "MotorDetails"},
          {"MeasurementID", "MotorFieldMeasurement"},
          {"OpPercentageIDE", "OperatingPercentages"},
          {"OpPercentageIDP", "OperatingPercentages"}}},
        {"BoilerMeasure",
         {{"ExistingBoiler", "BoilerDetail"},
          {"ProposedBoiler", "BoilerDetail"},
          {"BuildingDetail", "BuildingDetail"}}},
        {"HVACMeasure", {{"HVACDetail", "HVACDetail"}, {"BuildingDetail", "BuildingDetail"}}},
        {"EconoCycleMeasure", {{"EconoCycleDetail", "EconoCycleDetail"}, {"BuildingDetail", "BuildingDetail"}}},
        {"BuildingDetail", {{"StartStopTimes", "StartStopTimes"}, {"BldgType", "BuildingDef"}}},
        {"Site", {{"CustomerID", "Customer"}}},
        {"Measure", {{"SiteID", "Site"}}},
    };
    // The function returns a reference, so the empty answer must outlive the call as well.
    static const QHash<QString, QString> none;
    const auto found = refs.constFind(table);
    return found == refs.constEnd() ? none : *found;
}

// Null is spelled out so that it can be told from an empty text.
QString Shown(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("Null") : value.toString();
}

// Declared ahead because RowsOf and Referenced call each other. The owner is the measure being
// listed; it matters only for compressor hours stored under the measure's own ID.
QStringList RowsOf(const ado::ConnectionPtr& conn, const QString& table, const QString& key, const QVariant& value,
                   const QStringList& skipped, qint32 owner = 0);

// What the row a key names holds: "none" when no row has that ID.
QString Referenced(const ado::ConnectionPtr& conn, const QString& table, const QVariant& key, qint32 owner)
{
    // A Null key points nowhere and reads as Null, while a key whose row is absent reads as none;
    // a lost row thus differs from a key never set.
    if (key.isNull())
        return QStringLiteral("Null");
    const qint32 id = key.toInt();
    // For built-in buildings the number is enough. A project's own buildings start at 18, may have
    // other IDs in another database, and are shown by content below.
    if (table == QLatin1String("BuildingDef") && id <= 17)
        return QStringLiteral("built-in %1").arg(id); // every database holds the same
    // An OpHoursID of 0 in measure 22 leads to the HoursPerMonth row with ID 22. The text is then
    // the same as for a compressor whose equal hours have a key of their own.
    if (table == QLatin1String("HoursPerMonth") && id == 0)
        return Referenced(conn, table, owner, 0); // the compressor's own hours
    if (table == QLatin1String("Customer") || table == QLatin1String("Site")) {
        // The record itself is listed with the project: its name says which.
        ado::Recordset rs;
        rs.Open("SELECT Name FROM " + table + " WHERE ID = ?", conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {id});
        return rs.Eof() ? QStringLiteral("none") : table + QLatin1Char(' ') + Shown(rs.Fields(0).Value());
    }
    // The ID is left out because it may differ between copies. The owner is not passed on: no
    // table reached from here refers to HoursPerMonth.
    QStringList rows = RowsOf(conn, table, QStringLiteral("ID"), id, {QStringLiteral("ID")});
    // A project's own building is spread over five tables under one ID, so the four parts are
    // added to its BuildingDef row.
    if (table == QLatin1String("BuildingDef"))
        for (const char* part : {"WallDef", "WindowDef", "DoorDef", "HVACDef"})
            rows << RowsOf(conn, QString::fromLatin1(part), QStringLiteral("ID"), id, {QStringLiteral("ID")});
    return rows.isEmpty() ? QStringLiteral("none") : rows.join(QStringLiteral(" + "));
}

// Each row of the table whose key column holds the value, without the
// skipped columns, its references shown by what they name; sorted.
QStringList RowsOf(const ado::ConnectionPtr& conn, const QString& table, const QString& key, const QVariant& value,
                   const QStringList& skipped, qint32 owner)
{
    ado::Recordset rs;
    // Only the value is bound; table and key are joined into the SQL and must be plain
    // identifiers.
    rs.Open("SELECT * FROM " + table + " WHERE " + key + " = ?", conn, ado::adOpenForwardOnly, ado::adLockReadOnly,
            {value});
    QStringList rows;
    const QHash<QString, QString>& refs = References(table);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QString name = rs.Fields(i).Name();
            if (skipped.contains(name, Qt::CaseInsensitive))
                continue;
            const QVariant v = rs.Fields(i).Value();
            // A plain column shows its value, a reference what it names in brackets: a measure on
            // the site called Site 1 gives SiteID=[Site Site 1].
            const auto ref = refs.constFind(name);
            fields << name + QLatin1Char('=')
                          + (ref == refs.constEnd()
                                 ? Shown(v)
                                 : QLatin1Char('[') + Referenced(conn, *ref, v, owner) + QLatin1Char(']'));
        }
        rows << table + QLatin1Char('(') + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    rs.Close();
    // The SELECT sets no order, so without sorting, equal tables could give different text.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Runs a query with one bound value and collects its first column. The list is complete and the
// recordset closed before the caller starts its own queries. A Null reads as 0, so a project
// without a sponsor asks for sponsor 0.
QList<qint32> IdsOf(const ado::ConnectionPtr& conn, const QString& sql, const QVariant& value)
{
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {value});
    QList<qint32> ids;
    for (; !rs.Eof(); rs.MoveNext())
        ids << rs.Fields(0).Value().toInt();
    rs.Close();
    return ids;
}

} // namespace

// The site's own row, then its meters and energy rows, one per line. Only the site's key is left
// out there: the rows' own IDs stay in the text, since BuildProject counts them from 1 within each
// site.
QString SiteContent(const ado::ConnectionPtr& conn, qint32 siteID)
{
    QStringList rows = RowsOf(conn, QStringLiteral("Site"), QStringLiteral("ID"), siteID, {QStringLiteral("ID")});
    for (const char* table : {"Meter", "SiteEnergyUse"})
        rows << RowsOf(conn, QString::fromLatin1(table), QStringLiteral("SiteID"), siteID, {QStringLiteral("SiteID")});
    return rows.join(QLatin1Char('\n'));
}

// Every table listed here is searched by the measure's ID, and one without a row for it adds
// nothing, so the measure's type need not be known. Rows stored under IDs of their own, such as
// motors or schedules, are not listed but appear inside the row that refers to them. BoilerDetail
// is listed because a boiler measure also keeps a row there under its own ID.
QString MeasureContent(const ado::ConnectionPtr& conn, qint32 measureID)
{
    QStringList rows;
    for (const char* table : {"Measure",
                              "MVDetail",
                              "GeneralMeasure",
                              "MeasureDemand",
                              "InstallMeasure",
                              "Year1Measure",
                              "LightingMeasure",
                              "LightingDetail",
                              "LightingDetailCustom",
                              "LightingControlMeasure",
                              "LightingControlDetail",
                              "LightingControlDetailCustom",
                              "MotorMeasure",
                              "PVSDMeasure",
                              "HVACMeasure",
                              "VSDMeasure",
                              "EconoCycleMeasure",
                              "CoolRoofMeasure",
                              "BoilerMeasure",
                              "BoilerDetail",
                              "AirCompressorMeasure",
                              "DairyPumpMeasure",
                              "InjectionMolderMeasure",
                              "CalcMeasure",
                              "CalcDetail"})
        rows << RowsOf(conn, QString::fromLatin1(table), QStringLiteral("ID"), measureID, {QStringLiteral("ID")},
                       measureID);
    return rows.join(QLatin1Char('\n'));
}

QStringList ProjectContent(const ado::ConnectionPtr& conn, qint32 projectID)
{
    // SponsorID is left out as a bare key that may differ between copies; the sponsor's row
    // follows instead.
    QStringList out = RowsOf(conn, QStringLiteral("Project"), QStringLiteral("ID"), projectID,
                             {QStringLiteral("ID"), QStringLiteral("SponsorID")});
    for (qint32 sponsor : IdsOf(conn, QStringLiteral("SELECT SponsorID FROM Project WHERE ID = ?"), projectID))
        out << RowsOf(conn, QStringLiteral("Sponsor"), QStringLiteral("ID"), sponsor, {QStringLiteral("ID")});
    QStringList records;
    for (qint32 customer :
         IdsOf(conn, QStringLiteral("SELECT CustomerID FROM ProjectCustomer WHERE ProjectID = ?"), projectID))
        records << RowsOf(conn, QStringLiteral("Customer"), QStringLiteral("ID"), customer,
                          {QStringLiteral("ID"), QStringLiteral("SponsorID")});
    for (qint32 site : IdsOf(conn, QStringLiteral("SELECT SiteID FROM ProjectSite WHERE ProjectID = ?"), projectID))
        records << SiteContent(conn, site);
    for (qint32 measure :
         IdsOf(conn, QStringLiteral("SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?"), projectID))
        records << MeasureContent(conn, measure);
    // The link tables are read without an order, so customers, sites and measures are sorted
    // together. A site or measure is one entry with line breaks inside, which keeps its rows
    // together. The project, the sponsor and the reports keep their fixed places around them.
    std::sort(records.begin(), records.end());
    out << records;
    for (const char* table : {"InstallReport", "Year1Report"})
        out << RowsOf(conn, QString::fromLatin1(table), QStringLiteral("ID"), projectID, {QStringLiteral("ID")});
    return out;
}

// Every count fits the ID range that BuildProject sets aside: 5 of 10 customers, 30 of 40 sites,
// 50 of 60 measures and 2 of 4 buildings. The 50 measures use 86 of the 200 detail IDs, and each
// of the 13 types occurs at least three times. A larger shape needs wider ranges there.
ProjectShape LargestProject()
{
    ProjectShape shape;
    shape.customers = 5;
    shape.sites = 30;
    shape.metersPerSite = 4;
    shape.energyRowsPerSite = 3;
    shape.measures = 50;
    shape.lineItems = 20;
    shape.customBuildings = 2;
    return shape;
}

// The number counts from 1 and is also the ID of the project, its sponsor and its reports; it is
// returned as 16 bits and so must not pass 32767. Each project in a database needs a different
// number, because the number alone fixes its IDs.
qint16 BuildProject(const ado::ConnectionPtr& connection, int number, const ProjectShape& shape, const QString& name)
{
    ado::Connection& c = *connection;
    const int p = number;
    // Each project owns a block of IDs per table.
    const int cBase = (number - 1) * 10;
    // Project 2, for example, has customers 11 to 20, sites 41 to 80, measures 61 to 120, detail
    // rows from 1201 and buildings 22 to 25.
    const int sBase = (number - 1) * 40;
    const int mBase = (number - 1) * 60;
    // BoilerDetail holds rows under measure IDs and under detail IDs, so the two must not meet.
    // Project 16 ends at measure 960; a full range for project 17 would pass 1000, where the
    // detail rows begin.
    const int dBase = 1000 + (number - 1) * 200; // detail rows of every kind, apart from measure IDs
    const int bBase = 17 + (number - 1) * 4;

    // All the rows up to the COMMIT at the end go in as one transaction.
    c.ExecuteScript(QStringLiteral("BEGIN"));
    Insert(c, "Sponsor", {"ID", "Name", "City", "MissingData"}, {p, name + " Sponsor", "Fresno", " "});
    Insert(c, "Project", {"ID", "Name", "SponsorID", "UtilityID", "GlobalID", "Type", "AppSubmitDate", "MissingData"},
           {p, name, p, 1 + number % 3, QStringLiteral("GUID-%1").arg(number), 1, " ", " "});
    for (int i = 1; i <= shape.customers; ++i) {
        Insert(c, "Customer", {"ID", "Name", "SponsorID", "FTParticipant", "MissingData"},
               {cBase + i, QStringLiteral("Customer %1").arg(i), p, i % 2, "frmCustomerData1,"});
        Insert(c, "ProjectCustomer", {"ProjectID", "CustomerID"}, {p, cBase + i});
    }
    for (int i = 1; i <= shape.sites; ++i) {
        const int site = sBase + i;
        // Sites go to the customers in turn: with 5 customers, site 6 belongs to customer 1 again.
        // qMax keeps the remainder from dividing by 0 when the shape has no customers; the site
        // then names a customer without a row, which is shown as none.
        Insert(c, "Site", {"ID", "Name", "CustomerID", "City", "FacilityArea", "MissingData"},
               {site, QStringLiteral("Site %1").arg(i), cBase + 1 + (i - 1) % qMax(1, shape.customers), "Oakland",
                1000.0 * i, " "});
        Insert(c, "ProjectSite", {"ProjectID", "SiteID"}, {p, site});
        // Meters count from 1 within each site, as the energy rows do, so such an ID names a row
        // only together with its SiteID.
        for (int m = 1; m <= shape.metersPerSite; ++m)
            Insert(c, "Meter", {"ID", "SiteID", "UtilityID", "UtilityMeterNum"},
                   {m, site, 1 + m % 3, QStringLiteral("M-%1-%2").arg(site).arg(m)});
        // The blank at the end of this text, as of several others below, is kept in the content,
        // so a copy that trims it shows a difference.
        for (int e = 1; e <= shape.energyRowsPerSite; ++e)
            Insert(c, "SiteEnergyUse", {"ID", "SiteID", "Supplier", "Usage", "Peak", "Therms"},
                   {e, site, "Supplier ", 1.0e5 * e, 50.0 * e, 200.0 * e});
    }
    for (int b = 1; b <= shape.customBuildings; ++b) {
        const int id = bBase + b;
        Insert(c, "BuildingDef", {"ID", "Name", "BldgType", "SquareFt"},
               {id, QStringLiteral("%1 bldg %2").arg(name).arg(b), 18, 5000.0});
        Insert(c, "WallDef", {"ID", "NorthArea", "Height"}, {id, 400.0, 12.0});
        Insert(c, "WindowDef", {"ID", "NorthArea", "SkylightType"}, {id, 80.0, 0});
        Insert(c, "DoorDef", {"ID", "NorthArea"}, {id, 21.0});
        Insert(c, "HVACDef", {"ID", "HVACType", "HVACEff", "HVACCap"}, {id, 0, 2.9, 57.0});
    }
    Insert(c, "InstallReport", {"ID", "Incentive", "Total"}, {p, 1000.0, 1200.0});
    Insert(c, "Year1Report", {"ID", "TotalDue"}, {p, 900.0});

    int detail = dBase;
    // One counter serves the detail tables of all kinds, so no two new IDs in a project are equal
    // and a key followed into the wrong table does not find another detail's row by chance.
    auto next = [&detail]() { return ++detail; };
    for (int i = 1; i <= shape.measures; ++i) {
        const int m = mBase + i;
        // Goes through types 0 to 12 in turn: measure 1 has type 0, measure 13 type 12 and measure
        // 14 type 0 again. A shape needs 13 measures to cover them all.
        const int type = (i - 1) % 13;
        const int site = sBase + 1 + (i - 1) % qMax(1, shape.sites);
        // Type 0 gets method 3 and the others method 2. MeterID 1 is the first meter of the
        // measure's own site; it counts within the site, so the content shows it as a plain
        // number.
        Insert(c, "Measure",
               {"ID", "Name", "SiteID", "MeterID", "MeasureTypeID", "ApproachID", "CalcMethodID", "Cost", "Description",
                "SavedKWh", "Incentive", "MissingData"},
               {m, QStringLiteral("Measure %1").arg(i), site, 1, type, 1, type == 0 ? 3 : 2, 5000.0 + i, "A measure",
                1000.0 * i, 80.0 * i, " "});
        Insert(c, "ProjectMeasure", {"ProjectID", "MeasureID"}, {p, m});
        Insert(c, "MVDetail", {"ID", "Name", "NumGroups", "PopSizes"}, {m, "M&V lead ", 1, "12, "});
        Insert(c, "InstallMeasure", {"ID", "Verified", "SavedKWh"}, {m, 1, 900.0 * i});
        Insert(c, "Year1Measure", {"ID", "ActualKWh", "SavedKWh"}, {m, 500.0 * i, 800.0 * i});
        Insert(c, "MeasureDemand", {"ID", "PeakReduction", "Incentive"}, {m, 2.5, 100.0});
        // Inserts a schedule and then the building detail that stores the schedule's ID, and
        // returns the detail's ID. Each detail names the project's first custom building, so the
        // shape needs at least one for that key to find a row.
        auto building = [&]() {
            const int schedule = next();
            Insert(c, "StartStopTimes", {"ID", "MondayOn", "MondayOff"}, {schedule, 8.0, 17.5});
            const int bd = next();
            Insert(c, "BuildingDetail",
                   {"ID", "BldgType", "City", "ConditionedArea", "StartStopTimes", "WeatherCorrection"},
                   {bd, bBase + 1, 3, 12000.0, schedule, 1.0});
            return bd;
        };
        switch (type) {
        case 0: Insert(c, "GeneralMeasure", {"ID", "EndUseID", "LoadUnits", "BaseLoad"}, {m, 4, 0, 12.5}); break;
        case 1:
            Insert(c, "LightingMeasure", {"ID"}, {m});
            // ID and LineItem together name a line, and the custom row carries the same pair as
            // the detail row it belongs to.
            for (int l = 1; l <= shape.lineItems; ++l) {
                Insert(c, "LightingDetail",
                       {"ID", "LineItem", "MeasureType", "AreaDescription", "NumFixturesE", "LampTypeIDE",
                        "WattsPerFixE", "OpHoursE", "NumFixturesP", "LampTypeIDP", "WattsPerFixP", "OpHoursP"},
                       {m, l, 1, QStringLiteral("Area %1 ").arg(l), 10 + l, 1, 94.0, 3000.0, 10 + l, l == 1 ? 999 : 2,
                        59.0, 3000.0});
                Insert(c, "LightingDetailCustom", {"ID", "LineItem", "LampTypeP", "LampsPerFixP", "WattsPerLampP"},
                       {m, l, "LED tube", 2, 15.0});
            }
            break;
        case 2: {
            const int hd = next();
            Insert(c, "HVACDetail", {"ID", "Manufacturer", "RatedCap", "NumUnits", "Efficiency", "EffType"},
                   {hd, "Carrier ", 10.0, 2, 11.0, 2});
            // The call to building() runs while the values are put together, so the rows it adds
            // are stored before the measure that names them.
            Insert(c, "HVACMeasure", {"ID", "HVACDetail", "BuildingDetail"}, {m, hd, building()});
            break;
        }
        case 3: {
            const int md = next();
            const int fm = next();
            Insert(c, "MotorDetails", {"ID", "HP", "Efficiency"}, {md, 25.0, 91.0});
            Insert(c, "MotorFieldMeasurement", {"ID", "KW", "CurDate"}, {fm, 15.0, "05-01-2003"});
            Insert(c, "VSDMeasure", {"ID", "NumMotors", "MotorDetail", "BuildingDetail", "MeasurementID"},
                   {m, 2, md, building(), fm});
            break;
        }
        case 4: {
            // This row stands under the measure's own ID. The existing and the proposed boiler
            // below get new IDs and are reached only through BoilerMeasure.
            Insert(c, "BoilerDetail", {"ID", "Application", "InputBtuP", "BoilerEfficiencyP"}, {m, 1, 1.0e6, 85.0});
            const int e = next();
            const int pr = next();
            Insert(c, "BoilerDetail", {"ID", "RatedCap", "RatedEff"}, {e, 9.0e5, 78.0});
            Insert(c, "BoilerDetail", {"ID", "RatedCap", "RatedEff"}, {pr, 9.0e5, 88.0});
            Insert(c, "BoilerMeasure", {"ID", "Application", "ExistingBoiler", "ProposedBoiler", "BuildingDetail"},
                   {m, 1, e, pr, building()});
            break;
        }
        case 5: {
            const int md = next();
            const int fm = next();
            const int oe = next();
            const int op = next();
            Insert(c, "MotorDetails", {"ID", "HP"}, {md, 50.0});
            Insert(c, "MotorFieldMeasurement", {"ID", "KW"}, {fm, 30.0});
            // These columns are named by numbers and need the quotes to be read as names. The two
            // rows fill different columns, so exchanging the keys ending in E and P would show in
            // the content.
            Insert(c, "OperatingPercentages", {"ID", "\"50\"", "\"100\""}, {oe, 40.0, 60.0});
            Insert(c, "OperatingPercentages", {"ID", "\"50\"", "\"75\""}, {op, 70.0, 30.0});
            Insert(c, "PVSDMeasure",
                   {"ID", "Quantity", "Strategy", "DetailID", "MeasurementID", "OpPercentageIDE", "OpPercentageIDP"},
                   {m, 1, 4, md, fm, oe, op});
            break;
        }
        case 6:
            Insert(c, "InjectionMolderMeasure", {"ID", "Manufacturer", "QtyMachine", "Capacity"},
                   {m, "Engel ", 2, 300.0});
            break;
        case 7: {
            const int de = next();
            const int dp = next();
            const int fm = next();
            // The two motors differ only in efficiency, 88 and 93, which is enough to reveal
            // exchanged keys.
            Insert(c, "MotorDetails", {"ID", "HP", "Efficiency"}, {de, 20.0, 88.0});
            Insert(c, "MotorDetails", {"ID", "HP", "Efficiency"}, {dp, 20.0, 93.0});
            Insert(c, "MotorFieldMeasurement", {"ID", "KW"}, {fm, 12.0});
            Insert(c, "MotorMeasure", {"ID", "QuantityE", "QuantityP", "DetailIDE", "DetailIDP", "MeasurementID"},
                   {m, 1, 1, de, dp, fm});
            break;
        }
        case 8: {
            // Every other compressor keeps its hours under its own ID (OpHoursID 0).
            const int hours = (i % 2) ? next() : 0;
            // In project 1 at the largest shape, the compressors are measures 9, 22, 35 and 48.
            // Measures 9 and 35 get hours under a new ID, 22 and 48 under their own, so both ways
            // of storing them occur.
            Insert(c, "HoursPerMonth", {"ID", "January", "July"}, {hours ? hours : m, 400.0, 450.0});
            Insert(c, "AirCompressorMeasure", {"ID", "NumUnits", "CompManuf", "OpHoursID"}, {m, 1, "Atlas ", hours});
            break;
        }
        case 9: {
            const int ed = next();
            Insert(c, "EconoCycleDetail", {"ID", "RatedCap", "effType"}, {ed, 40.0, 1});
            Insert(c, "EconoCycleMeasure", {"ID", "EconoCycleDetail", "BuildingDetail"}, {m, ed, building()});
            break;
        }
        case 10: Insert(c, "DairyPumpMeasure", {"ID", "Location", "OpHoursPerDayE"}, {m, "Barn ", 6}); break;
        case 11:
            Insert(c, "LightingControlMeasure", {"ID"}, {m});
            for (int l = 1; l <= shape.lineItems; ++l)
                Insert(c, "LightingControlDetail",
                       {"ID", "LineItem", "ControlType", "NumFixtures", "OpHoursE", "OpHoursP"},
                       {m, l, 3, 8, 3000.0, 2100.0});
            break;
        case 12: Insert(c, "CoolRoofMeasure", {"ID", "City", "RValue", "BldgSize"}, {m, 4, 19.0, 20000}); break;
        // Not reached: the remainder by 13 is 0 to 12, and each of these has its case.
        default: break;
        }
        // Types 2 and 3 also get calculation rows under the measure's ID, so that those two tables
        // are not left empty.
        if (type == 2 || type == 3) {
            Insert(c, "CalcMeasure", {"ID", "BuildingType", "City", "MeasureTypeID"}, {m, 1, 2, type});
            Insert(c, "CalcDetail", {"ID", "LineItem", "EquipCodeE", "QuantityE"}, {m, 1, 1, 3});
        }
    }
    c.ExecuteScript(QStringLiteral("COMMIT"));
    return static_cast<qint16>(p);
}
