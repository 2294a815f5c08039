/*
 * Computes what a boiler measure saves and stores it. Each computation first reloads the measure,
 * its building and both boilers, then takes one of two paths: space heating checks its inputs and
 * runs the engine, any other application works from the boilers alone. Both end in m_savings, from
 * which the labels are filled and StoreSavings later writes. A reason left in why means failure,
 * and m_savings then stays cleared.
 */
#include "measures/boilers/frmBoiler3.h"

#include "ui_frmBoiler3.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "measures/boilers/modBoiler.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"

namespace {

constexpr qint16 kSpaceHeating = 1;

} // namespace

frmBoiler3::frmBoiler3() : BoilerResultsSheet(QStringLiteral("frmBoiler3")), m_ui(std::make_unique<Ui::frmBoiler3>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
}

frmBoiler3::~frmBoiler3() = default;

// A measure without a row leaves both IDs and the application at 0, which sends ComputeSavings
// down the hot water path. The recordset is closed before the further loads begin.
void frmBoiler3::LoadBoilerModels()
{
    qint16 existingID = 0;
    qint16 proposedID = 0;
    m_application = 0;
    {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("BoilerMeasure"), m_measure.measID);
        if (!rs.Eof()) {
            existingID = SafeCInt(rs.Value(QStringLiteral("ExistingBoiler")));
            proposedID = SafeCInt(rs.Value(QStringLiteral("ProposedBoiler")));
            m_application = SafeCInt(rs.Value(QStringLiteral("Application")));
        }
        rs.Close();
    }
    m_building = BuildingRunInputs();
    LoadBuildingRunInputs(m_measure.measID, QStringLiteral("BoilerMeasure"), m_building);
    LoadBuildingSchedule(m_building, m_existing, m_proposed);
    LoadBoilerModel(existingID, m_existing);
    LoadBoilerModel(proposedID, m_proposed);
}

bool frmBoiler3::ComputeSavings(QString& why)
{
    LoadBoilerModels();
    m_savings = ClearSavingsRecord();
    const bool space = m_application == kSpaceHeating;
    for (QWidget* w : {static_cast<QWidget*>(m_ui->lblBoilerLoad), static_cast<QWidget*>(m_ui->lblBaseOutput),
                       static_cast<QWidget*>(m_ui->lblPropOutput)})
        w->setVisible(!space);
    if (space) {
        // The engine fills a local record that reaches m_savings only on success, so a failed run
        // can't leave partial figures there.
        CALC_RESULTS run = ClearSavingsRecord();
        EngineRunError error = EngineRunError::None;
        // Missing inputs keep the engine from being started. Success is judged by why being empty,
        // so the caller must pass it in empty.
        const QStringList missing = MissingSpaceHeatingInputs();
        if (!missing.isEmpty())
            why = MissingInputsReason(missing);
        else if (!RunBoilerEngine(m_building, m_existing, m_proposed, run, &error))
            why = EngineRunErrorReason(error);
        if (!why.isEmpty()) {
            // No run, or a failed one: nothing to show, nothing to store.
            for (QLabel* label :
                 {m_ui->lblBaseInput, m_ui->lblPropInput, m_ui->lblSaveInput, m_ui->lblRunTime, m_ui->lblIncentive})
                label->clear();
            return false;
        }
        m_savings = run;
    } else {
        CalcDhwBoilerSavings();
    }
    const QString therms = QStringLiteral("#,###,##0.0");
    // With 12,000 baseline and 10,500 proposed therms, 1,500 are saved; at a rate of 0.5 the
    // incentive shows as $750.00. StoreSavings repeats this formula, so a change belongs in both
    // places.
    const double saved = m_savings.dBaselineTherms - m_savings.dProposedTherms;
    m_ui->lblBaseInput->setText(Format(m_savings.dBaselineTherms, therms));
    m_ui->lblPropInput->setText(Format(m_savings.dProposedTherms, therms));
    m_ui->lblSaveInput->setText(Format(saved, therms));
    m_ui->lblRunTime->setText(Format(m_savings.dProposedHourMod, QStringLiteral("#,###,##0.00")));
    m_ui->lblIncentive->setText(Format(saved * m_rate, QStringLiteral("$#,###,##0.00")));
    return true;
}

QStringList frmBoiler3::MissingSpaceHeatingInputs() const
{
    QStringList missing = MissingBuildingInputs(m_building, m_existing.dOnTime, m_existing.dOffTime);
    const auto boiler = [&missing](const BOILER_MODEL& model, const QString& whose) {
        if (model.iBoilerType < 1 || model.iBoilerType > 3)
            missing << whose + QStringLiteral(" control type");
        // The negated test reports a NaN as missing too, along with 0 and negative values.
        if (!(model.dRatedCap > 0))
            missing << whose + QStringLiteral(" rated capacity");
        if (!(model.dRatedEff > 0))
            missing << whose + QStringLiteral(" rated efficiency");
    };
    boiler(m_existing, QStringLiteral("the existing boiler's"));
    boiler(m_proposed, QStringLiteral("the proposed boiler's"));
    return missing;
}

// The two output labels are filled only here, as ComputeSavings hides them for space heating.
void frmBoiler3::CalcDhwBoilerSavings()
{
    m_savings.dBaselineTherms = BoilerInputTherms(m_existing);
    m_savings.dProposedTherms = BoilerInputTherms(m_proposed);
    m_savings.dBaselineHourMod = BoilerStageHours(m_existing);
    m_savings.dProposedHourMod = BoilerStageHours(m_proposed);
    m_ui->lblBaseOutput->setText(NumberText(BoilerOutputBtu(m_existing)));
    m_ui->lblPropOutput->setText(NumberText(BoilerOutputBtu(m_proposed)));
}

// The savings are written only when m_computed is set, the zero demand row only on withPeakRow;
// with neither there is nothing to do, which counts as success. What is written shares one
// transaction, so savings and demand row are stored together or not at all.
bool frmBoiler3::StoreSavings(bool withPeakRow)
{
    if (!m_computed && !withPeakRow)
        return true;
    return SaveInOneTransaction(QStringLiteral("The boiler measure's savings"), [&] {
        if (m_computed) {
            const double incentive = (m_savings.dBaselineTherms - m_savings.dProposedTherms) * m_rate;
            SaveMeasureSavings(m_measure.measID, m_savings, incentive);
        }
        if (withPeakRow) {
            // A boiler measure has no peak demand reduction.
            ado::Recordset rs;
            OpenRowToWrite(rs, QStringLiteral("MeasureDemand"), m_measure.measID);
            rs["PeakReduction"].SetValue(0);
            rs["Incentive"].SetValue(0);
            rs.Update();
            rs.Close();
        }
    });
}
