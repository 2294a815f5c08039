// The comparison of a measure with the reference tables, and its conversion.
#include "measures/calculator/frmCalcSavingsComparison.h"

#include "measures/lighting/LightingSummaryGrid.h"
#include "project/frmMeasureData1.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include "ui_frmCalcSavingsComparison.h"

#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The description of a reference cooling entry; empty without a row.
bool ReferenceDescription(qint16 id, QString& description)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Description FROM HVACDescriptionCS WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {static_cast<int>(id)});
    // Kept before the recordset is closed. Without a row the caller's description is left
    // untouched and false is returned.
    const bool found = !rs.Eof();
    if (found)
        description = SafeCStr(rs[0].Value());
    rs.Close();
    return found;
}

} // namespace

frmCalcSavingsComparison::frmCalcSavingsComparison()
    : CalcSummarySheet(QStringLiteral("frmCalcSavingsComparison"),
                       {QStringLiteral("#,##0.0"), QStringLiteral("#,##0"), false}),
      m_ui(std::make_unique<Ui::frmCalcSavingsComparison>())
{
    // The form's widgets must exist before SetUpSheet and the connection below use them.
    m_ui->setupUi(this);
    SetUpSheet({700, 1100, 1000, 900, 1200, 1000, 900, 1200, 1300, 1250});
    // Enter takes OK, so the conversion, which cannot be undone, needs a deliberate click.
    SetDefaultButton(m_cmdOK);
    connect(m_ui->cmdConvert, &QPushButton::clicked, this, [this] { OnConvert(); });
}

frmCalcSavingsComparison::~frmCalcSavingsComparison() = default;

void frmCalcSavingsComparison::FormLoad()
{
    // The caption takes its name from the same call as the messages, so both name the method
    // alike.
    m_ui->cmdConvert->setText(QStringLiteral("Convert to ") + GetCalcMethodName(1));
    Page::FormLoad();
}

void frmCalcSavingsComparison::FormActivate()
{
    Page::FormActivate();
    // Conversion is open below submittal level 3: enabled at 2, disabled at 3. It is tested again
    // at each activation, as the level is a global value.
    m_ui->cmdConvert->setEnabled(SubmittalLevel < 3);
}

// ---------------------------------------------------------------- display

void frmCalcSavingsComparison::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    Display(iProjID, iSponID, iSiteID, iMeasID);
}

// Returns true when the comparison is shown and the page still exists. It returns false when
// nothing could be built, or when the guided entry closed the page.
bool frmCalcSavingsComparison::Display(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_measure = MeasureContext{iProjID, iSponID, iSiteID, iMeasID};
    // Clears what an earlier conversion on this page left behind: the flag that lets savings be
    // stored and the disabled Cancel button.
    m_converted = false;
    m_cmdCancel->setEnabled(true);
    m_ui->cmdConvert->setEnabled(SubmittalLevel < 3);

    bool built = false;
    // Reading the type, the rate and the measure can all fail in the database; one handler covers
    // them, so a half-filled comparison is never shown.
    try {
        m_record = CalcRecord();
        m_record.MeasureTypeID = GetMeasureTypeID(iMeasID);
        m_prefix = CalcCodePrefix(m_record.MeasureTypeID);
        SetFormHeader(this,
                      m_record.MeasureTypeID == 1
                          ? GetCalcMethodName(1) + QStringLiteral(" Comparison - Lighting Retrofit")
                          : CalcTableTitle(m_record.MeasureTypeID),
                      QString());
        m_rate = GetMeasureIncentiveRate(iMeasID);
        built = BuildComparison();
    } catch (const ado::DbError& e) {
        MsgBox(QStringLiteral("The measure could not be compared with ") + GetCalcMethodName(1)
                   + QStringLiteral(":\r\n") + e.Message(),
               vbCritical | vbOKOnly, kAppTitle);
        built = false;
    }
    if (!built) {
        // Unloading may destroy the page, so no member is used after it.
        UnloadForm(this);
        return false;
    }
    ShowForm(this);
    repaint();
    if (EntryMethod == 1) {
        // Stepping through the form can close and delete this page. The QPointer then becomes
        // null, and the method returns without touching a member.
        const QPointer<frmCalcSavingsComparison> self(this);
        StepThroughForm(this);
        if (!self)
            return false;
    }
    return true;
}

// Builds a calculator record from the measure and shows it line by line. This page stores the
// record only in OnConvert; until then it serves the comparison.
bool frmCalcSavingsComparison::BuildComparison()
{
    const QString method = GetCalcMethodName(1);
    // The lighting measure's building type is asked in front of its results page.
    QWidget* owner = FindLoadedForm(QStringLiteral("frmLighting3"));
    // The question needs a parent window; this page is not yet shown at this point, so it serves
    // only when frmLighting3 is not loaded.
    const qint32 result = BuildCalcRecordFromMeasure(m_measure.measID, m_record, owner ? owner : this);
    if (result == kConversionNoEquipment) {
        MsgBox(QStringLiteral("The equipment you selected in unavailable for ") + method, vbOKOnly, kAppTitle);
        return false;
    }
    if (result == kConversionNoBuilding) {
        MsgBox(QStringLiteral("There was an error trying to convert this measure to ") + method, vbOKOnly, kAppTitle);
        return false;
    }
    // The user cancelled, so the page closes without a message.
    if (result == kConversionCancelled)
        return false;

    ClearSummaryRows(m_ui->gridSummary);
    ShowHeadings();
    // Letter and unit COP have to be set before the rows are written, because CodeText uses both.
    m_letter = m_record.MeasureTypeID == 1 ? QString() : GetBuildingLetterCode(m_record.BuildingType);
    m_unitCOP = UnitCOP();

    // Every line with equipment on either side has its row: the Total row
    // adds the rows as shown.
    StartTotals();
    for (int n = 1; n <= kCalcLineItems; ++n) {
        const CalcLineItem& item = m_record.LineItems[n];
        if (item.EquipCode[kCalcExisting] != 0 || item.EquipCode[kCalcProposed] != 0)
            ShowLineItemRow(n, item.EquipCode[kCalcExisting] != 0 ? CodeText(n, kCalcExisting) : QString(),
                            item.EquipCode[kCalcProposed] != 0 ? CodeText(n, kCalcProposed) : QString());
    }
    // Kept in m_savings so that a later conversion stores the same figures the page shows.
    m_savings = TotalCalcRecord(m_record);
    ShowTotals();
    return true;
}

// Reads the efficiency of the measure's own unit and converts it by its efficiency type. The
// result is 0 when the measure has no unit chosen, since HVACDetail must be 1 or more to match.
double frmCalcSavingsComparison::UnitCOP() const
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT hv.Efficiency, hv.EffType FROM HVACMeasure hm, HVACDetail hv"
                           " WHERE hm.ID = ? AND hm.HVACDetail >= 1 AND hv.ID = hm.HVACDetail"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {static_cast<int>(m_measure.measID)});
    double cop = 0;
    if (!rs.Eof())
        cop = EfficiencyToCOP(SafeCDbl(rs[0].Value()), SafeCInt(rs[1].Value()));
    rs.Close();
    return cop;
}

// Gives the code shown for one side of a line. If the measure's own unit is more efficient than
// the reference entry, the next higher code is shown; the record itself keeps its code.
QString frmCalcSavingsComparison::CodeText(int lineItem, int side) const
{
    const CalcLineItem& item = m_record.LineItems[lineItem];
    const qint32 type = m_record.MeasureTypeID;
    if (type == 1)
        return GetEquipmentCode(item.EquipCode[side], 1);
    // A reference entry whose description states no efficiency after "="
    // is never taken as outdone by the unit.
    double referenceCOP = 0;
    QString description;
    // The existing side's description decides for both sides, so the two codes of a line shift
    // together or not at all.
    const bool comparable = !ReferenceDescription(item.EquipCode[kCalcExisting], description)
                            || ParseReferenceCOP(description, referenceCOP);
    // With a unit COP of 3.2 against a reference of 3.0, code 7 is shown as 8; against 3.4 it
    // stays 7.
    const bool shift = comparable && m_unitCOP > referenceCOP;
    const qint16 code = shift ? static_cast<qint16>(item.EquipCode[side] + 1) : item.EquipCode[side];
    return m_prefix + m_letter + GetEquipmentCode(code, type);
}

void frmCalcSavingsComparison::SaveSheetSavings()
{
    // Until the measure is converted its savings are those of its own method.
    if (!m_converted)
        return;
    SaveMeasureSavings(m_measure.measID, m_savings, Incentive());
}

// ---------------------------------------------------------------- buttons

void frmCalcSavingsComparison::OnConvert()
{
    const QString method = GetCalcMethodName(1);
    if (MsgBox(QStringLiteral("Are you sure you want to convert this measure to use ") + method
                   + QStringLiteral("? You cannot undo this change."),
               vbQuestion | vbYesNo, kAppTitle)
        != vbYes)
        return;
    // Record, savings and method number belong together: a measure marked with the new method but
    // lacking its record would be inconsistent, so they are saved in one transaction.
    const bool saved = SaveInOneTransaction(QStringLiteral("The converted measure"), [this] {
        SaveCalcMeasure(m_measure.measID, m_record);
        // Must come before SaveSheetSavings, which stores nothing while the flag is false.
        m_converted = true;
        SaveSheetSavings();
        SetMeasureCalcMethodID(m_measure.measID, 1);
    });
    if (!saved) {
        // The save failed, so the measure still has its own method and later calls must not store
        // these savings.
        m_converted = false;
        return;
    }
    // The measure page shows the measure's new method.
    if (auto* measurePage = qobject_cast<frmMeasureData1*>(FindLoadedForm(QStringLiteral("frmMeasureData1"))))
        measurePage->SelectCalcMethod(1);
    // The conversion is stored and cannot be taken back, so neither a second one nor Cancel is
    // offered.
    m_ui->cmdConvert->setEnabled(false);
    m_cmdCancel->setEnabled(false);
}

void frmCalcSavingsComparison::ProceedAfterOK()
{
    ShowPeakWorksheet();
}
