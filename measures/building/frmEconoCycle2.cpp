/*
 * Works out what an economizer saves from two cooling models that get the same capacity,
 * efficiency and type, with the economizer type passed to the engine beside them. ComputeSavings
 * lets LoadEconoModels fill the models from the measure's rows and starts the engine only when
 * nothing is missing. Data that rule out a run are reported through the reason text, a run that
 * fails through the returned error.
 */
#include "measures/building/frmEconoCycle2.h"

#include "measures/building/EconoCycle.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "shell/Utils.h"

#include "ui_frmEconoCycle2.h"

frmEconoCycle2::frmEconoCycle2()
    : CoolingResultsSheet(QStringLiteral("frmEconoCycle2"), 3, WithoutRecord::Quiet),
      m_ui(std::make_unique<Ui::frmEconoCycle2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

frmEconoCycle2::~frmEconoCycle2() = default;

QString frmEconoCycle2::Title() const
{
    return GetMeasureTypeName(9);
}

// Takes the figures from the labels, so the summary repeats what the sheet shows; after
// ClearSavings they are blank.
QString frmEconoCycle2::SummaryFigures() const
{
    return QStringLiteral("\n\t") + m_ui->lblSaveKWh->text() + QStringLiteral(" kWh/year") + QStringLiteral("\n\t")
           + m_ui->lblIncentive->text() + QStringLiteral("\n\n");
}

EngineRunError frmEconoCycle2::ComputeSavings(CALC_RESULTS& savings, QString& reason)
{
    // No engine error here, since the engine was not started; the filled reason tells the caller
    // why there are no savings.
    if (!LoadEconoModels(reason))
        return EngineRunError::None;
    EngineRunError why = EngineRunError::None;
    // The engine can fail without naming a cause. EngineFailed then fills in, as None would make
    // the failed run look like a success.
    if (!RunEconoEngine(m_inputs, m_baseline, m_proposed, m_econoType, savings, &why) && why == EngineRunError::None)
        why = EngineRunError::EngineFailed;
    return why;
}

bool frmEconoCycle2::LoadEconoModels(QString& reason)
{
    // Every run starts from this measure's rows alone.
    m_inputs = BuildingRunInputs{};
    m_baseline = HVAC_MODEL{};
    m_proposed = HVAC_MODEL{};
    m_econoType = 0;
    try {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("EconoCycleMeasure"), m_measure.measID);
        if (rs.Eof()) {
            reason = QStringLiteral("the measure has no economizer data.");
            return false;
        }
        const qint16 detailID = SafeCInt(rs.Value(QStringLiteral("EconoCycleDetail")));
        rs.Close();

        if (!LoadBuildingRunInputs(m_measure.measID, QStringLiteral("EconoCycleMeasure"), m_inputs)) {
            reason = QStringLiteral("the measure has no building description.");
            return false;
        }

        // An ID below 1 needs no lookup. For the rest the row is confirmed first, so a link to a
        // row that is gone ends with a reason instead of a run on an unfilled record.
        if (detailID < 1
            || LookupInt(QStringLiteral("ID"), QStringLiteral("EconoCycleDetail"),
                         QStringLiteral("ID=%1").arg(detailID), -1)
                   == -1) {
            reason = QStringLiteral("the economizer's equipment data are missing.");
            return false;
        }
        EconoCycleDetailRec rec;
        LoadEconoCycleDetail(detailID, rec);
        // The whole capacity of the retrofitted units; the number of units does not count.
        m_baseline.dHVACCap = m_proposed.dHVACCap = rec.RatedCap;
        const double standard = GetStandardEff(rec.SysType);
        // Converted to COP before the comparison with the standard. An entered COP of 2.8 against
        // a standard of 3.0 gives both models 3.0, while 3.4 stays 3.4.
        const double entered = EfficiencyToCOP(rec.Efficiency, rec.effType);
        // Equipment below the standard is rated at the standard.
        m_baseline.dHVACEff = m_proposed.dHVACEff = entered >= standard ? entered : standard;
        m_econoType = rec.EconoType;
        // Inputs the run cannot do without: 0 tons, no efficiency or no
        // economizer type would give 0 kWh on both sides, not a result.
        QStringList missing;
        // A missing row above ends the check at once, but missing values are collected so that one
        // message names them all. Written as not above 0, the tests also catch a value that is not
        // a number.
        if (!(rec.RatedCap > 0))
            missing << QStringLiteral("the cooling capacity (total tons)");
        if (!(m_baseline.dHVACEff > 0))
            missing << QStringLiteral("the efficiency of the cooling units");
        if (rec.EconoType != 1 && rec.EconoType != 2)
            missing << QStringLiteral("the economizer type");
        // Set before the check for missing inputs, so the operation shows even when the run is
        // refused.
        ShowOperation(rec.Modulating == 1);
        // The models take the TypeID of the cooling system, not the ID of its row, hence the
        // lookup.
        const qint16 type = LookupInt(QStringLiteral("TypeID"), QStringLiteral("CoolSystemType"),
                                      QStringLiteral("ID=%1").arg(rec.SysType), 0);
        m_baseline.iHVACType = m_proposed.iHVACType = static_cast<HVAC_TYPE>(type);
        // Must come before the next step, which checks the baseline's on and off times.
        LoadBuildingSchedule(m_inputs, m_baseline, m_proposed);
        // Puts the building's gaps ahead of the equipment's in the message.
        missing = MissingBuildingInputs(m_inputs, m_baseline.dOnTime, m_baseline.dOffTime) + missing;
        if (!missing.isEmpty()) {
            reason = MissingInputsReason(missing);
            return false;
        }
        return true;
    } catch (const ado::DbError& e) {
        reason = DataNotReadReason(e.Message());
        return false;
    }
}

void frmEconoCycle2::ClearSavings()
{
    for (QLabel* label : {m_ui->lblBaseKWh, m_ui->lblPropKWh, m_ui->lblSaveKWh, m_ui->lblHours, m_ui->lblIncentive})
        label->clear();
}
