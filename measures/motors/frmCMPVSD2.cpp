/*
 * Works out the savings of a drive from one motor, one quantity and one number of hours, with a
 * separate power curve and speed profile for each side. CalcSavings confirms the measure's row,
 * calls LoadData to fill the members, and then checks each record those members point to before it
 * loads the two curves and computes. A check that fails returns a reason the user can act on and
 * leaves savings alone.
 */
#include "measures/motors/frmCMPVSD2.h"

#include "ui_frmCMPVSD2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/motors/modPVSD.h"
#include "shell/Utils.h"

frmCMPVSD2::frmCMPVSD2()
    : EquipmentResultsSheet(QStringLiteral("frmCMPVSD2"), QStringLiteral("VSD for Processes"),
                            QStringLiteral("Sheet 3 of ")),
      m_ui(std::make_unique<Ui::frmCMPVSD2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

frmCMPVSD2::~frmCMPVSD2() = default;

void frmCMPVSD2::LoadData()
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("PVSDMeasure"), m_measure.measID);
    // Without a row the IDs keep their earlier values and the loads below use those; CalcSavings
    // makes sure of the row first.
    if (!rs.Eof()) {
        m_quantity = SafeCInt(rs.Value(QStringLiteral("Quantity")));
        m_strategy = SafeCInt(rs.Value(QStringLiteral("Strategy")));
        m_detailID = SafeCInt(rs.Value(QStringLiteral("DetailID")));
        m_opPercentageIDE = SafeCInt(rs.Value(QStringLiteral("OpPercentageIDE")));
        m_opPercentageIDP = SafeCInt(rs.Value(QStringLiteral("OpPercentageIDP")));
    }
    rs.Close();
    // Reading the hours computes them; they are computed once more as the
    // sheet always has (a warning above 8760 hours can come twice).
    LoadMotorHours(m_hours, m_detailID);
    LoadMotorResults(m_result, m_detailID);
    CalcOperatingHours(m_hours);
    LoadOperatingPercentages(m_profileE, m_opPercentageIDE);
    LoadOperatingPercentages(m_profileP, m_opPercentageIDP);
}

bool frmCMPVSD2::CalcSavings(CALC_RESULTS& savings, QString& reason)
{
    const QString id = QStringLiteral("ID");
    if (!MotorRecordExists(QStringLiteral("PVSDMeasure"), id, m_measure.measID)) {
        reason = QStringLiteral("the measure has no process drive data.");
        return false;
    }
    LoadData();
    if (!MotorRecordExists(QStringLiteral("MotorDetails"), id, m_detailID)) {
        reason = QStringLiteral("the motor's details are missing.");
        return false;
    }
    // Both profiles are needed, since one missing side would leave nothing to compare the other
    // with.
    if (!MotorRecordExists(QStringLiteral("OperatingPercentages"), id, m_opPercentageIDE)
        || !MotorRecordExists(QStringLiteral("OperatingPercentages"), id, m_opPercentageIDP)) {
        reason = QStringLiteral("the percentages of time at each speed are missing.");
        return false;
    }
    if (!MotorsComputed({{m_detailID, QStringLiteral("the drive's motor"), QStringLiteral("frmMotorDetailsEx")}},
                        m_detailID, reason))
        return false;
    // The existing side uses the curve stored under the strategy itself, the drive side the curve
    // that PVSDDriveCurve picks for that strategy. Both are rows of the same table, so both are
    // looked up before either is loaded.
    const qint16 driveCurve = PVSDDriveCurve(m_strategy);
    const QString strategyKey = QStringLiteral("Strategy");
    if (!MotorRecordExists(QStringLiteral("PVSDEfficiency"), strategyKey, m_strategy)
        || !MotorRecordExists(QStringLiteral("PVSDEfficiency"), strategyKey, driveCurve)) {
        reason = QStringLiteral("the power curve of the operating strategy or of the drive is not installed.");
        return false;
    }
    SpeedProfile existingCurve{};
    SpeedProfile drive{};
    LoadPVSDEfficiency(existingCurve, m_strategy);
    LoadPVSDEfficiency(drive, driveCurve);
    // The kW, quantity and hours are passed once for both sides, so the two sides differ only in
    // their curve and profile.
    FillPVSDSavings(m_result.KW, m_quantity, m_hours.Hours, existingCurve, m_profileE, drive, m_profileP, savings);
    return true;
}
