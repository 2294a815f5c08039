/*
 * Calculates and shows the savings of a dairy pump measure. CalcSavings loads the pump record and
 * passes it with the savings to CalcDairyPumpSavings. The same m_record then serves ShowSavings
 * for the demand reductions and SaveSavings for storing, so a calculation has to come before both.
 */
#include "measures/process/frmCSDairyPumps2.h"

#include "ui_frmCSDairyPumps2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

frmCSDairyPumps2::frmCSDairyPumps2()
    : EquipmentResultsSheet(QStringLiteral("frmCSDairyPumps2"), QStringLiteral("Dairy Pumps"), QString()),
      m_ui(std::make_unique<Ui::frmCSDairyPumps2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
    m_ui->lblDemand->hide();
}

frmCSDairyPumps2::~frmCSDairyPumps2() = default;

QString frmCSDairyPumps2::IncentiveDescription(double rate) const
{
    return QStringLiteral("Total ") + EquipmentResultsSheet::IncentiveDescription(rate);
}

void frmCSDairyPumps2::PrepareDisplay()
{
    // Visibility is set each time the display is prepared, because ProgramYear is a global that
    // can differ between two displays of the sheet. Until then the constructor keeps the label
    // hidden.
    m_ui->lblDemand->setVisible(ProgramYear == 2001);
}

bool frmCSDairyPumps2::CalcSavings(CALC_RESULTS& savings, QString& /*reason*/)
{
    // Starting from an empty record keeps the reductions of an earlier measure out of this one. No
    // case is refused here, so the reason stays unused and the result is always true.
    m_record = DairyPumpRecord();
    LoadDairyPumpMeasure(m_measure.measID, m_record);
    CalcDairyPumpSavings(m_record, savings);
    return true;
}

void frmCSDairyPumps2::ShowSavings()
{
    const CALC_RESULTS& s = Results();
    const QString kw = QStringLiteral("###,###,##0.0");
    const QString kwh = QStringLiteral("###,###,##0");
    m_ui->lblBaseKW->setText(Format(s.dBaselineKW, kw));
    m_ui->lblBaseKWh->setText(Format(s.dBaselineKWH, kwh));
    m_ui->lblPropKW->setText(Format(s.dProposedKW, kw));
    m_ui->lblPropKWh->setText(Format(s.dProposedKWH, kwh));
    // The demand reductions, the saving and the incentive as they are
    // stored, a loss with its minus sign.
    m_ui->lblSaveKWMilking->setText(Format(m_record.MilkingReductionkW, kw));
    m_ui->lblSaveKWWash->setText(Format(m_record.WashReductionkW, kw));
    m_ui->lblSaveKWh->setText(Format(SavedKWh(), kwh));
    m_ui->lblIncentive->setText(Format(IncentiveToStore(), QStringLiteral("$###,###,##0.00")));
    m_ui->lblHours->setText(Format(s.dBaselineHourMod, kShowWhole));
}

// Takes its figures from the labels, so the message repeats exactly what the sheet shows.
// ShowSavings must have filled them beforehand.
QString frmCSDairyPumps2::SavingsSummary() const
{
    return QStringLiteral("Your total estimated savings and incentive are:") + QStringLiteral("\n\t")
           + m_ui->lblSaveKWh->text() + QStringLiteral(" kWh/year") + QStringLiteral("\n\t")
           + m_ui->lblIncentive->text() + QStringLiteral("\n\n") + QStringLiteral("Press OK to continue.");
}

bool frmCSDairyPumps2::SaveSavings()
{
    // The measure's savings go first. If the base class reports failure, the pump record is not
    // written, so new reductions are not stored beside savings that were not saved.
    if (!EquipmentResultsSheet::SaveSavings())
        return false;
    SaveDairyPumpMeasure(m_measure.measID, m_record);
    return true;
}
