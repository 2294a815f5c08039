// Missing-data bookkeeping and the measure savings write-back.
#include "data/DatabaseFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"

#include "VornEngineRecords.h"

namespace {

// Keeps, in the MissingData column of a record, a comma-terminated list of the pages that still
// lack data, and writes calculated savings to a measure's row. An update reads the list, adds or
// removes one page name in memory and writes the whole text back. A reset builds a measure's list
// anew from its type and calculation method. Everything runs on WorkingConnection, so the working
// database of the right year must be set and open before a call.
QString EntityTable(qint32 entity)
{
    switch (entity) {
    case 1: return QStringLiteral("Project");
    case 2: return QStringLiteral("Sponsor");
    case 3: return QStringLiteral("Customer");
    case 4: return QStringLiteral("Site");
    case 5: return QStringLiteral("Measure");
    default: return QString(); // no table: the lookup fails
    }
}

QString IdCondition(qint16 id)
{
    return QStringLiteral("ID=") + QString::number(id);
}

// Entries of a list: the text between commas, leading blanks left out.
bool ListHasEntry(const QString& list, const QString& pageName)
{
    const QStringList entries = list.split(QLatin1Char(','));
    for (const QString& entry : entries)
        if (entry.trimmed() == pageName)
            return true;
    return false;
}

// Removes every entry "pageName," whose name stands whole (at the start or
// after a comma or blanks); blanks and other text stay as they were.
QString RemoveEntry(const QString& list, const QString& pageName)
{
    // The comma belongs to the search text, so removing an entry takes its separator along.
    // Removing "A1" from "XA1, A1,B," passes over the match inside "XA1", because an X stands
    // before it, drops the second match and gives "XA1, B,".
    const QString needle = pageName + QLatin1Char(',');
    QString result;
    int pos = 0;
    while (pos < list.size()) {
        const int at = list.indexOf(needle, pos);
        if (at < 0)
            break;
        int before = at - 1;
        while (before >= 0 && list.at(before) == QLatin1Char(' '))
            --before;
        const bool whole = before < 0 || list.at(before) == QLatin1Char(',');
        result += list.mid(pos, at - pos);
        // A match that is only the tail of a longer name is copied back, and the search goes on
        // after it.
        if (!whole)
            result += needle;
        pos = at + needle.size();
    }
    result += list.mid(pos);
    return result;
}

void WriteList(const QString& table, qint16 recordID, const QString& list)
{
    // The list is bound as a parameter, while the table name has to be part of the statement's
    // text.
    WorkingConnection->Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET MissingData=? WHERE ID=")
                                   + QString::number(recordID),
                               {list});
}

// The pages of the wizard of a measure type and calculation method.
QString MeasurePageList(qint32 measureTypeID, qint32 calcMethodID)
{
    // Each list ends in a comma, so that lists can be joined and RemoveEntry finds their last
    // page. Only method 2 has pages for each type; methods other than 1 and 2 get the general
    // pages whatever the type.
    if (calcMethodID == 1)
        return measureTypeID == 8 ? QStringLiteral("frmCSAirComp1,") : QStringLiteral("frmCalcSavings1,");
    if (calcMethodID != 2)
        return QStringLiteral("frmGeneral1,frmGeneral2,frmGeneral3,");
    switch (measureTypeID) {
    case 1: return QStringLiteral("frmLighting1,frmLighting2,");
    case 2: return QStringLiteral("frmHVACClgUnit1,frmBuildingDef1,");
    case 3: return QStringLiteral("frmHvacVSD1,frmMotorDetailsEx,frmBuildingDef1,");
    case 4:
        // From 2003: sheet 1 and the second sheet of the application a new
        // measure starts with (process boiler replacement); sheet 1's save
        // swaps the second sheet when the application changes.
        return ProgramYear > 2002 ? QStringLiteral("frmNewBoiler1,frmNewBoiler2a,")
                                  : QStringLiteral("frmBoiler1,frmBoiler2,");
    case 5: return QStringLiteral("frmCMPVSD1,frmMotorDetailsEx,");
    case 6: return QStringLiteral("frmInjMolder1,");
    case 7: return QStringLiteral("frmCMMotors1,frmMotorDetailsEx,frmMotorDetailsPr,");
    case 8: return QStringLiteral("frmCMAirComp1,frmCMAirComp2,");
    case 9: return QStringLiteral("frmEconoCycle1,");
    case 10: return QStringLiteral("frmCSDairyPumps1,");
    case 11: return QStringLiteral("frmLightingControl1,frmLightingControl2,");
    case 12: return QStringLiteral("frmCoolRoof1,");
    default: return QString();
    }
}

} // namespace

// The row is written even when the list did not change, and adding a page already listed leaves no
// duplicate.
void UpdateMissingData(const QString& pageName, qint16 recordID, qint32 entity, bool missing)
{
    const QString table = EntityTable(entity);
    QString current = GetMissingData(recordID, entity);
    if (missing) {
        if (!ListHasEntry(current, pageName))
            current += pageName + QLatin1Char(',');
    } else {
        current = RemoveEntry(current, pageName);
    }
    WriteList(table, recordID, current);
}

QString GetMissingData(qint16 recordID, qint32 entity)
{
    // An imported file can hold a Null list: nothing is listed, so the record counts as complete.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT MissingData FROM ") + EntityTable(entity) + QStringLiteral(" WHERE ID = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {recordID});
    QString list;
    // A record that does not exist gives an empty list too, the same answer as a complete one.
    if (!rs.Eof())
        list = SafeCStr(rs.Fields(0).Value());
    rs.Close();
    return list.trimmed();
}

void ResetMeasureMissingData(qint16 measureID, qint32 measureTypeID, qint32 calcMethodID)
{
    const QString current = LookupString("MissingData", "Measure", IdCondition(measureID), QString());
    QString list = MeasurePageList(measureTypeID, calcMethodID);
    // The rebuilt list drops all earlier entries but this one, which belongs to no wizard list.
    // With type 8 and method 2, "frmMeasureData1,frmCMAirComp1," becomes
    // "frmMeasureData1,frmCMAirComp1,frmCMAirComp2,".
    if (current.contains(QStringLiteral("frmMeasureData1"), Qt::CaseInsensitive))
        list = QStringLiteral("frmMeasureData1,") + list;
    WriteList(QStringLiteral("Measure"), measureID, list);
}

void SaveMeasureSavings(qint16 measureID, const CALC_RESULTS& results, double incentive)
{
    // Savings are baseline minus proposed: 12000 and 9000 kWh save 3000. A proposed use above the
    // baseline gives a negative figure, stored as it is.
    SaveMeasureSavings(measureID, results, results.dBaselineKWH - results.dProposedKWH,
                       results.dBaselineTherms - results.dProposedTherms, incentive);
}

void SaveMeasureSavings(qint16 measureID, const CALC_RESULTS& results, double savedKWh, double savedTherms,
                        double incentive)
{
    // Set before the row is looked up, so the project counts as changed even when no measure has
    // this ID.
    DataChanged = true;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Measure WHERE ID=") + QString::number(measureID), WorkingConnection,
            ado::adOpenDynamic, ado::adLockPessimistic);
    if (!rs.Eof()) {
        rs["BaselineKW"] = results.dBaselineKW;
        rs["BaselineKWh"] = results.dBaselineKWH;
        rs["BaselineTherm"] = results.dBaselineTherms;
        rs["BaselineHours"] = results.dBaselineHourMod;
        rs["BaselineHoursFL"] = results.dBaselineHourFL;
        rs["ProposedKW"] = results.dProposedKW;
        rs["ProposedKWh"] = results.dProposedKWH;
        rs["ProposedTherm"] = results.dProposedTherms;
        rs["ProposedHours"] = results.dProposedHourMod;
        rs["ProposedHoursFL"] = results.dProposedHourFL;
        // The kW saving comes from the results in both overloads; only kWh and therms can be given
        // by the caller.
        rs["SavedKW"] = results.dBaselineKW - results.dProposedKW;
        rs["SavedKWh"] = savedKWh;
        rs["SavedTherm"] = savedTherms;
        rs["Incentive"] = incentive;
        rs.Update();
    }
    rs.Close();
}
