/*
 * Runs the display, recalculation and buttons of a boiler results sheet around three steps a
 * derived sheet supplies: ComputeSavings, StoreSavings and AfterSave. DoFormDisplay sets the
 * incentive caption and calls RecalcSavings, which collects the first failure of its lookups or
 * the computation as a reason, and stores only when there was none. m_shown tells the failure
 * report whether a user is looking at the sheet or a recalculation is running.
 */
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
    // A lookup that fails here fails again in the computation, which says why.
    bool gas = true;
    // If either lookup throws, the caption falls back to a zero rate per therm, even when the rate
    // itself was read and only the gas test failed.
    try {
        m_rate = GetMeasureIncentiveRate(iMeasID);
        gas = IsGasMeasure(iMeasID) == 1;
    } catch (const ado::DbError&) {
        m_rate = 0;
    }
    if (auto* desc = findChild<QLabel*>(QStringLiteral("lblIncentiveDesc")))
        desc->setText(QStringLiteral("Incentive  (@ $") + Format(m_rate, QStringLiteral("###,###,##0.00#"))
                      + (gas ? QStringLiteral(" Therm/yr)") : QStringLiteral(" kWh/yr)")));
    m_shown = true;
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    // Reset at once, so a later RecalcSavings on the same page reports as a recalculation again.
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
        // The page may have been deleted or started unloading while the message was up; OnOK must
        // not run on it then.
        if (self && !IsUnloading())
            OnOK();
    }
}

void BoilerResultsSheet::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_measure = MeasureContext{iProjID, iSponID, iSiteID, iMeasID};
    // Every lookup and the computation run inside the failure handling: a
    // database error is a measure not computed, told as any other reason.
    QString why;
    qint16 sheets = 0;
    // Cleared before the lookups, so that no early failure leaves the result of a previous measure
    // marked as computed.
    m_computed = false;
    try {
        sheets = SheetCountForMeasureType(GetMeasureTypeID(iMeasID));
    } catch (const ado::DbError& e) {
        // The header still needs a sheet count when the type cannot be read, so the count is asked
        // for type -1 instead.
        sheets = SheetCountForMeasureType(-1);
        why = DataNotReadReason(e.Message());
    }
    // Savings whose rate cannot be read are not priced, never at $0.
    if (why.isEmpty())
        why = ReadRate([iMeasID] { return GetMeasureIncentiveRate(iMeasID); }, m_rate);
    SetFormHeader(this, QStringLiteral("High Efficiency Boiler"),
                  QStringLiteral("Sheet 3 of ") + QString::number(sheets));
    if (why.isEmpty()) {
        try {
            m_computed = ComputeSavings(why);
        } catch (const ado::DbError& e) {
            m_computed = false;
            why = DataNotReadReason(e.Message());
        }
    }
    if (m_computed) {
        // The project is marked as changed only after a write that succeeded.
        if (StoreSavings(false))
            DataChanged = true;
    } else {
        ReportSavingsNotComputed(iMeasID, why, m_shown);
    }
    if (bUnload)
        UnloadForm(this);
}

void BoilerResultsSheet::OnOK()
{
    // The required fields are checked first; if that or the store fails, the sheet stays open and
    // the wizard does not finish.
    if (!CheckRequiredFields(this) || !StoreSavings(true))
        return;
    SaveFormCenter(this, false);
    FinishMeasureEntry(this, m_measure.measID);
}

void BoilerResultsSheet::OnSave()
{
    StoreSavings(false);
    // AfterSave refreshes the sheet only once the project save has gone through.
    if (!SaveProjectOrReport())
        return;
    AfterSave();
}
