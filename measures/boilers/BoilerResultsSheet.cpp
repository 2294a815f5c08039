#include "measures/boilers/BoilerResultsSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QPointer>

BoilerResultsSheet::BoilerResultsSheet(const QString& formName) : Page(formName) {}

void BoilerResultsSheet::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_rate = GetMeasureIncentiveRate(iMeasID);
    if (auto* desc = findChild<QLabel*>(QStringLiteral("lblIncentiveDesc")))
        desc->setText(QStringLiteral("Incentive  (@ $") + Format(m_rate, QStringLiteral("###,###,##0.00#"))
                      + (IsGasMeasure(iMeasID) == 1 ? QStringLiteral(" Therm/yr)") : QStringLiteral(" KWh/yr)")));
    m_shown = true;
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    m_shown = false;
    ShowForm(this);
    repaint();
    if (EntryMethod == 1 && m_computed) {
        QPointer<BoilerResultsSheet> self(this);
        const auto shown = [this](const char* name) {
            auto* label = findChild<QLabel*>(QLatin1String(name));
            return label ? label->text() : QString();
        };
        MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + QStringLiteral("\r\n\t")
                   + shown("lblSaveInput") + QStringLiteral(" Therms/year") + QStringLiteral("\r\n\t")
                   + shown("lblIncentive") + QStringLiteral("\r\n\r\n") + QStringLiteral("Press OK to continue."),
               vbInformation | vbOKOnly, kAppTitle);
        if (self && !IsUnloading())
            OnOK();
    }
}

void BoilerResultsSheet::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    SetFormHeader(this, QStringLiteral("High Efficiency Boiler"),
                  QStringLiteral("Sheet 3 of ") + QString::number(SheetCountForMeasureType(GetMeasureTypeID(iMeasID))));
    m_rate = GetMeasureIncentiveRate(iMeasID);
    QString why;
    m_computed = ComputeSavings(why);
    if (m_computed) {
        if (StoreSavings(false))
            DataChanged = true;
    } else if (m_shown) {
        MsgBox(why, vbExclamation | vbOKOnly, kAppTitle);
    } else {
        NoteSavingsNotComputed(iMeasID, why);
    }
    if (bUnload)
        UnloadForm(this);
}

void BoilerResultsSheet::OnOK()
{
    if (!CheckRequiredFields(this) || !StoreSavings(true))
        return;
    SaveFormCenter(this, false);
    FinishMeasureEntry(this, m_measID);
}

void BoilerResultsSheet::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void BoilerResultsSheet::OnSave()
{
    StoreSavings(false);
    if (!SaveProjectOrReport())
        return;
    AfterSave();
}

void BoilerResultsSheet::OnMainPage()
{
    StoreSavings(false);
    SaveFormCenter(this, false);
    GoMainPage(this);
}
