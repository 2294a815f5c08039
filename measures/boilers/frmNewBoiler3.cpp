/*
 * Turns the saved boiler row into baseline and proposed therms, shows them with the savings and
 * incentive, and stores them. ShowBoilerResults does the computing for both ComputeSavings and
 * AfterSave and leaves its figures in the members, which StoreSavings then writes. It therefore
 * has to run before StoreSavings, which relies on m_computed to tell whether the figures are a
 * result.
 */
#include "measures/boilers/frmNewBoiler3.h"

#include "ui_frmNewBoiler3.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/modNewBoiler.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"

#include <QPushButton>

frmNewBoiler3::frmNewBoiler3()
    : BoilerResultsSheet(QStringLiteral("frmNewBoiler3")), m_ui(std::make_unique<Ui::frmNewBoiler3>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

frmNewBoiler3::~frmNewBoiler3() = default;

bool frmNewBoiler3::ComputeSavings(QString& why)
{
    return ShowBoilerResults(why);
}

// Reads the inputs from the database afresh on each call. When they give no result, why receives
// the reason and both therms are 0, so the labels show zeros. For example, 12,000 baseline and
// 10,500 proposed therms save 1,500; at a rate of 0.5 the incentive is 750.
bool frmNewBoiler3::ShowBoilerResults(QString& why)
{
    const NewBoilerTherms t = CalcNewBoilerTherms(ReadNewBoilerInputs(m_measure.measID));
    if (!t.computed)
        why = t.reason;
    m_baseline = t.baseline;
    m_proposed = t.proposed;
    m_saved = m_baseline - m_proposed;
    m_incentive = m_saved * m_rate;
    m_savings = ClearSavingsRecord();
    m_savings.dBaselineTherms = m_baseline;
    m_savings.dProposedTherms = m_proposed;

    const QString therms = QStringLiteral("#,###,##0");
    m_ui->lblBaseInput->setText(Format(m_baseline, therms));
    m_ui->lblPropInput->setText(Format(m_proposed, therms));
    m_ui->lblSaveInput->setText(Format(m_saved, therms));
    m_ui->lblIncentive->setText(Format(m_incentive, QStringLiteral("$#,###,##0.00")));
    if (!t.sizeWarning.isEmpty()) {
        m_ui->lblSizeDisparityMsg->setText(t.sizeWarning);
        m_ui->lblSizeDisparityMsg->setVisible(true);
    }
    return t.computed;
}

bool frmNewBoiler3::StoreSavings(bool /*onOK*/)
{
    // Without a result there is nothing to write, and that counts as success, so stored figures
    // stay untouched.
    if (!m_computed)
        return true;
    // The boiler row and the measure's savings go into one transaction, so that the two cannot
    // disagree after a failed write.
    return SaveInOneTransaction(QStringLiteral("The boiler measure's savings"), [&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM BoilerDetail WHERE ID=?"), WorkingConnection, ado::adOpenDynamic,
                ado::adLockPessimistic, {QVariant(static_cast<int>(m_measure.measID))});
        if (!rs.Eof()) {
            rs["BaselineTherms"].SetValue(m_baseline);
            rs["ProposedTherms"].SetValue(m_proposed);
            rs["SavingsTherms"].SetValue(m_saved);
            rs["Incentive"].SetValue(m_incentive);
            rs.Update();
        }
        rs.Close();
        SaveMeasureSavings(m_measure.measID, m_savings, m_rate * m_saved);
    });
}

// Recomputes from the row as it now stands and refreshes m_computed; the reason for a missing
// result is dropped here.
void frmNewBoiler3::AfterSave()
{
    QString why;
    m_computed = ShowBoilerResults(why);
}
