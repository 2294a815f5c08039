/*
 * Keeps the calculator's form of a measure: a record of line items numbered from 1, each with an
 * existing and a proposed side, which is loaded, saved, given reference hours and demand, and
 * totalled. The record comes either from the stored rows through LoadCalcMeasure or from a
 * detailed measure through BuildCalcRecordFromMeasure. MeasureTypeID decides which reference
 * tables apply: 1 for lighting, 2 for cooling, 3 for drives. Type, building, city and equipment
 * codes must be in place before the lookups, which find their rows by them. Loading keeps the
 * stored demand and looks up hours only; conversion looks up both.
 */
#include "measures/calculator/CalcSavingsFuncs.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/InputBoxFuncs.h"
#include "shell/Utils.h"

#include "ado/Ado.h"

#include <QVariantList>

namespace {

// Widens IDs and counts to a plain int, so that these parameters reach the database as one variant
// type whatever their width in the record.
QVariant Int(qint32 value)
{
    return QVariant(static_cast<int>(value));
}

// The reference-table row of the line's proposed entry for the building's
// letter and the city's climate zone (cooling units and drives).
const char* const kJoin = " WHERE h.BldgLetter = c.LetterCode AND c.ID = ? AND h.EquipmentCode = d.EquipmentCode"
                          " AND d.ID = ? AND h.City = w.ZoneID AND w.ID = ?";

QString TableQuery(qint32 measureTypeID, const QString& columns)
{
    // Both table lists use the same aliases h, c, d and w, so the one join text fits either. Any
    // type other than 2 gets the drive tables, so callers must pass 2 or 3 only.
    const QString tables =
        measureTypeID == 2 ? QStringLiteral(" FROM HVACTableCS h, BuildingTypeCS c, HVACDescriptionCS d, WeatherZone w")
                           : QStringLiteral(" FROM VSDTableCS h, BuildingTypeCS c, VSDDescriptionCS d, WeatherZone w");
    return QStringLiteral("SELECT ") + columns + tables + QLatin1String(kJoin);
}

QVariantList JoinParams(const CalcRecord& record, int lineItem)
{
    // The order follows the question marks in kJoin: building type, equipment, city. The equipment
    // is always that of the proposed side, even when the query asks for the old kW.
    return {Int(record.BuildingType), Int(record.LineItems[lineItem].EquipCode[kCalcProposed]), Int(record.City)};
}

} // namespace

void ClearCalcRecord(CalcRecord& record)
{
    // The type outlives the reset because LoadCalcMeasure compares it with the stored one; callers
    // set it before they load.
    const qint32 type = record.MeasureTypeID;
    record = CalcRecord();
    record.MeasureTypeID = type;
}

CalcLinesRemoved LoadCalcMeasure(qint16 measureID, CalcRecord& record)
{
    CalcLinesRemoved removed;
    ClearCalcRecord(record);
    qint32 storedType = 0;
    {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("CalcMeasure"), measureID);
        if (!rs.Eof()) {
            record.BuildingType = SafeCInt(rs.Value(QStringLiteral("BuildingType")));
            record.City = SafeCInt(rs.Value(QStringLiteral("City")));
            storedType = SafeCInt(rs.Value(QStringLiteral("MeasureTypeID")));
        }
        rs.Close();
    }
    // A measure without a CalcMeasure row leaves storedType at 0, so for types 1 to 3 it takes
    // this branch too. Building type and city stay in the record, while the line items are left
    // empty.
    if (storedType != record.MeasureTypeID) {
        // The stored lines belong to another measure type: they are dropped,
        // and the caller tells the user.
        removed.count =
            WorkingConnection->Execute(QStringLiteral("DELETE FROM CalcDetail WHERE ID = ?"), {Int(measureID)});
        // The new type is not stored here. Until SaveCalcMeasure writes it, the next load finds
        // the same mismatch again, by then with no lines left to delete.
        removed.storedType = storedType;
        return removed;
    }
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM CalcDetail WHERE ID = ? ORDER BY LineItem"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(measureID)});
    while (!rs.Eof()) {
        const int n = SafeCInt(rs.Value(QStringLiteral("LineItem")));
        // A row outside lines 1 to 20 is never written; one found is passed over.
        if (n >= 1 && n <= kCalcLineItems) {
            // The codes, quantities and demand are taken as stored. Hours are not kept in
            // CalcDetail, so they are looked up last, once the proposed code that the cooling and
            // drive queries need is in place.
            CalcLineItem& item = record.LineItems[n];
            item.EquipCode[kCalcExisting] = SafeCInt(rs.Value(QStringLiteral("EquipCodeE")));
            item.Quantity[kCalcExisting] = SafeCInt(rs.Value(QStringLiteral("QuantityE")));
            item.Demand[kCalcExisting] = SafeCDbl(rs.Value(QStringLiteral("DemandE")));
            item.EquipCode[kCalcProposed] = SafeCInt(rs.Value(QStringLiteral("EquipCodeP")));
            item.Quantity[kCalcProposed] = SafeCInt(rs.Value(QStringLiteral("QuantityP")));
            item.Demand[kCalcProposed] = SafeCDbl(rs.Value(QStringLiteral("DemandP")));
            LookupCalcHours(record, n);
        }
        rs.MoveNext();
    }
    rs.Close();
    return removed;
}

namespace {

// "1 line item" / "3 line items", and the name of a measure type.
QString LineItemCount(qint32 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" line item") : QStringLiteral(" line items"));
}

QString TypeName(qint32 measureTypeID)
{
    // A type of 0, which stands for a measure without a stored row, is not looked up. It gets the
    // general wording, as does a type whose name is blank.
    const QString name = measureTypeID > 0 ? GetMeasureTypeName(measureTypeID).trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("another measure type") : QStringLiteral("\"") + name + QLatin1Char('"');
}

} // namespace

QString CalcLinesRemovedReason(const CalcLinesRemoved& removed, qint32 measureTypeID)
{
    // Begins in lower case with "its" because it is meant to follow wording that names the
    // measure; the message below stands on its own.
    return QStringLiteral("its ") + LineItemCount(removed.count) + QStringLiteral(", entered for ")
           + TypeName(removed.storedType) + QStringLiteral(", were removed because the measure type is now ")
           + TypeName(measureTypeID) + QStringLiteral("; enter the line items again on the first sheet.");
}

QString CalcLinesRemovedMessage(const CalcLinesRemoved& removed, qint32 measureTypeID)
{
    return QStringLiteral("The ") + LineItemCount(removed.count) + QStringLiteral(" of this measure, entered for ")
           + TypeName(removed.storedType) + QStringLiteral(", were removed because the measure type is now ")
           + TypeName(measureTypeID)
           + QStringLiteral(".\r\n\r\nPlease enter the line items again. Until then no savings are stored for this "
                            "measure.");
}

bool CalcRecordHasLines(const CalcRecord& record)
{
    // Lines are numbered from 1 as in the database, so element 0 is not used. A line counts as
    // entered when either side has a code above 0; neither 0 for an empty side nor -1 for a failed
    // match does. SaveCalcMeasure and BuildCalcRecordFromMeasure use the same test, so the three
    // must change together.
    for (int n = 1; n <= kCalcLineItems; ++n) {
        const CalcLineItem& item = record.LineItems[n];
        if (item.EquipCode[kCalcExisting] > 0 || item.EquipCode[kCalcProposed] > 0)
            return true;
    }
    return false;
}

void SaveCalcMeasure(qint16 measureID, const CalcRecord& record)
{
    // One value list serves both the UPDATE and the INSERT, which is why the INSERT names ID as
    // its last column.
    const QVariantList head{Int(record.BuildingType), Int(record.City), Int(record.MeasureTypeID), Int(measureID)};
    // The UPDATE is tried first, and a count of 0 changed rows means that the measure has no row
    // yet, so one is inserted.
    if (WorkingConnection->Execute(
            QStringLiteral("UPDATE CalcMeasure SET BuildingType = ?, City = ?, MeasureTypeID = ? WHERE ID = ?"), head)
        == 0)
        WorkingConnection->Execute(
            QStringLiteral("INSERT INTO CalcMeasure (BuildingType, City, MeasureTypeID, ID) VALUES (?, ?, ?, ?)"),
            head);

    for (int n = 1; n <= kCalcLineItems; ++n) {
        const CalcLineItem& item = record.LineItems[n];
        if (item.EquipCode[kCalcExisting] > 0 || item.EquipCode[kCalcProposed] > 0) {
            // As with the head row, the order must fit both statements below: the six line values
            // first, then the measure ID and the line number.
            const QVariantList values{Int(item.EquipCode[kCalcExisting]),
                                      Int(item.Quantity[kCalcExisting]),
                                      item.Demand[kCalcExisting],
                                      Int(item.EquipCode[kCalcProposed]),
                                      Int(item.Quantity[kCalcProposed]),
                                      item.Demand[kCalcProposed],
                                      Int(measureID),
                                      Int(n)};
            if (WorkingConnection->Execute(
                    QStringLiteral("UPDATE CalcDetail SET EquipCodeE = ?, QuantityE = ?, DemandE = ?, EquipCodeP = ?, "
                                   "QuantityP = ?, DemandP = ? WHERE ID = ? AND LineItem = ?"),
                    values)
                == 0)
                WorkingConnection->Execute(
                    QStringLiteral("INSERT INTO CalcDetail (EquipCodeE, QuantityE, DemandE, EquipCodeP, QuantityP, "
                                   "DemandP, ID, LineItem) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
        } else {
            // A line that was emptied on the sheet must lose its stored row, or the next load
            // would bring it back. For a line that was never stored this deletes nothing.
            WorkingConnection->Execute(QStringLiteral("DELETE FROM CalcDetail WHERE ID = ? AND LineItem = ?"),
                                       {Int(measureID), Int(n)});
        }
    }
}

void LookupCalcHours(CalcRecord& record, int lineItem)
{
    if (lineItem < 1 || lineItem > kCalcLineItems)
        return;
    CalcLineItem& item = record.LineItems[lineItem];
    // Cleared first, so that a reference row that is not found, or a type without hours, gives 0
    // and not the figure of an earlier choice. With 0 hours the line adds nothing to the kWh
    // totals.
    item.Hours = 0;
    ado::Recordset rs;
    switch (record.MeasureTypeID) {
    // Lighting hours depend on the building type alone, so every lighting line of a measure gets
    // the same figure.
    case 1:
        rs.Open(QStringLiteral("SELECT AnnualHours FROM LightingHoursCS WHERE BldgType = ?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(record.BuildingType)});
        break;
    // For cooling units and drives the hours depend on the building letter, the city's zone and
    // the proposed equipment, so a change to any of them calls for a new lookup.
    case 2:
    case 3:
        rs.Open(TableQuery(record.MeasureTypeID, QStringLiteral("AnnualHours")), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, JoinParams(record, lineItem));
        break;
    default: return;
    }
    if (!rs.Eof())
        item.Hours = SafeCDbl(rs.Value(QStringLiteral("AnnualHours")));
    rs.Close();
}

void LookupCalcDemand(CalcRecord& record, int lineItem)
{
    if (lineItem < 1 || lineItem > kCalcLineItems)
        return;
    CalcLineItem& item = record.LineItems[lineItem];
    switch (record.MeasureTypeID) {
    case 1:
        // Each side of a lighting line has its own fixture and finds its own kW. A code without a
        // row leaves that side at 0.
        for (int side = kCalcExisting; side <= kCalcProposed; ++side) {
            item.Demand[side] = 0;
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT kWPerFixture FROM LightingTableCS WHERE ID = ?"), WorkingConnection,
                    ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(item.EquipCode[side])});
            if (!rs.Eof())
                item.Demand[side] = SafeCDbl(rs.Value(QStringLiteral("kWPerFixture")));
            rs.Close();
        }
        break;
    case 2:
    case 3: {
        // One reference row, found by the proposed equipment, gives the demand of both sides; the
        // existing code plays no part. TotalCalcRecord multiplies these figures by the quantity,
        // so they count per ton or per HP.
        item.Demand[kCalcExisting] = 0;
        item.Demand[kCalcProposed] = 0;
        ado::Recordset rs;
        rs.Open(TableQuery(record.MeasureTypeID, QStringLiteral("OldKW, NewKW")), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, JoinParams(record, lineItem));
        if (!rs.Eof()) {
            item.Demand[kCalcExisting] = SafeCDbl(rs.Value(QStringLiteral("OldKW")));
            item.Demand[kCalcProposed] = SafeCDbl(rs.Value(QStringLiteral("NewKW")));
        }
        rs.Close();
        break;
    }
    default: break;
    }
}

QString GetBuildingLetterCode(qint16 buildingTypeID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT LetterCode FROM BuildingTypeCS WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(buildingTypeID)});
    QString letter;
    // A building type that is not in the table gives an empty letter.
    if (!rs.Eof())
        letter = SafeCStr(rs.Value(QStringLiteral("LetterCode")));
    rs.Close();
    return letter;
}

CALC_RESULTS TotalCalcRecord(const CalcRecord& record)
{
    std::array<double, 3> kW{};
    std::array<double, 3> hours{};
    std::array<double, 3> kWh{};
    for (int n = 1; n <= kCalcLineItems; ++n) {
        const CalcLineItem& item = record.LineItems[n];
        for (int s = kCalcExisting; s <= kCalcProposed; ++s) {
            const double q = item.Quantity[s];
            kW[s] += q * item.Demand[s];
            // Hours are added up over the lines and not weighted by quantity or demand. Each line
            // has one hours figure for both sides, so the baseline and proposed sums come out
            // equal.
            hours[s] += item.Hours;
            // Two existing lines, 10 units at 0.1 kW for 2000 hours and 5 units at 0.2 kW for 3000
            // hours, total 2 kW, 5000 hours and 2000 + 3000 = 5000 kWh.
            kWh[s] += q * item.Demand[s] * item.Hours;
        }
    }
    // Starts at zero, so the fields that the calculator does not work out, such as therms, are
    // given as 0.
    CALC_RESULTS totals{};
    totals.dBaselineKW = kW[kCalcExisting];
    totals.dBaselineKWH = kWh[kCalcExisting];
    totals.dBaselineHourMod = hours[kCalcExisting];
    totals.dProposedKW = kW[kCalcProposed];
    totals.dProposedKWH = kWh[kCalcProposed];
    totals.dProposedHourMod = hours[kCalcProposed];
    return totals;
}

QString CalcQuantityHeading(qint32 measureTypeID)
{
    // For cooling units and drives the quantity is the total size and not a number of machines, as
    // ConvertCooling and ConvertDrive fill it: units times capacity, or motors times HP.
    switch (measureTypeID) {
    case 2: return QStringLiteral("Total Tons");
    case 3: return QStringLiteral("Total HP");
    default: return QStringLiteral("Quantity");
    }
}

QString CalcCodePrefix(qint32 measureTypeID)
{
    switch (measureTypeID) {
    case 2: return QStringLiteral("A");
    case 3: return QStringLiteral("V");
    default: return QString();
    }
}

QString CalcTableTitle(qint32 measureTypeID)
{
    const QString method = GetCalcMethodName(1);
    switch (measureTypeID) {
    case 1: return method + QStringLiteral(" - Lighting Retrofit");
    case 2: return method + QStringLiteral(" - ") + CoolingLabelForYear(ProgramYear) + QStringLiteral(" Replacement");
    case 3: return method + QStringLiteral(" - HVAC VSDs");
    default: return method;
    }
}

// ---------------------------------------------------------------- conversion of a measure

namespace {

// The fixture catalogue's code of one side of every lighting line item,
// matched by the side's five fixture IDs, as that side of the record: the
// calculator entry with the same code (-1 without one) and the fixture count.
void ConvertLightingSide(qint16 measureID, int side, CalcRecord& record)
{
    // This letter completes the column names of the chosen side, such as NumFixturesE or
    // LampTypeIDP; arg puts it in at every %1.
    const QString s = side == kCalcExisting ? QStringLiteral("E") : QStringLiteral("P");
    // All five IDs must agree with a catalogue row. A line with a combination that is not in the
    // catalogue returns no row, so its side keeps code 0 and quantity 0.
    const QString sql =
        QStringLiteral("SELECT lt.EquipmentCode, ld.NumFixtures%1, ld.LineItem"
                       " FROM LightingTable lt, LightingDetail ld"
                       " WHERE ld.ID = ? AND ld.LampTypeID%1 = lt.LampTypeID"
                       " AND ld.LampLengthID%1 = lt.TubeLengthID AND ld.BallastTypeID%1 = lt.BallastTypeID"
                       " AND ld.LampsPerFixID%1 = lt.LampsPerFixID AND ld.WattsPerLampID%1 = lt.WattsPerLampID")
            .arg(s);
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(measureID)});
    while (!rs.Eof()) {
        const int n = SafeCInt(rs.Value(QStringLiteral("LineItem")));
        // The lighting pages number their line items 1 to 20; another number has no line here.
        if (n >= 1 && n <= kCalcLineItems) {
            CalcLineItem& item = record.LineItems[n];
            // The catalogue's equipment code is the link between the detailed tables and the
            // calculator's own table. Without a match the code becomes -1, but the fixture count
            // is still taken over.
            item.EquipCode[side] =
                LookupInt(QStringLiteral("ID"), QStringLiteral("LightingTableCS"), QStringLiteral("EquipmentCode = ?"),
                          -1, nullptr, {rs.Value(QStringLiteral("EquipmentCode"))});
            item.Quantity[side] = SafeCInt(rs.Value(QStringLiteral("NumFixtures") + s));
        }
        rs.MoveNext();
    }
    rs.Close();
}

qint32 ConvertLighting(qint16 measureID, CalcRecord& record, QWidget* owner)
{
    // Has to be set because ClearCalcRecord only keeps the type that the record came with, and the
    // lookups after the conversion choose their tables by it.
    record.MeasureTypeID = 1;
    ConvertLightingSide(measureID, kCalcExisting, record);
    ConvertLightingSide(measureID, kCalcProposed, record);
    // The lighting lookups use no city.
    record.City = 0;

    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM BuildingTypeCS ORDER BY Name"), WorkingConnection, ado::adOpenStatic,
            ado::adLockReadOnly);
    // With no building types to offer, the question is skipped and the conversion counts as built
    // with type 1.
    if (rs.Eof()) {
        rs.Close();
        record.BuildingType = 1;
        return kConversionBuilt;
    }
    QString chosen;
    const qint16 answer =
        PromptListFromRecordset(QStringLiteral("Select Building Type that is closest to your building."), QString(), rs,
                                owner, QString(), chosen);
    rs.Close();
    // The converted lines stay in the record after a cancel, with building type 1. The result code
    // lets the caller tell this from a completed choice.
    if (answer != 1) {
        record.BuildingType = 1;
        return kConversionCancelled;
    }
    // The list hands back a name, so it is turned into the ID here, with 1 as the fallback when
    // the name is not found.
    record.BuildingType = LookupInt(QStringLiteral("ID"), QStringLiteral("BuildingTypeCS"), QStringLiteral("Name = ?"),
                                    1, nullptr, {chosen});
    return kConversionBuilt;
}

// The whole measure as line item 1: the same reference entry and the same
// total (rounded to a whole number, halves to even) on both sides.
void SetSingleLine(CalcRecord& record, qint16 code, double total)
{
    // With the same code on both sides, the saving comes from the old and new kW of the reference
    // row. Demand is not set here; BuildCalcRecordFromMeasure looks it up afterwards.
    CalcLineItem& item = record.LineItems[1];
    item.EquipCode[kCalcProposed] = code;
    item.EquipCode[kCalcExisting] = code;
    const qint16 quantity = SafeCInt(total);
    item.Quantity[kCalcProposed] = quantity;
    item.Quantity[kCalcExisting] = quantity;
}

// The calculator's building type and the city of the measure's building (the
// building definition that a building type stands for); result 3 without one.
qint32 ConvertBuilding(qint16 measureID, const QString& measureTable, CalcRecord& record)
{
    ado::Recordset rs;
    // The inner joins return nothing if any link is absent: the measure row, its building detail,
    // or a calculator type for that building definition. All three cases end in the same result.
    rs.Open(QStringLiteral("SELECT btc.ID, bd.City FROM %1 m, BuildingDetail bd, BuildingTypeCS btc"
                           " WHERE m.ID = ? AND bd.ID = m.BuildingDetail AND btc.OriginalBldgType = bd.BldgType")
                .arg(measureTable),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(measureID)});
    if (rs.Eof()) {
        rs.Close();
        return kConversionNoBuilding;
    }
    record.BuildingType = SafeCInt(rs[0].Value());
    record.City = SafeCInt(rs[1].Value());
    rs.Close();
    return record.LineItems[1].EquipCode[kCalcProposed] < 1 ? kConversionNoEquipment : kConversionBuilt;
}

qint32 ConvertCooling(qint16 measureID, CalcRecord& record)
{
    record.MeasureTypeID = 2;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ct.EquipmentCode, hv.NumUnits, hv.RatedCap FROM CoolSystemType ct, HVACMeasure hm, "
                           "HVACDetail hv WHERE hm.ID = ? AND hm.HVACDetail = hv.ID AND ct.ID = hv.UnitType"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(measureID)});
    if (!rs.Eof()) {
        const qint16 code = LookupInt(QStringLiteral("ID"), QStringLiteral("HVACDescriptionCS"),
                                      QStringLiteral("EquipmentCode = ?"), -1, nullptr, {rs[0].Value()});
        SetSingleLine(record, code, SafeCDbl(rs[1].Value()) * SafeCDbl(rs[2].Value()));
    }
    rs.Close();
    return ConvertBuilding(measureID, QStringLiteral("HVACMeasure"), record);
}

qint32 ConvertDrive(qint16 measureID, CalcRecord& record)
{
    record.MeasureTypeID = 3;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT vm.NumMotors, md.HP FROM VSDMeasure vm, MotorDetails md"
                           " WHERE vm.ID = ? AND vm.MotorDetail = md.ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(measureID)});
    if (!rs.Eof()) {
        const double hp = SafeCDbl(rs[1].Value());
        // The size band is chosen by the HP of one motor and not by the total. Three motors of 7.5
        // HP use the band code "5", although their quantity is 22.5, stored as 22.
        const qint16 code = LookupInt(QStringLiteral("ID"), QStringLiteral("VSDDescriptionCS"),
                                      QStringLiteral("EquipmentCode = ?"), -1, nullptr, {DriveSizeBandCode(hp)});
        SetSingleLine(record, code, hp * SafeCDbl(rs[0].Value()));
    }
    rs.Close();
    return ConvertBuilding(measureID, QStringLiteral("VSDMeasure"), record);
}

} // namespace

QString DriveSizeBandCode(double hp)
{
    // Each limit belongs to the band above it: 9.9 HP gives "5", 10 gives "10", 19.9 still gives
    // "10", and 50 or more gives "50". Sizes below 5 HP also fall into the "5" band. The codes are
    // text because they are matched against EquipmentCode.
    if (hp < 10)
        return QStringLiteral("5");
    if (hp < 20)
        return QStringLiteral("10");
    if (hp < 50)
        return QStringLiteral("20");
    return QStringLiteral("50");
}

qint32 BuildCalcRecordFromMeasure(qint16 measureID, CalcRecord& record, QWidget* owner)
{
    ClearCalcRecord(record);
    qint32 result = kConversionBuilt;
    switch (GetMeasureTypeID(measureID)) {
    case 1: result = ConvertLighting(measureID, record, owner); break;
    case 2: result = ConvertCooling(measureID, record); break;
    case 3: result = ConvertDrive(measureID, record); break;
    // Other measure types have no conversion: the caller gets a cleared record and the result for
    // a built one.
    default: return kConversionBuilt;
    }
    // Runs whatever the result was, so a cancelled lighting conversion also gets its hours and
    // demand, for building type 1. It must come after the conversion, which sets the building
    // type, city and codes that the queries use.
    for (int n = 1; n <= kCalcLineItems; ++n) {
        const CalcLineItem& item = record.LineItems[n];
        if (item.EquipCode[kCalcExisting] > 0 || item.EquipCode[kCalcProposed] > 0) {
            LookupCalcHours(record, n);
            LookupCalcDemand(record, n);
        }
    }
    return result;
}

bool ParseReferenceCOP(const QString& description, double& cop)
{
    // Only the first equals sign counts, and a description without one gives false. On either
    // false return cop keeps the caller's value.
    const qsizetype equals = description.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    double ratio = 0;
    // Looks at no more than the six characters after the sign, so a description that ends in "=
    // 10.3" yields " 10.3" and, once trimmed, 10.3.
    if (!ParseNumber(description.mid(equals + 1, 6).trimmed(), ratio))
        return false;
    cop = EfficiencyToCOP(ratio, 3);
    return true;
}
