#include "stages/frmYear1Measure.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/KeyFilters.h"
#include "shell/Utils.h"

#include "ui_frmYear1Measure.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

const QString kWholeNumber = QStringLiteral("###,###,##0");
const QString kMoney = QStringLiteral("$###,###,##0.00");

} // namespace

frmYear1Measure::frmYear1Measure()
    : StageRecordPage(QStringLiteral("frmYear1Measure"), QStringLiteral("frmYear1Scope"),
                      QStringLiteral("Measure Summary Information")),
      m_ui(std::make_unique<Ui::frmYear1Measure>())
{
    m_ui->setupUi(this);
    ConnectFrame(m_ui->cmbMeasures, m_ui->cmdMeasures);
    // Only a number can be typed: digits, separators, a point and a sign;
    // the box is left only once they make a well-formed number.
    m_ui->txtMeasActKWh->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[+-]?[0-9,]*[.]?[0-9]*")), m_ui->txtMeasActKWh));
    DeclareNumberBox(m_ui->txtMeasActKWh);
    connect(m_ui->txtMeasActKWh, &QLineEdit::textChanged, this, [this] { ActualSavingsChanged(); });
    // An edited saving shows as the other figures do once the box is left.
    connect(m_ui->txtMeasActKWh, &QLineEdit::editingFinished, this, [this] { ShowActualSavings(); });
    connect(m_ui->txtVerification, &QPlainTextEdit::textChanged, this, [this] { VerificationChanged(); });
}

frmYear1Measure::~frmYear1Measure() = default;

// ---------------------------------------------------------------- calculations

double frmYear1Measure::CalcActualIncentive(const Record& r)
{
    if (r.UnitType == 1)
        return r.EstimatedIncentive;
    if (r.ActualKWh == 0 || r.ProposedKWh == 0)
        return 0;
    if (r.EstimatedSavedKWh > 0)
        return r.EstimatedIncentive * r.ActualSavedKWh / r.EstimatedSavedKWh;
    return r.EstimatedIncentive;
}

double frmYear1Measure::GetTotalActualIncentive() const
{
    double total = 0;
    for (const Record& r : m_records)
        total += CalcActualIncentive(r);
    return total;
}

bool frmYear1Measure::IsOverIncentiveCap(qint16 projectID) const
{
    double application = 0;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT AppIncentive FROM Project WHERE ID = ?"), WorkingConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {projectID});
    if (!rs.Eof())
        application = SafeCDbl(rs[QStringLiteral("AppIncentive")].Value());
    rs.Close();
    return GetTotalActualIncentive() + 1 > 1.1 * application;
}

// ---------------------------------------------------------------- records

void frmYear1Measure::BeginLoad()
{
    m_changedBeforeLoad = DataChanged;
    m_estimatesTaken = false;
}

void frmYear1Measure::AppendRecord(ado::Recordset& measure)
{
    Record r;
    r.ID = SafeCLng(measure[QStringLiteral("ID")].Value());
    r.CalcMethodID = SafeCLng(measure[QStringLiteral("CalcMethodID")].Value());
    r.ApproachID = SafeCLng(measure[QStringLiteral("ApproachID")].Value());
    r.SavedKW = SafeCDbl(measure[QStringLiteral("SavedKW")].Value());
    r.EstimatedSavedKWh = SafeCDbl(measure[QStringLiteral("SavedKWh")].Value());
    r.SavedTherm = SafeCDbl(measure[QStringLiteral("SavedTherm")].Value());
    r.EstimatedIncentive = SafeCDbl(measure[QStringLiteral("Incentive")].Value());
    r.BaselineKWh = SafeCDbl(measure[QStringLiteral("BaselineKWh")].Value());
    r.ProposedKWh = SafeCDbl(measure[QStringLiteral("ProposedKWh")].Value());
    r.UnitType = IsGasMeasure(static_cast<qint16>(r.ID));

    bool estimates = true;
    ado::Recordset row;
    row.Open(QStringLiteral("SELECT ActualKWh, SavedKWh, Incentive, Verification FROM Year1Measure WHERE ID = ?"),
             WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {r.ID});
    if (!row.Eof()) {
        // What the user described is kept for every measure; a measure
        // computed by reference tables always starts from its estimated figures.
        r.Verification = SafeCStr(row[QStringLiteral("Verification")].Value());
        if (r.CalcMethodID != 1) {
            estimates = false;
            r.ActualKWh = SafeCDbl(row[QStringLiteral("ActualKWh")].Value());
            r.ActualSavedKWh = SafeCDbl(row[QStringLiteral("SavedKWh")].Value());
            r.ActualIncentive = SafeCDbl(row[QStringLiteral("Incentive")].Value());
        }
    }
    row.Close();
    if (estimates) {
        r.ActualKWh = r.ProposedKWh;
        r.ActualSavedKWh = r.EstimatedSavedKWh;
        r.ActualIncentive = r.EstimatedIncentive;
        m_estimatesTaken = true;
    }
    m_records << r;
}

void frmYear1Measure::EndLoad()
{
    DataChanged = m_estimatesTaken || m_changedBeforeLoad;
}

void frmYear1Measure::ShowRecord(int position)
{
    m_ui->lblMeasEstKWh->setText(Format(m_records.at(position).EstimatedSavedKWh, kWholeNumber));
    m_ui->lblMeasEstSav->setText(Format(m_records.at(position).EstimatedIncentive, kMoney));

    // The box shows the actual savings as a whole number; the measure is
    // recomputed from the number shown, whichever measure was shown before.
    const QString shown = Format(m_records.at(position).ActualSavedKWh, kWholeNumber);
    if (m_ui->txtMeasActKWh->text() != shown)
        m_ui->txtMeasActKWh->setText(shown);
    else
        ActualSavingsChanged();

    const Record& r = m_records.at(position);
    if (r.ApproachID == 1) {
        m_ui->txtMeasActKWh->setEnabled(false);
        m_ui->lblCap->setText(QStringLiteral("Savings verification is not necessary for calculated savings measures."));
    } else {
        // A reference-tables measure starts from its estimates on every
        // load, so an entry for it could not last: the box stays closed.
        m_ui->txtMeasActKWh->setEnabled(r.CalcMethodID != 1);
        m_ui->lblCap->setText(
            QStringLiteral("Revised project incentive will be limited to 110% of approved application incentive."));
    }
    SetActualIncentiveText(Format(CalcActualIncentive(r), kMoney));
    if (m_ui->txtVerification->toPlainText() != r.Verification)
        m_ui->txtVerification->setPlainText(r.Verification);
    ShowCapLabel(r);
}

void frmYear1Measure::ShowCapLabel(const Record& r)
{
    m_ui->lblCap->setVisible(IsOverIncentiveCap(GetMeasureProjectID(static_cast<qint16>(r.ID))));
}

void frmYear1Measure::SetActualIncentiveText(const QString& text)
{
    m_ui->lblMeasActSav->setText(text);
    // The measure is saved with its actual incentive as shown, to the cent.
    if (Record* r = Selected())
        r->ActualIncentive = SafeCDbl(text);
}

void frmYear1Measure::SaveRecord(int position)
{
    const Record& r = m_records.at(position);
    WriteStageRow(QStringLiteral("Year1Measure"), r.ID,
                  {{QStringLiteral("ActualKWh"), r.ActualKWh},
                   {QStringLiteral("Verification"), r.Verification},
                   {QStringLiteral("SavedKW"), r.SavedKW},
                   {QStringLiteral("SavedKWh"), r.ActualSavedKWh},
                   {QStringLiteral("SavedTherm"), r.SavedTherm},
                   {QStringLiteral("Incentive"), r.ActualIncentive},
                   {QStringLiteral("UnitType"), r.UnitType}});
}

// ---------------------------------------------------------------- edits

void frmYear1Measure::ActualSavingsChanged()
{
    Record* r = Selected();
    if (!r)
        return;
    // A text that is not yet a well-formed number ("3500036,792") changes
    // nothing: it is read as no other number, and the box cannot be left so.
    // The incentive shows nothing while the box holds it: no figure is
    // shown that was computed from some other text.
    double v = 0;
    if (!EnteredNumber(m_ui->txtMeasActKWh->text(), v)) {
        m_ui->lblMeasActSav->clear();
        return;
    }
    if (v == r->ActualSavedKWh) {
        m_ui->lblMeasActSav->setText(Format(r->ActualIncentive, kMoney));
        return;
    }
    r->ActualSavedKWh = v;
    // The estimate shown rounded, left or typed unchanged, keeps its exact value.
    if (std::nearbyint(r->EstimatedSavedKWh) == std::nearbyint(r->ActualSavedKWh))
        r->ActualSavedKWh = r->EstimatedSavedKWh;
    r->ActualKWh = r->BaselineKWh - r->ActualSavedKWh;
    r->ActualIncentive = CalcActualIncentive(*r);
    SetActualIncentiveText(Format(r->ActualIncentive, kMoney));
    ShowCapLabel(*r);
    DataChanged = true;
}

void frmYear1Measure::ShowActualSavings()
{
    // Only a whole number typed is shown grouped: a text that is no number
    // stays for its message, and a fraction stays as typed, never rounded.
    double v = 0;
    if (!Selected() || !EnteredNumber(m_ui->txtMeasActKWh->text(), v) || v != std::nearbyint(v))
        return;
    const QString shown = Format(v, kWholeNumber);
    if (m_ui->txtMeasActKWh->text() != shown)
        m_ui->txtMeasActKWh->setText(shown);
}

void frmYear1Measure::VerificationChanged()
{
    Record* r = Selected();
    TakeEditedText(r ? &r->Verification : nullptr, m_ui->txtVerification->toPlainText());
}
