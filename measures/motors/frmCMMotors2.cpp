/*
 * Compares the existing motor group with the proposed one and hands the difference to the shared
 * results sheet as savings. CalcSavings first confirms that the measure's row exists, then calls
 * LoadData, which reads the quantities and detail IDs and, through those IDs, the hours and
 * results of both groups. The later checks test the IDs that LoadData has just stored in the
 * members, so they cannot be moved ahead of it.
 */
#include "measures/motors/frmCMMotors2.h"

#include "ui_frmCMMotors2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

frmCMMotors2::frmCMMotors2()
    : EquipmentResultsSheet(QStringLiteral("frmCMMotors2"), QStringLiteral("High Efficiency Motors"),
                            QStringLiteral("Sheet 4 of ")),
      m_ui(std::make_unique<Ui::frmCMMotors2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

frmCMMotors2::~frmCMMotors2() = default;

void frmCMMotors2::LoadData()
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("MotorMeasure"), m_measure.measID);
    // With no row the quantities and IDs keep their earlier values, zero on a fresh sheet, and the
    // four loads below still run with them. CalcSavings avoids this by checking for the row before
    // it calls here.
    if (!rs.Eof()) {
        m_quantityE = SafeCInt(rs.Value(QStringLiteral("QuantityE")));
        m_quantityP = SafeCInt(rs.Value(QStringLiteral("QuantityP")));
        m_detailIDE = SafeCInt(rs.Value(QStringLiteral("DetailIDE")));
        m_detailIDP = SafeCInt(rs.Value(QStringLiteral("DetailIDP")));
    }
    rs.Close();
    LoadMotorHours(m_hoursE, m_detailIDE);
    LoadMotorResults(m_resultE, m_detailIDE);
    LoadMotorHours(m_hoursP, m_detailIDP);
    LoadMotorResults(m_resultP, m_detailIDP);
}

bool frmCMMotors2::CalcSavings(CALC_RESULTS& savings, QString& reason)
{
    const QString table = QStringLiteral("MotorMeasure");
    const QString details = QStringLiteral("MotorDetails");
    const QString id = QStringLiteral("ID");
    if (!MotorRecordExists(table, id, m_measure.measID)) {
        reason = QStringLiteral("the measure has no motor data.");
        return false;
    }
    LoadData();
    if (!MotorRecordExists(details, id, m_detailIDE)) {
        reason = QStringLiteral("the existing motor's details are missing.");
        return false;
    }
    if (!MotorRecordExists(details, id, m_detailIDP)) {
        reason = QStringLiteral("the proposed motor's details are missing.");
        return false;
    }
    // A motor without a computed kW is not a motor that draws nothing: the
    // measure is not computed and stays incomplete on that motor's page.
    if (!MotorsComputed({{m_detailIDE, QStringLiteral("the existing motor"), QStringLiteral("frmMotorDetailsEx")},
                         {m_detailIDP, QStringLiteral("the proposed motor"), QStringLiteral("frmMotorDetailsPr")}},
                        m_detailIDE, reason))
        return false;
    // Reached only once both motors have passed every check, so savings is left untouched on the
    // earlier returns.
    FillMotorSavings(m_resultE, m_quantityE, m_hoursE, m_resultP, m_quantityP, m_hoursP, savings);
    return true;
}
