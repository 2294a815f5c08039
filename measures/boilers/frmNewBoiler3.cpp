#include "measures/boilers/frmNewBoiler3.h"

#include "ui_frmNewBoiler3.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "measures/boilers/modNewBoiler.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPointer>
#include <QPushButton>

frmNewBoiler3::frmNewBoiler3() : Page(QStringLiteral("frmNewBoiler3")), m_ui(std::make_unique<Ui::frmNewBoiler3>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

frmNewBoiler3::~frmNewBoiler3() = default;

void frmNewBoiler3::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_rate = GetMeasureIncentiveRate(iMeasID);
    m_ui->lblIncentiveDesc->setText(QStringLiteral("Incentive  (@ $") + Format(m_rate, QStringLiteral("###,###,##0.00#"))
                                    + (IsGasMeasure(iMeasID) == 1 ? QStringLiteral(" Therm/yr)")
                                                                  : QStringLiteral(" KWh/yr)")));
    m_shown = true;
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    m_shown = false;
    ShowForm(this);
    repaint();
    if (EntryMethod == 1 && m_computed) {
        QPointer<frmNewBoiler3> self(this);
        MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + QStringLiteral("\r\n\t")
                   + m_ui->lblSaveInput->text() + QStringLiteral(" Therms/year") + QStringLiteral("\r\n\t")
                   + m_ui->lblIncentive->text() + QStringLiteral("\r\n\r\n") + QStringLiteral("Press OK to continue."),
               vbInformation | vbOKOnly, kAppTitle);
        if (self && !IsUnloading())
            OnOK();
    }
}

void frmNewBoiler3::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    SetFormHeader(this, QStringLiteral("High Efficiency Boiler"),
                  QStringLiteral("Sheet 3 of ") + QString::number(SheetCountForMeasureType(GetMeasureTypeID(iMeasID))));
    m_rate = GetMeasureIncentiveRate(iMeasID);
    ShowBoilerResults();
    if (m_computed) {
        if (SaveBoilerResults())
            DataChanged = true;
    } else if (m_shown) {
        MsgBox(QStringLiteral("The savings of this measure cannot be computed: ") + m_reason
                   + QStringLiteral("\r\n\r\nThe stored savings and incentive of the measure are unchanged."),
               vbExclamation | vbOKOnly, kAppTitle);
    } else {
        NoteSavingsNotComputed(iMeasID, m_reason);
    }
    if (bUnload)
        UnloadForm(this);
}

void frmNewBoiler3::ShowBoilerResults()
{
    const NewBoilerTherms t = CalcNewBoilerTherms(ReadNewBoilerInputs(m_measID));
    m_computed = t.computed;
    m_reason = t.reason;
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
}

bool frmNewBoiler3::SaveBoilerResults()
{
    if (!m_computed)
        return false;
    return SaveInOneTransaction(
        [&] {
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM BoilerDetail WHERE ID=?"), WorkingConnection, ado::adOpenDynamic,
                    ado::adLockPessimistic, {QVariant(static_cast<int>(m_measID))});
            if (!rs.Eof()) {
                rs["BaselineTherms"].SetValue(m_baseline);
                rs["ProposedTherms"].SetValue(m_proposed);
                rs["SavingsTherms"].SetValue(m_saved);
                rs["Incentive"].SetValue(m_incentive);
                rs.Update();
            }
            rs.Close();
            SaveMeasureSavings(m_measID, m_savings, m_rate * m_saved);
        },
        QStringLiteral("The boiler measure's savings"));
}

void frmNewBoiler3::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    SaveBoilerResults();
    SaveFormCenter(this, false);
    FinishMeasureEntry(this, m_measID);
}

void frmNewBoiler3::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void frmNewBoiler3::OnSave()
{
    SaveBoilerResults();
    if (!SaveProjectOrReport())
        return;
    ShowBoilerResults();
}

void frmNewBoiler3::OnMainPage()
{
    SaveBoilerResults();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
