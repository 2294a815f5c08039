/*
 * Compares new cooling units with units of the same total capacity and type at the standard
 * efficiency of that type. ComputeSavings has LoadCoolingUnitModels read the measure's rows on
 * every call, lists the inputs that are missing and runs the engine only when there are none. The
 * models and economizer codes are members that the first step fills and the second reads, so the
 * order is fixed.
 */
#include "measures/building/frmHVACClgUnit2.h"

#include "measures/building/BuildingPageHelpers.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "shell/Utils.h"

#include "ui_frmHVACClgUnit2.h"

frmHVACClgUnit2::frmHVACClgUnit2()
    : CoolingResultsSheet(QStringLiteral("frmHVACClgUnit2"), 3), m_ui(std::make_unique<Ui::frmHVACClgUnit2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

frmHVACClgUnit2::~frmHVACClgUnit2() = default;

QString frmHVACClgUnit2::Title() const
{
    return CoolingUnitsTitle(ProgramYear);
}

// Fills the inputs, both models and the economizer codes. A missing equipment or system type row
// is turned into zeros rather than reported here; ComputeSavings recognizes the zeros and names
// the gaps.
void frmHVACClgUnit2::LoadCoolingUnitModels()
{
    qint16 buildingDetail = 0;
    qint16 equipmentDetail = 0;
    {
        // In a block of its own, so this recordset is closed and gone before the building and
        // equipment are read.
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT BuildingDetail, HVACDetail FROM HVACMeasure WHERE ID=?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {m_measure.measID});
        if (!rs.Eof()) {
            buildingDetail = SafeCInt(rs["BuildingDetail"].Value());
            equipmentDetail = SafeCInt(rs["HVACDetail"].Value());
        }
        rs.Close();
    }
    // Every run starts from this measure's rows alone.
    m_inputs = BuildingRunInputs{};
    // Without a building the inputs stay empty, and the check in ComputeSavings deals with them.
    if (buildingDetail >= 1)
        LoadBuildingRunInputs(m_measure.measID, QStringLiteral("HVACMeasure"), m_inputs);

    if (equipmentDetail > 0) {
        bool modulating = false;
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("HVACDetail"), equipmentDetail);
        if (!rs.Eof()) {
            // RatedCap is the size of one unit here, so 3 units of 7.5 tons give both models 22.5.
            // The economizer measure differs: its RatedCap is already the total.
            const double capacity = SafeCDbl(rs["RatedCap"].Value()) * SafeCInt(rs["NumUnits"].Value());
            m_baseline.dHVACCap = capacity;
            m_proposed.dHVACCap = capacity;
            // Only the proposed model gets the entered efficiency. The baseline's comes from the
            // system type further down.
            m_proposed.dHVACEff = EfficiencyToCOP(SafeCDbl(rs["Efficiency"].Value()), SafeCInt(rs["EffType"].Value()));
            modulating = SafeCInt(rs["Modulating"].Value()) == 1;
            m_econoCycExist = SafeCInt(rs["EconoCycExist"].Value());
            m_econoCycNew = SafeCInt(rs["EconoCycNew"].Value());
            m_unitType = SafeCInt(rs["UnitType"].Value());
        } else {
            // No equipment row: no capacity, no efficiency, on/off, no type.
            m_baseline.dHVACCap = m_proposed.dHVACCap = 0;
            m_proposed.dHVACEff = 0;
            m_unitType = 0;
        }
        rs.Close();
        ShowOperation(modulating);
        CompareButton()->setEnabled(m_econoCycExist == 1 && m_econoCycNew == 1);

        ado::Recordset type;
        // Type and standard efficiency are read from one row, so they belong together. If there is
        // none, the baseline efficiency becomes 0, which ComputeSavings reports as a missing
        // system type.
        type.Open(QStringLiteral("SELECT TypeID, StandardEff FROM CoolSystemType WHERE ID=?"), WorkingConnection,
                  ado::adOpenForwardOnly, ado::adLockReadOnly, {m_unitType});
        if (!type.Eof()) {
            m_baseline.iHVACType = static_cast<HVAC_TYPE>(SafeCInt(type["TypeID"].Value()));
            m_baseline.dHVACEff = SafeCDbl(type["StandardEff"].Value());
        } else {
            m_baseline.iHVACType = static_cast<HVAC_TYPE>(0);
            m_baseline.dHVACEff = 0;
        }
        // Copied after both branches, so the two models have the same type whether or not the row
        // was found.
        m_proposed.iHVACType = m_baseline.iHVACType;
        type.Close();
    }
    // Outside the equipment block, because ComputeSavings checks the on and off times for a
    // measure without equipment too.
    LoadBuildingSchedule(m_inputs, m_baseline, m_proposed);
}

EngineRunError frmHVACClgUnit2::ComputeSavings(CALC_RESULTS& savings, QString& reason)
{
    LoadCoolingUnitModels();
    QStringList missing = MissingBuildingInputs(m_inputs, m_baseline.dOnTime, m_baseline.dOffTime);
    // One capacity check serves both models, which were given the same value. The efficiencies
    // come from different rows and are checked one by one.
    if (!(m_baseline.dHVACCap > 0))
        missing << QStringLiteral("the cooling capacity (tons per unit and number of units)");
    if (!(m_proposed.dHVACEff > 0))
        missing << QStringLiteral("the efficiency of the new units");
    if (!(m_baseline.dHVACEff > 0))
        missing << QStringLiteral("the system type (with its standard efficiency)");
    if (!missing.isEmpty()) {
        reason = MissingInputsReason(missing);
        // None together with a reason means that the engine was not started; all gaps are
        // collected first so that one message names them.
        return EngineRunError::None;
    }
    EngineRunError why = EngineRunError::None;
    RunHvacEngine(m_inputs, m_baseline, m_proposed, m_econoCycExist, m_econoCycNew, savings, &why);
    return why;
}
