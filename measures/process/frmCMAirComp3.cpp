/*
 * Calculates the savings of an air compressor measure twice and shows both results. CalcSavings
 * loads the stored record, works out a baseline and a proposed worksheet column and hands them to
 * ShowWorksheet. It then replaces the worksheet's baseline with the compressor library's.
 * ShowSavings and IncentiveToStore work from that second result through ShownSavings, so the
 * sheet's two sets of figures can differ. A measure without a compressed-air row, or without a
 * library baseline, ends the calculation with a reason.
 */
#include "measures/process/frmCMAirComp3.h"

#include "ui_frmCMAirComp3.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/motors/modMotorDetails.h"
#include "shell/FormStack.h"
#include "shell/Utils.h"

namespace {

// Widens a single before it enters the sheet's double arithmetic. The value does not change, so a
// single's rounding stays visible: 0.1 stored as a single becomes about 0.1000000015.
double D(float value)
{
    return static_cast<double>(value);
}

// Only the presence of a row counts here, not its contents. CalcSavings asks this first, so that a
// measure without compressed-air data is reported and no worksheet is calculated from a default
// record.
bool MeasureHasAirCompRow(qint16 measureID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID FROM AirCompressorMeasure WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(measureID))});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

} // namespace

frmCMAirComp3::frmCMAirComp3()
    : EquipmentResultsSheet(QStringLiteral("frmCMAirComp3"), QStringLiteral("Air Compressor"),
                            QStringLiteral("Sheet 3 of ")),
      m_ui(std::make_unique<Ui::frmCMAirComp3>())
{
    m_ui->setupUi(this);
    SetUpSheet(8640, 9300);
    m_ui->lblLibraryNote->hide();
}

frmCMAirComp3::~frmCMAirComp3() = default;

bool frmCMAirComp3::CalcSavings(CALC_RESULTS& savings, QString& reason)
{
    // A note left by an earlier calculation must go before the first return, or it would stand
    // beside figures it does not belong to.
    m_ui->lblLibraryNote->hide();
    if (!MeasureHasAirCompRow(m_measure.measID)) {
        reason = QStringLiteral("the measure has no compressed-air data.");
        return false;
    }
    // The record is reset before loading, so that no field of a previously calculated measure can
    // remain in it.
    m_record = AirCompRecord();
    LoadAirCompMeasure(m_measure.measID, m_record);

    // The standard efficiency for this motor's size, enclosure and speed goes into the baseline
    // column. The proposed column is calculated from the record alone.
    const float epact = GetEPACTEfficiency(m_record.MotorHP, m_record.MotorEncl, m_record.MotorRPM);
    CalcBaselineAirWorksheet(m_record, epact, m_base);
    CalcProposedAirWorksheet(m_record, m_prop);
    const double units = static_cast<double>(m_record.NumUnits);
    const double hours = D(SumMonthlyHours(m_record.MonthlyHours));
    savings.dBaselineHourFL = 0;
    savings.dBaselineHourMod = hours;
    // The worksheet columns describe one unit, so demand and energy are multiplied by the number
    // of units: 3 units averaging 20 kW give 60 kW.
    savings.dBaselineKW = units * D(m_base.MotorAvgKW);
    savings.dBaselineKWH = units * D(m_base.UnitAnnualKWh);
    savings.dBaselineTherms = 0;
    savings.dProposedHourFL = 0;
    savings.dProposedHourMod = hours;
    savings.dProposedKW = units * D(m_prop.MotorAvgKW);
    savings.dProposedKWH = units * D(m_prop.UnitAnnualKWh);
    savings.dProposedTherms = 0;
    // The worksheet must be shown at this point, while savings still holds the worksheet's own
    // baseline; further down it is overwritten. Showing it before the library check also leaves
    // the columns visible when no library baseline is found. In that case savings is already
    // partly filled, so its contents count only when the method returns true.
    ShowWorksheet(savings, epact);

    const AirLibraryBaseline library = CalcLibraryBaseline(m_record, GetCompressorLibRows(m_record));
    // The measure is incomplete while it has no baseline: the project's
    // completeness check lists it until the operating pressure is mended.
    UpdateMissingData(FormName(), m_measure.measID, 5, !library.Found);
    if (!library.Found) {
        reason = QStringLiteral("the compressor library has no rows for this compressor type, control method and "
                                "motor size that bracket the operating pressure of ")
                 + SingleText(m_record.OpPressure) + QStringLiteral(" psig, so the baseline is unknown.");
        m_ui->lblLibraryNote->setText(QStringLiteral("No baseline: ") + reason);
        m_ui->lblLibraryNote->show();
        return false;
    }
    // Only the baseline demand and energy change source. The hours and the proposed figures remain
    // those of the worksheet.
    savings.dBaselineKW = library.KW;
    savings.dBaselineKWH = library.KWh;
    return true;
}

// Fills the two worksheet columns and their estimated savings. Efficiencies are kept as
// percentages and divided by 100 for the percent pattern, so 93.6 is passed on as 0.936. Each
// saving is held at zero when the proposed figure is not below the baseline: 40 kW against 45 kW
// shows 0, not -5.
void frmCMAirComp3::ShowWorksheet(const CALC_RESULTS& worksheet, float epactEfficiency)
{
    const QString one = QStringLiteral("##0.0");
    m_ui->lblBase1->setText(Format(D(m_base.FullLoadBhp100), one));
    m_ui->lblProp1->setText(Format(D(m_prop.FullLoadBhp100), one));
    m_ui->lblBase8->setText(QStringLiteral("100"));
    m_ui->lblProp8->setText(Format(D(m_record.CompPressure), QStringLiteral("0")));
    m_ui->lblBase2->setText(Format(D(m_base.CorrectedBhp100), one));
    m_ui->lblProp2->setText(Format(D(m_prop.CorrectedBhp100), one));
    m_ui->lblOperPress->setText(Format(D(m_record.OpPressure), QStringLiteral("0")));
    m_ui->lblOperPress2->setText(Format(D(m_record.OpPressure), QStringLiteral("0")));
    m_ui->lblBase3->setText(Format(D(m_base.ThreeQuarterBhp100), one));
    m_ui->lblProp3->setText(Format(D(m_prop.ThreeQuarterBhp100), one));
    m_ui->lblBase4->setText(Format(D(m_base.ThreeQuarterFlow), one));
    m_ui->lblProp4->setText(Format(D(m_prop.ThreeQuarterFlow), one));
    m_ui->lblBase5->setText(Format(D(m_base.MotorAvgKW), one));
    m_ui->lblProp5->setText(Format(D(m_prop.MotorAvgKW), one));
    m_ui->lblEPACTEffcy->setText(Format(D(epactEfficiency) / 100.0, QStringLiteral("##0.0%")));
    m_ui->lblMotorEffcy->setText(Format(D(m_record.MotorNomEff) / 100.0, QStringLiteral("##0.0%")));
    m_ui->lblBase6->setText(Format(D(m_base.UnitAnnualKWh), QStringLiteral("###,##0.0")));
    m_ui->lblProp6->setText(Format(D(m_prop.UnitAnnualKWh), QStringLiteral("###,##0.0")));
    m_ui->lblBase7->setText(Format(worksheet.dBaselineKWH, QStringLiteral("#,##0.0")));
    m_ui->lblProp7->setText(Format(worksheet.dProposedKWH, QStringLiteral("#,##0.0")));
    m_ui->lblUnits->setText(QString::number(m_record.NumUnits));
    m_ui->lblUnits2->setText(QString::number(m_record.NumUnits));

    // The estimated savings: the average kW of one unit, the energy of all.
    const double avgKW = m_base.MotorAvgKW > m_prop.MotorAvgKW ? D(m_base.MotorAvgKW) - D(m_prop.MotorAvgKW) : 0.0;
    const double energy =
        worksheet.dBaselineKWH > worksheet.dProposedKWH ? worksheet.dBaselineKWH - worksheet.dProposedKWH : 0.0;
    m_ui->lblAvgkW->setText(Format(avgKW, QStringLiteral("#,##0.0")));
    m_ui->lblAnnEnergy->setText(Format(energy, QStringLiteral("#,##0.0")));
    m_ui->lblTotIncentive->setText(Format(energy * Rate(), QStringLiteral("$#,##0.0")));
}

// Both the display and the stored incentive come through here, which keeps them equal. A change to
// the calculation belongs in this method, not in one of its callers.
AirCompSavings frmCMAirComp3::ShownSavings() const
{
    const CALC_RESULTS& s = Results();
    return CalcAirCompSavingsFigures(s.dBaselineKW, s.dBaselineKWH, s.dProposedKW, s.dProposedKWH, Rate());
}

void frmCMAirComp3::ShowSavings()
{
    const CALC_RESULTS& s = Results();
    m_ui->lblBaseKW->setText(Format(s.dBaselineKW, kShowOneDecimal));
    m_ui->lblBaseKWh->setText(Format(s.dBaselineKWH, kShowWhole));
    m_ui->lblPropKW->setText(Format(s.dProposedKW, kShowOneDecimal));
    m_ui->lblPropKWh->setText(Format(s.dProposedKWH, kShowWhole));
    // The savings as stored; the incentive of the kWh saving as shown.
    const AirCompSavings shown = ShownSavings();
    m_ui->lblSaveKW->setText(Format(shown.SaveKW, kShowOneDecimal));
    m_ui->lblSaveKWh->setText(Format(shown.SaveKWh, kShowWhole));
    m_ui->lblHours->setText(Format(s.dProposedHourMod, kShowWhole));
    m_ui->lblIncentive->setText(Format(shown.Incentive, kShowDollars));
}

double frmCMAirComp3::IncentiveToStore() const
{
    return ShownSavings().Incentive;
}

void frmCMAirComp3::OnSave()
{
    // The figures shown stay; the record is read again.
    EquipmentResultsSheet::OnSave();
    // Reading into a fresh record and then assigning it replaces every field of the old one.
    // Record() then returns what was loaded after the save, while the labels are left untouched.
    AirCompRecord record;
    LoadAirCompMeasure(m_measure.measID, record);
    m_record = record;
}
