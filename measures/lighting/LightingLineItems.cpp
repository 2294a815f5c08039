// The lighting line items: rows of the four detail tables to records and back.
#include "measures/lighting/LightingLineItems.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/PageSave.h"

#include "ado/Ado.h"

#include <QStringList>
#include <QVariantList>

namespace {

// The row of one line item, or none.
bool ReadRow(ado::Recordset& rs, const QString& table, qint16 measureID, qint16 lineItem)
{
    rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID=? AND LineItem=?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {measureID, lineItem});
    // Eof straight after opening means that no row matched. Otherwise the recordset stands on the
    // row, and the caller reads its columns from there.
    return !rs.Eof();
}

bool RowExists(const QString& table, qint16 measureID, qint16 lineItem)
{
    ado::Recordset rs;
    return ReadRow(rs, table, measureID, lineItem);
}

QString TrimmedText(const QVariant& value)
{
    return SafeCStr(value).trimmed();
}

// A text as the detail tables keep it: trimmed, followed by one blank.
QString StoredText(const QString& text)
{
    // An empty text becomes a single blank and "Office" becomes "Office ". TrimmedText undoes this
    // on loading, so repeated saves do not pile up blanks.
    return text.trimmed() + QLatin1Char(' ');
}

// Deleting a line item that has no row changes nothing, so the saves call this for every unused
// line item without looking first.
void DeleteRow(const QString& table, qint16 measureID, qint16 lineItem)
{
    WorkingConnection->Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ID=? AND LineItem=?"),
                               {measureID, lineItem});
}

// Adds a row with its keys, the given type column 0, blank texts and 0 in
// every number column named.
void AddDetailRow(const QString& table, const QString& typeColumn, const QStringList& numberColumns, qint16 measureID,
                  qint16 lineItem)
{
    QStringList columns{QStringLiteral("ID"), QStringLiteral("LineItem"), typeColumn, QStringLiteral("AreaDescription"),
                        QStringLiteral("UsageGroup")};
    QVariantList values{measureID, lineItem, qint16(0), QStringLiteral(" "), QStringLiteral(" ")};
    for (const QString& column : numberColumns) {
        columns << column;
        values << qint16(0);
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    WorkingConnection->Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                                   + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                   + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                               values);
}

// Sets the named columns of one line item's row.
void UpdateRow(const QString& table, qint16 measureID, qint16 lineItem, const QStringList& columns, QVariantList values)
{
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral("=?");
    // The keys go last because the WHERE clause holds the last two question marks. The list is a
    // copy, so the caller's values stay as they were.
    values << measureID << lineItem;
    WorkingConnection->Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
                                   + QStringLiteral(" WHERE ID=? AND LineItem=?"),
                               values);
}

const QString kDetail = QStringLiteral("LightingDetail");
const QString kDetailCustom = QStringLiteral("LightingDetailCustom");
const QString kControlDetail = QStringLiteral("LightingControlDetail");
const QString kControlCustom = QStringLiteral("LightingControlDetailCustom");

// The equipment columns of one retrofit side, without the hours.
QStringList RetrofitSideColumns(qint16 side)
{
    const QString e = side == kProposedSide ? QStringLiteral("P") : QStringLiteral("E");
    // The order is a contract: ReadSide picks the names by index and SideValues lists the values
    // in the same sequence. For the proposed side the list runs from NumFixturesP at index 0 to
    // WattsPerFixP at index 6.
    QStringList columns;
    for (const char* base : {"NumFixtures", "LampTypeID", "LampLengthID", "BallastTypeID", "LampsPerFixID",
                             "WattsPerLampID", "WattsPerFix"})
        columns << QLatin1String(base) + e;
    return columns;
}

// Covers both sides, 7 equipment columns and the hours for each, so that a row added while one
// side is saved starts with 0 on the other side too.
QStringList RetrofitNumberColumns()
{
    return RetrofitSideColumns(kExistingSide) + QStringList{QStringLiteral("OpHoursE")}
           + RetrofitSideColumns(kProposedSide) + QStringList{QStringLiteral("OpHoursP")};
}

// The controls table describes one set of equipment, so its columns carry no side letter; only the
// hours come as a pair. The list serves to fill a new row with zeros.
const QStringList kControlNumberColumns{QStringLiteral("NumFixtures"),    QStringLiteral("OpHoursE"),
                                        QStringLiteral("OpHoursP"),       QStringLiteral("SpaceTypeID"),
                                        QStringLiteral("LampTypeID"),     QStringLiteral("LampLengthID"),
                                        QStringLiteral("BallastTypeID"),  QStringLiteral("LampsPerFixID"),
                                        QStringLiteral("WattsPerLampID"), QStringLiteral("WattsPerFix")};

// Must keep the sequence of RetrofitSideColumns and of the column list in SaveControlEquipment,
// because UpdateRow matches names and values by position alone.
QVariantList SideValues(const LightingLineItem& item, qint16 side)
{
    return {item.NumFixtures[side],   item.LampTypeID[side],     item.LampLengthID[side], item.BallastTypeID[side],
            item.LampsPerFixID[side], item.WattsPerLampID[side], item.WattsPerFix[side]};
}

// Expects at least seven column names in the sequence of RetrofitSideColumns. The hours are left
// to the caller because the readers treat them differently.
void ReadSide(ado::Recordset& rs, const QStringList& columns, LightingLineItem& item, qint16 side)
{
    item.NumFixtures[side] = SafeCInt(rs.Value(columns[0]));
    item.LampTypeID[side] = SafeCInt(rs.Value(columns[1]));
    item.LampLengthID[side] = SafeCInt(rs.Value(columns[2]));
    item.BallastTypeID[side] = SafeCInt(rs.Value(columns[3]));
    item.LampsPerFixID[side] = SafeCInt(rs.Value(columns[4]));
    item.WattsPerLampID[side] = SafeCInt(rs.Value(columns[5]));
    item.WattsPerFix[side] = SafeCDbl(rs.Value(columns[6]));
}

} // namespace

bool RetrofitLineItemInUse(const LightingLineItem& item)
{
    return item.MeasureType >= 0;
}

bool ControlLineItemInUse(const LightingLineItem& item)
{
    return item.ControlType >= 0;
}

// Looks at the figures alone and not at the type, so it can be true for a line item that
// RetrofitLineItemInUse calls unused. One non-zero figure on either side is enough.
bool RetrofitLineItemHasFigures(const LightingLineItem& item)
{
    for (qint16 s = kExistingSide; s <= kProposedSide; ++s)
        if (item.NumFixtures[s] != 0 || item.WattsPerFix[s] != 0 || item.OpHours[s] != 0)
            return true;
    return false;
}

bool ControlLineItemHasFigures(const LightingLineItem& item)
{
    return item.NumFixtures[kExistingSide] != 0 || item.WattsPerFix[kExistingSide] != 0
           || item.OpHours[kExistingSide] != 0 || item.OpHoursP != 0;
}

void LoadRetrofitLineItems(qint16 measureID, LightingLineItems& items, RetrofitReader reader)
{
    for (qint16 n = 1; n <= kLightingLineItems; ++n) {
        LightingLineItem& item = items[n];
        // Resetting first clears what an earlier measure left in the array: a line item without a
        // row is skipped below and keeps these defaults, with type -1.
        item = LightingLineItem();
        ado::Recordset rs;
        if (!ReadRow(rs, kDetail, measureID, n))
            continue;
        // Stored types are one higher than list positions: a stored 3 becomes 2 for the measure
        // sheet, and a stored 0 becomes -1, not in use. The equipment sheets outside 2001 keep the
        // 3.
        const qint16 stored = SafeCInt(rs.Value(QStringLiteral("MeasureType")));
        // The equipment sheets keep the stored type outside 2001; they use it
        // only to tell a line item in use.
        item.MeasureType =
            reader == RetrofitReader::EquipmentSheet && ProgramYear != 2001 ? stored : qint16(stored - 1);
        item.AreaDescription = TrimmedText(rs.Value(QStringLiteral("AreaDescription")));
        item.UsageGroup = TrimmedText(rs.Value(QStringLiteral("UsageGroup")));
        ReadSide(rs, RetrofitSideColumns(kExistingSide), item, kExistingSide);
        ReadSide(rs, RetrofitSideColumns(kProposedSide), item, kProposedSide);
        // The existing hours have to be read first, since the equipment sheets copy them to the
        // proposed side in the next statement.
        item.OpHours[kExistingSide] = SafeCDbl(rs.Value(QStringLiteral("OpHoursE")));
        item.OpHours[kProposedSide] = reader == RetrofitReader::EquipmentSheet
                                          ? item.OpHours[kExistingSide]
                                          : SafeCDbl(rs.Value(QStringLiteral("OpHoursP")));
    }
}

void LoadRetrofitCustomFixtures(qint16 measureID, qint16 side, LightingCustomFixtures& fixtures)
{
    const QString e = side == kProposedSide ? QStringLiteral("P") : QStringLiteral("E");
    for (qint16 n = 1; n <= kLightingLineItems; ++n) {
        LightingCustomFixture& fixture = fixtures[n];
        fixture = LightingCustomFixture();
        ado::Recordset rs;
        if (!ReadRow(rs, kDetailCustom, measureID, n))
            continue;
        fixture.LampType = SafeCStr(rs.Value(QStringLiteral("LampType") + e));
        fixture.LampLength = SafeCStr(rs.Value(QStringLiteral("LampLength") + e));
        fixture.BallastType = SafeCStr(rs.Value(QStringLiteral("BallastType") + e));
        fixture.LampsPerFix = SafeCInt(rs.Value(QStringLiteral("LampsPerFix") + e));
        fixture.WattsPerLamp = SafeCDbl(rs.Value(QStringLiteral("WattsPerLamp") + e));
    }
}

void LoadControlLineItems(qint16 measureID, LightingLineItems& items)
{
    // The names in the sequence ReadSide expects, without a side letter. They fill the existing
    // side; the proposed side of a controls record keeps its zeros.
    const QStringList side{QStringLiteral("NumFixtures"),   QStringLiteral("LampTypeID"),
                           QStringLiteral("LampLengthID"),  QStringLiteral("BallastTypeID"),
                           QStringLiteral("LampsPerFixID"), QStringLiteral("WattsPerLampID"),
                           QStringLiteral("WattsPerFix")};
    for (qint16 n = 1; n <= kLightingLineItems; ++n) {
        LightingLineItem& item = items[n];
        item = LightingLineItem();
        ado::Recordset rs;
        if (!ReadRow(rs, kControlDetail, measureID, n))
            continue;
        // The stored type is one above the list position, so an occupancy sensor, stored as 3, is
        // held as 2. Compare kOccupancySensorType with the stored value and not with this field.
        item.ControlType = static_cast<qint16>(SafeCInt(rs.Value(QStringLiteral("ControlType"))) - 1);
        item.AreaDescription = TrimmedText(rs.Value(QStringLiteral("AreaDescription")));
        item.UsageGroup = TrimmedText(rs.Value(QStringLiteral("UsageGroup")));
        ReadSide(rs, side, item, kExistingSide);
        item.OpHours[kExistingSide] = SafeCDbl(rs.Value(QStringLiteral("OpHoursE")));
        // The new hours have their own field, and OpHours at the proposed side stays 0.
        // ControlNewHours and ControlLineItemHasFigures read them from here.
        item.OpHoursP = SafeCDbl(rs.Value(QStringLiteral("OpHoursP")));
        item.SpaceTypeID = SafeCInt(rs.Value(QStringLiteral("SpaceTypeID")));
    }
}

void LoadControlCustomFixtures(qint16 measureID, LightingCustomFixtures& fixtures)
{
    for (qint16 n = 1; n <= kLightingLineItems; ++n) {
        LightingCustomFixture& fixture = fixtures[n];
        fixture = LightingCustomFixture();
        ado::Recordset rs;
        if (!ReadRow(rs, kControlCustom, measureID, n))
            continue;
        fixture.LampType = SafeCStr(rs.Value(QStringLiteral("LampType")));
        fixture.LampLength = SafeCStr(rs.Value(QStringLiteral("LampLength")));
        fixture.BallastType = SafeCStr(rs.Value(QStringLiteral("BallastType")));
        fixture.LampsPerFix = SafeCInt(rs.Value(QStringLiteral("LampsPerFix")));
        fixture.WattsPerLamp = SafeCDbl(rs.Value(QStringLiteral("WattsPerLamp")));
    }
}

namespace {

// Shared by both measure sheets; controls picks which type field of the record counts. The items
// must carry list positions, as the measure sheet's reader delivers them, because 1 is added to
// the type on writing.
void SaveGeneral(const QString& table, const QString& typeColumn, const QStringList& numberColumns, qint16 measureID,
                 const LightingLineItems& items, bool controls)
{
    WriteAllOrNone([&] {
        for (qint16 n = 1; n <= kLightingLineItems; ++n) {
            const LightingLineItem& item = items[n];
            const qint16 type = controls ? item.ControlType : item.MeasureType;
            if (type < 0) {
                DeleteRow(table, measureID, n);
                continue;
            }
            // A new row gets zeros in its number columns here, and the update that follows touches
            // only the type and the texts. That is why the equipment figures of an existing row
            // survive.
            if (!RowExists(table, measureID, n))
                AddDetailRow(table, typeColumn, numberColumns, measureID, n);
            // Position 0 is stored as 1, the reverse of the subtraction on loading.
            UpdateRow(table, measureID, n,
                      {typeColumn, QStringLiteral("AreaDescription"), QStringLiteral("UsageGroup")},
                      {qint16(type + 1), StoredText(item.AreaDescription), StoredText(item.UsageGroup)});
        }
    });
}

// Writes a custom row's columns, adding the row with its keys alone when missing.
void WriteCustomRow(const QString& table, qint16 measureID, qint16 lineItem, const QStringList& columns,
                    const QVariantList& values)
{
    // After this step a row exists in either case, so one update serves new and old rows alike. On
    // a retrofit row the update names the columns of one side and leaves the other side's alone.
    if (!RowExists(table, measureID, lineItem))
        WorkingConnection->Execute(QStringLiteral("INSERT INTO ") + table
                                       + QStringLiteral(" (ID, LineItem) VALUES (?, ?)"),
                                   {SafeCLng(measureID), SafeCLng(lineItem)});
    UpdateRow(table, measureID, lineItem, columns, values);
}

} // namespace

void SaveRetrofitGeneral(qint16 measureID, const LightingLineItems& items)
{
    SaveGeneral(kDetail, QStringLiteral("MeasureType"), RetrofitNumberColumns(), measureID, items, false);
}

void SaveControlGeneral(qint16 measureID, const LightingLineItems& items)
{
    SaveGeneral(kControlDetail, QStringLiteral("ControlType"), kControlNumberColumns, measureID, items, true);
}

void SaveRetrofitSide(qint16 measureID, qint16 side, const LightingLineItems& items,
                      const LightingCustomFixtures& fixtures)
{
    const bool proposed = side == kProposedSide;
    const QString e = proposed ? QStringLiteral("P") : QStringLiteral("E");
    WriteAllOrNone([&] {
        for (qint16 n = 1; n <= kLightingLineItems; ++n) {
            const LightingLineItem& item = items[n];
            // The type serves here only to tell whether the line item is in use. It is not written
            // back, since the equipment reader may have loaded it without the subtraction of 1.
            if (!RetrofitLineItemInUse(item)) {
                DeleteRow(kDetail, measureID, n);
            } else {
                if (!RowExists(kDetail, measureID, n))
                    AddDetailRow(kDetail, QStringLiteral("MeasureType"), RetrofitNumberColumns(), measureID, n);
                // Names and values grow together: the existing side ends with 9 columns, both
                // hours included, the proposed side with 8.
                QStringList columns = RetrofitSideColumns(side);
                QVariantList values = SideValues(item, side);
                // The proposed hours are the existing hours: the existing side
                // writes both, the proposed side its own from the existing ones.
                const double hours = item.OpHours[kExistingSide];
                if (!proposed) {
                    columns << QStringLiteral("OpHoursE");
                    values << hours;
                }
                columns << QStringLiteral("OpHoursP");
                values << hours;
                UpdateRow(kDetail, measureID, n, columns, values);
            }
            // The custom row is written for all twenty line items, also for those whose detail row
            // was just deleted. The texts go in as held, without the added blank that the controls
            // save uses.
            const LightingCustomFixture& fixture = fixtures[n];
            WriteCustomRow(
                kDetailCustom, measureID, n,
                {QStringLiteral("LampType") + e, QStringLiteral("LampLength") + e, QStringLiteral("BallastType") + e,
                 QStringLiteral("LampsPerFix") + e, QStringLiteral("WattsPerLamp") + e},
                {fixture.LampType, fixture.LampLength, fixture.BallastType, fixture.LampsPerFix, fixture.WattsPerLamp});
        }
    });
}

void SaveControlEquipment(qint16 measureID, const LightingLineItems& items, const LightingCustomFixtures& fixtures)
{
    WriteAllOrNone([&] {
        for (qint16 n = 1; n <= kLightingLineItems; ++n) {
            const LightingLineItem& item = items[n];
            if (!ControlLineItemInUse(item)) {
                DeleteRow(kControlDetail, measureID, n);
            } else {
                if (!RowExists(kControlDetail, measureID, n))
                    AddDetailRow(kControlDetail, QStringLiteral("ControlType"), kControlNumberColumns, measureID, n);
                // The values below have to follow this order. The last two depend on the type: an
                // occupancy sensor stores its space type and the calculated hours, another control
                // gets space type 0, which clears an earlier choice, and its typed hours.
                QStringList columns{QStringLiteral("NumFixtures"),   QStringLiteral("LampTypeID"),
                                    QStringLiteral("LampLengthID"),  QStringLiteral("BallastTypeID"),
                                    QStringLiteral("LampsPerFixID"), QStringLiteral("WattsPerLampID"),
                                    QStringLiteral("WattsPerFix"),   QStringLiteral("OpHoursE"),
                                    QStringLiteral("SpaceTypeID"),   QStringLiteral("OpHoursP")};
                QVariantList values = SideValues(item, kExistingSide);
                values << item.OpHours[kExistingSide];
                // The stored control type decides: an occupancy sensor's new hours
                // follow from its space type, the others' are typed.
                if (GetLightingControlType(n, measureID) == kOccupancySensorType)
                    values << item.SpaceTypeID << ControlNewHours(item, true);
                else
                    values << qint16(0) << item.OpHoursP;
                UpdateRow(kControlDetail, measureID, n, columns, values);
            }
            const LightingCustomFixture& fixture = fixtures[n];
            WriteCustomRow(kControlCustom, measureID, n,
                           {QStringLiteral("LampType"), QStringLiteral("LampLength"), QStringLiteral("BallastType"),
                            QStringLiteral("LampsPerFix"), QStringLiteral("WattsPerLamp")},
                           {StoredText(fixture.LampType), StoredText(fixture.LampLength),
                            StoredText(fixture.BallastType), fixture.LampsPerFix, fixture.WattsPerLamp});
        }
    });
}

// Reads the stored rows and not a page's records, so a page has to save before the answer covers
// its latest entries.
bool RetrofitEquipmentComplete(qint16 measureID)
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("LightingDetail"), measureID);
    for (; !rs.Eof(); rs.MoveNext()) {
        for (const QString& e : {QStringLiteral("E"), QStringLiteral("P")}) {
            // A lamp type of 999, the custom fixture, passes like a chosen one, while the 0 of a
            // newly added row fails.
            if (SafeCInt(rs.Value(QStringLiteral("LampTypeID") + e)) < 1
                || SafeCInt(rs.Value(QStringLiteral("NumFixtures") + e)) < 1)
                return false;
        }
        // The proposed hours need no test of their own because SaveRetrofitSide copies them from
        // the existing hours.
        if (SafeCDbl(rs.Value(QStringLiteral("OpHoursE"))) <= 0)
            return false;
    }
    return true;
}

bool FindSpaceTypeUsage(qint16 spaceTypeID, double& usage)
{
    // Set before the lookup so that the caller holds 0 and not an old factor when the answer is
    // false.
    usage = 0;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Usage FROM LightingSpaceTypes WHERE ID=?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {spaceTypeID});
    if (rs.Eof())
        return false;
    const QVariant value = rs.Value(QStringLiteral("Usage"));
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // A null is tested apart from the conversion, so an empty column counts as no factor. A stored
    // 0 is a number and does count, which makes the new hours 0.
    if (value.isNull() || !isNumber)
        return false;
    usage = number;
    return true;
}

double LineItemKWh(qint16 fixtures, double watts, double hours)
{
    // 10 fixtures of 60 watts over 3000 hours give 1800 kWh. A result of 2.5 becomes 2 and 3.5
    // becomes 4. The product is formed in double, so large counts do not overflow an integer.
    return MakeWhole(static_cast<double>(fixtures) * watts * hours / 1000);
}

double ControlNewHours(const LightingLineItem& item, bool occupancySensor)
{
    if (!occupancySensor)
        return item.OpHoursP;
    double usage = 0;
    if (!FindSpaceTypeUsage(item.SpaceTypeID, usage))
        return item.OpHours[kExistingSide];
    // With a factor of 0.75 and 4000 previous hours the sensor leaves 3000 hours. The product is
    // not rounded here; LineItemKWh rounds the energy.
    return usage * item.OpHours[kExistingSide];
}

bool ControlEquipmentComplete(qint16 measureID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ControlType, NumFixtures, LampTypeID, OpHoursE, SpaceTypeID "
                           "FROM LightingControlDetail WHERE ID=?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {measureID});
    for (; !rs.Eof(); rs.MoveNext()) {
        if (SafeCInt(rs.Value(QStringLiteral("NumFixtures"))) < 1
            || SafeCInt(rs.Value(QStringLiteral("LampTypeID"))) < 1
            || SafeCDbl(rs.Value(QStringLiteral("OpHoursE"))) <= 0)
            return false;
        double usage = 0;
        // The stored type is compared as it stands, without the 1 taken off on loading. The space
        // type is looked up for occupancy sensors only, since && stops at the first test for the
        // others.
        if (SafeCInt(rs.Value(QStringLiteral("ControlType"))) == kOccupancySensorType
            && !FindSpaceTypeUsage(SafeCInt(rs.Value(QStringLiteral("SpaceTypeID"))), usage))
            return false;
    }
    return true;
}
