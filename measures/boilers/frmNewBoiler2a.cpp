/*
 * Edits the efficiencies, load and hours of a boiler row, with a note tied to the existing
 * efficiency. ReloadSheet reads the row twice: first the proposed boiler's input and output type,
 * from which the standard and the efficiency type follow, then the values to show. Each change of
 * the existing efficiency tests the note against m_standard, so that must be set before the boxes
 * are filled.
 */
#include "measures/boilers/frmNewBoiler2a.h"

#include "ui_frmNewBoiler2a.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/BoilerFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

frmNewBoiler2a::frmNewBoiler2a()
    : BoilerSheet(QStringLiteral("frmNewBoiler2a"), SheetKind::Later, 2), m_ui(std::make_unique<Ui::frmNewBoiler2a>())
{
    m_ui->setupUi(this);
    BuildSheetFrame(false, false, m_ui->txtEfficiency);

    WatchDecimal(m_ui->txtEfficiency);
    WatchDecimal(m_ui->txtPrEfficiency);
    // While typing, the limit is what a 16-bit integer holds, as SaveSheet converts both values
    // with SafeCInt. The real maxima, 100 and 8760, are checked on leaving the box.
    WatchWhole(m_ui->txtAnnualLoad, 32767);
    WatchWhole(m_ui->txtAnnualHours, 32767);
    connect(m_ui->txtEfficiency, &QLineEdit::textChanged, this, [this] {
        DataChanged = true;
        ShowTitle24Note();
    });
    for (QLineEdit* box : {m_ui->txtPrEfficiency, m_ui->txtAnnualLoad, m_ui->txtAnnualHours})
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    CheckOnLeaving(m_ui->txtEfficiency, [this] {
        CheckEfficiencyPercent(m_ui->txtEfficiency, QStringLiteral("existing boiler efficiency"));
    });
    CheckOnLeaving(m_ui->txtPrEfficiency, [this] {
        CheckEfficiencyPercent(m_ui->txtPrEfficiency, QStringLiteral("proposed boiler efficiency"));
    });
    CheckOnLeaving(m_ui->txtAnnualLoad, [this] {
        CheckAtMost(m_ui->txtAnnualLoad, 100,
                    QStringLiteral("Invalid input! Average annual Load cannot exceed 100 percent!"));
    });
    // 8760 is 24 hours times 365 days.
    CheckOnLeaving(m_ui->txtAnnualHours, [this] {
        CheckAtMost(m_ui->txtAnnualHours, 8760,
                    QStringLiteral("Invalid input! Annual Operating Hours cannot exceed 8760 hours per year!"));
    });
}

frmNewBoiler2a::~frmNewBoiler2a() = default;

void frmNewBoiler2a::ShowTitle24Note()
{
    m_ui->lblCalifEff->setVisible(Title24NoteVisible(m_ui->txtEfficiency->text(), m_standard));
}

void frmNewBoiler2a::ReloadSheet()
{
    ShowSiteAndMeasure(m_ui->lblSiteName, m_ui->lblMeasureName);
    // This measure's standard first, so that the note follows it from the start.
    ReadBoilerDetail([this](ado::Recordset& rs) {
        m_inputP = SafeCDbl(rs.Value(QStringLiteral("InputBtuP")));
        m_outputTypeP = SafeCInt(rs.Value(QStringLiteral("BoilerOutTypeP")));
    });
    // The proposed boiler's type and input pick the standard, although the note tests the existing
    // efficiency against it.
    m_standard = GetBoilerStdEfficiency(m_outputTypeP, m_inputP);
    m_ui->lblEffType->setText(GetBoilerEffTypeName(m_outputTypeP, m_inputP));
    m_ui->lblCalifEff->setText(Title24NoteCaption(m_standard));
    ReadBoilerDetail([this](ado::Recordset& rs) {
        m_ui->txtEfficiency->setText(NonZeroText(rs.Value(QStringLiteral("BoilerEfficiencyE"))));
        m_ui->txtPrEfficiency->setText(NonZeroText(rs.Value(QStringLiteral("BoilerEfficiencyP"))));
        m_ui->txtAnnualLoad->setText(NonZeroText(rs.Value(QStringLiteral("AverageAnnualLoad"))).trimmed());
        m_ui->txtAnnualHours->setText(NonZeroText(rs.Value(QStringLiteral("AnnualOperatingHours"))).trimmed());
    });
    // Needed although the edit handler does the same: if the box already held this text,
    // textChanged is not emitted and the note would still follow the former standard.
    ShowTitle24Note();
}

bool frmNewBoiler2a::SaveSheet()
{
    return SaveBoilerDetail([this](ado::Recordset& rs) {
        rs["BoilerEfficiencyE"].SetValue(SafeCDbl(m_ui->txtEfficiency->text()));
        rs["BoilerEfficiencyP"].SetValue(SafeCDbl(m_ui->txtPrEfficiency->text()));
        rs["AverageAnnualLoad"].SetValue(static_cast<int>(SafeCInt(m_ui->txtAnnualLoad->text())));
        rs["AnnualOperatingHours"].SetValue(static_cast<int>(SafeCInt(m_ui->txtAnnualHours->text())));
        // Stores the caption that ReloadSheet put in the label, so the type is that of the last
        // reload. The appended space keeps the text from being empty.
        rs["EfficiencyType"].SetValue(m_ui->lblEffType->text() + QLatin1Char(' '));
    });
}
