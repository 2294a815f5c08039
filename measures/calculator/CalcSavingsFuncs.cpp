#include "measures/calculator/CalcSavingsFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"

#include "ado/Ado.h"

#include <QVariantList>

namespace {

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
    const QString tables = measureTypeID == 2
                               ? QStringLiteral(" FROM HVACTableCS h, BuildingTypeCS c, HVACDescriptionCS d, WeatherZone w")
                               : QStringLiteral(" FROM VSDTableCS h, BuildingTypeCS c, VSDDescriptionCS d, WeatherZone w");
    return QStringLiteral("SELECT ") + columns + tables + QLatin1String(kJoin);
}

QVariantList JoinParams(const CalcRecord& record, int lineItem)
{
    return {Int(record.BuildingType), Int(record.LineItems[lineItem].EquipCode[kCalcProposed]), Int(record.City)};
}

} // namespace

void ClearCalcRecord(CalcRecord& record)
{
    const qint32 type = record.MeasureTypeID;
    record = CalcRecord();
    record.MeasureTypeID = type;
}

void LoadCalcMeasure(qint16 measureID, CalcRecord& record)
{
    ClearCalcRecord(record);
    qint32 storedType = 0;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM CalcMeasure WHERE ID = ?"), WorkingConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {Int(measureID)});
        if (!rs.Eof()) {
            record.BuildingType = SafeCInt(rs.Value(QStringLiteral("BuildingType")));
            record.City = SafeCInt(rs.Value(QStringLiteral("City")));
            storedType = SafeCInt(rs.Value(QStringLiteral("MeasureTypeID")));
        }
        rs.Close();
    }
    if (storedType != record.MeasureTypeID) {
        // The stored lines belong to another measure type: they are dropped.
        WorkingConnection->Execute(QStringLiteral("DELETE FROM CalcDetail WHERE ID = ?"), {Int(measureID)});
        return;
    }
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM CalcDetail WHERE ID = ? ORDER BY LineItem"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(measureID)});
    while (!rs.Eof()) {
        const int n = SafeCInt(rs.Value(QStringLiteral("LineItem")));
        // A row outside lines 1 to 20 is never written; one found is passed over.
        if (n >= 1 && n <= kCalcLineItems) {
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
}

void SaveCalcMeasure(qint16 measureID, const CalcRecord& record)
{
    const QVariantList head{Int(record.BuildingType), Int(record.City), Int(record.MeasureTypeID), Int(measureID)};
    if (WorkingConnection->Execute(
            QStringLiteral("UPDATE CalcMeasure SET BuildingType = ?, City = ?, MeasureTypeID = ? WHERE ID = ?"), head)
        == 0)
        WorkingConnection->Execute(
            QStringLiteral("INSERT INTO CalcMeasure (BuildingType, City, MeasureTypeID, ID) VALUES (?, ?, ?, ?)"), head);

    for (int n = 1; n <= kCalcLineItems; ++n) {
        const CalcLineItem& item = record.LineItems[n];
        if (item.EquipCode[kCalcExisting] > 0 || item.EquipCode[kCalcProposed] > 0) {
            const QVariantList values{Int(item.EquipCode[kCalcExisting]), Int(item.Quantity[kCalcExisting]),
                                      item.Demand[kCalcExisting],         Int(item.EquipCode[kCalcProposed]),
                                      Int(item.Quantity[kCalcProposed]), item.Demand[kCalcProposed],
                                      Int(measureID),                     Int(n)};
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
    item.Hours = 0;
    ado::Recordset rs;
    switch (record.MeasureTypeID) {
    case 1:
        rs.Open(QStringLiteral("SELECT AnnualHours FROM LightingHoursCS WHERE BldgType = ?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(record.BuildingType)});
        break;
    case 2:
    case 3:
        rs.Open(TableQuery(record.MeasureTypeID, QStringLiteral("AnnualHours")), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, JoinParams(record, lineItem));
        break;
    default:
        return;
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
    default:
        break;
    }
}

QString GetBuildingLetterCode(qint16 buildingTypeID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT LetterCode FROM BuildingTypeCS WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {Int(buildingTypeID)});
    QString letter;
    if (!rs.Eof())
        letter = SafeCStr(rs.Value(QStringLiteral("LetterCode")));
    rs.Close();
    return letter;
}
