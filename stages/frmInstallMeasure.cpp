/*
 * Carries each measure's installation record from the database to the widgets and back.
 * AppendRecord builds a record from three tables, ShowRecord fills the widgets from it, the change
 * handlers put edits into the selected record, and SaveRecord writes it out. Filling the widgets
 * fires those same handlers, so the two for the check boxes compare with the record before they
 * mark the page changed. isLoadVerified stands apart and asks the database alone.
 */
#include "stages/frmInstallMeasure.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmInstallMeasure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The closing 0 makes a zero saving show as 0 instead of an empty label.
const QString kWholeNumber = QStringLiteral("###,###,##0");

} // namespace

frmInstallMeasure::frmInstallMeasure()
    : StageRecordPage(QStringLiteral("frmInstallMeasure"), QStringLiteral("frmInstallScope"),
                      QStringLiteral("Measure Summary Information")),
      m_ui(std::make_unique<Ui::frmInstallMeasure>())
{
    m_ui->setupUi(this);
    ConnectFrame(m_ui->cmbMeasures, m_ui->cmdMeasure);
    // Connected after setupUi, so the initial states set there do not reach the handlers.
    connect(m_ui->chkVerified, &QCheckBox::toggled, this, [this](bool on) { VerifiedChanged(on); });
    connect(m_ui->chkPeakVerified, &QCheckBox::toggled, this, [this](bool on) { PeakVerifiedChanged(on); });
    connect(m_ui->txtVerification, &QPlainTextEdit::textChanged, this, [this] { VerificationChanged(); });
}

frmInstallMeasure::~frmInstallMeasure() = default;

void frmInstallMeasure::FormLoad()
{
    StageMeasurePage::FormLoad();
    // The peak row belongs to programme year 2001.
    const bool peak = ProgramYear == 2001;
    for (QWidget* w : {static_cast<QWidget*>(m_ui->Label3), static_cast<QWidget*>(m_ui->lblPeakSavings),
                       static_cast<QWidget*>(m_ui->chkPeakVerified)})
        w->setVisible(peak);
}

bool frmInstallMeasure::isLoadVerified()
{
    ado::Recordset rs;
    // The LEFT JOIN keeps measures that have no installation row yet; an inner join would drop
    // them and let the load pass as verified.
    rs.Open(QStringLiteral("SELECT m.ID, m.Name, i.Verified FROM Measure m LEFT JOIN InstallMeasure i ON i.ID = m.ID "
                           "ORDER BY m.ID"),
            WorkingConnection);
    bool verified = true;
    // Stops at the first named measure whose Verified is not 1, since one is enough to decide the
    // answer.
    while (!rs.Eof() && verified) {
        if (!ListedMeasureName(rs[QStringLiteral("Name")].Value()).isEmpty())
            verified = SafeCLng(rs[QStringLiteral("Verified")].Value()) == 1;
        rs.MoveNext();
    }
    rs.Close();
    return verified;
}

// ---------------------------------------------------------------- records

void frmInstallMeasure::AppendRecord(ado::Recordset& measure)
{
    // The savings and the incentive are taken from the Measure row, not from an earlier
    // InstallMeasure row, so the page follows the measure's current figures and the next save
    // replaces the stored ones.
    Record r;
    r.ID = SafeCLng(measure[QStringLiteral("ID")].Value());
    r.CalcMethodID = SafeCLng(measure[QStringLiteral("CalcMethodID")].Value());
    r.SavedKW = SafeCDbl(measure[QStringLiteral("SavedKW")].Value());
    r.SavedKWh = SafeCDbl(measure[QStringLiteral("SavedKWh")].Value());
    r.SavedTherm = SafeCDbl(measure[QStringLiteral("SavedTherm")].Value());
    r.Incentive = SafeCDbl(measure[QStringLiteral("Incentive")].Value());
    r.UnitType = IsGasMeasure(static_cast<qint16>(r.ID));

    {
        ado::Recordset demand;
        demand.Open(QStringLiteral("SELECT PeakReduction FROM MeasureDemand WHERE ID = ?"), WorkingConnection,
                    ado::adOpenForwardOnly, ado::adLockReadOnly, {r.ID});
        // Loading can write: a measure without a demand row gets one with zeros, and the record
        // keeps its default PeakReduction of 0, which matches the new row.
        if (demand.Eof())
            WorkingConnection->Execute(
                QStringLiteral("INSERT INTO MeasureDemand (ID, PeakReduction, Incentive) VALUES (?, 0, 0)"), {r.ID});
        else
            r.PeakReduction = SafeCDbl(demand[QStringLiteral("PeakReduction")].Value());
        demand.Close();
    }
    {
        ado::Recordset row;
        row.Open(QStringLiteral("SELECT Verified, Verification, PeakVerified FROM InstallMeasure WHERE ID = ?"),
                 WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {r.ID});
        // Without a row the record keeps its defaults: not verified, with an empty description.
        if (!row.Eof()) {
            r.Verified = SafeCInt(row[QStringLiteral("Verified")].Value());
            r.Verification = SafeCStr(row[QStringLiteral("Verification")].Value());
            r.PeakVerified = SafeCInt(row[QStringLiteral("PeakVerified")].Value());
        }
        row.Close();
    }
    // The peak reduction is verified only in 2001.
    if (ProgramYear >= 2002)
        r.PeakVerified = 1;
    m_records << r;
}

void frmInstallMeasure::ShowRecord(int position)
{
    const Record& r = m_records.at(position);
    QString savings;
    if (r.UnitType == 1) {
        m_ui->lblSavingsType->setText(QStringLiteral("Measure Energy Savings (Therms)"));
        savings = Format(r.SavedTherm, kWholeNumber);
        // A gas measure has no peak verification on this page, so its box is cleared as well as
        // disabled and does not keep the tick of the measure shown before.
        m_ui->chkPeakVerified->setEnabled(false);
        m_ui->chkPeakVerified->setChecked(false);
    } else {
        m_ui->lblSavingsType->setText(QStringLiteral("Measure Energy Savings (kWh)"));
        savings = Format(r.SavedKWh, kWholeNumber);
        m_ui->chkPeakVerified->setEnabled(true);
        m_ui->chkPeakVerified->setChecked(m_records.at(position).PeakVerified != 0);
    }
    m_ui->lblPeakSavings->setText(Format(r.PeakReduction, kWholeNumber));
    // Runs after the unit type is known, because it also writes the displayed number back: 1234.4
    // kWh shows as 1,234, and the record then holds the whole number.
    SetSavingsText(savings);
    if (m_records.at(position).CalcMethodID == 1) {
        // A measure computed by reference tables counts as verified.
        m_ui->chkVerified->setEnabled(false);
        m_ui->chkVerified->setChecked(true);
        // Set directly as well, because setChecked(true) emits no toggled signal when the box is
        // still ticked from the measure shown before, and VerifiedChanged would then not run.
        m_records[position].Verified = 1;
    } else {
        m_ui->chkVerified->setEnabled(true);
        m_ui->chkVerified->setChecked(m_records.at(position).Verified != 0);
    }
    // setPlainText resets the cursor and the undo history and emits textChanged, so it is left out
    // when the box already holds this text.
    if (m_ui->txtVerification->toPlainText() != m_records.at(position).Verification)
        m_ui->txtVerification->setPlainText(m_records.at(position).Verification);
}

void frmInstallMeasure::SetSavingsText(const QString& text)
{
    m_ui->lblSavings->setText(text);
    // The measure is saved with the whole number shown, whichever measure
    // was shown before it.
    if (Record* r = Selected()) {
        // Only the figure on display is replaced: therms for a gas measure, kWh otherwise. The
        // other one stays as AppendRecord read it.
        if (r->UnitType == 1)
            r->SavedTherm = SafeCDbl(text);
        else
            r->SavedKWh = SafeCDbl(text);
    }
}

void frmInstallMeasure::SaveRecord(int position)
{
    const Record& r = m_records.at(position);
    // PeakReduction and CalcMethodID are not written, as they are read from MeasureDemand and
    // Measure and are not changed by the user here.
    WriteStageRow(QStringLiteral("InstallMeasure"), r.ID,
                  {{QStringLiteral("Incentive"), r.Incentive},
                   {QStringLiteral("Verified"), r.Verified},
                   {QStringLiteral("Verification"), r.Verification},
                   {QStringLiteral("SavedKW"), r.SavedKW},
                   {QStringLiteral("SavedKWh"), r.SavedKWh},
                   {QStringLiteral("SavedTherm"), r.SavedTherm},
                   {QStringLiteral("UnitType"), r.UnitType},
                   {QStringLiteral("PeakVerified"), r.PeakVerified}});
}

// ---------------------------------------------------------------- edits

void frmInstallMeasure::VerifiedChanged(bool checked)
{
    Record* r = Selected();
    const qint16 state = checked ? 1 : 0;
    // ShowRecord ticking the box to match the record arrives here too; the comparison keeps merely
    // showing a measure from counting as an edit. Without a selected measure there is nothing to
    // write to.
    if (!r || r->Verified == state)
        return;
    r->Verified = state;
    DataChanged = true;
}

void frmInstallMeasure::PeakVerifiedChanged(bool checked)
{
    Record* r = Selected();
    const qint16 state = checked ? 1 : 0;
    // The same guard as in VerifiedChanged, against the peak flag.
    if (!r || r->PeakVerified == state)
        return;
    r->PeakVerified = state;
    DataChanged = true;
}

void frmInstallMeasure::VerificationChanged()
{
    Record* r = Selected();
    // A null target stands for no selected measure; the text of the box is passed on in either
    // case.
    TakeEditedText(r ? &r->Verification : nullptr, m_ui->txtVerification->toPlainText());
}

void frmInstallMeasure::AfterShownLoad()
{
    // Measures without a name cannot be listed here; the user is told once
    // which ones, as they are left out of the load verification.
    if (m_unnamedReported || HubIsSubmitting())
        return;
    const QList<qint16> unnamed = UnnamedMeasureIDs();
    if (unnamed.isEmpty())
        return;
    // Set only once there is something to report. A call that finds no unnamed measure, or comes
    // while the hub is submitting, leaves it false, so a later one can still tell the user.
    m_unnamedReported = true;
    QStringList lines;
    for (qint16 id : unnamed)
        lines << QStringLiteral("Measure ID ") + QString::number(id);
    MsgBox(QStringLiteral("The following measures have no name. They are not listed on this page and are left out "
                          "of the load verification until they are given a name:\n")
               + lines.join(QLatin1Char('\n')),
           vbInformation | vbOKOnly, kAppTitle);
}
