/*
 * Edits the first half of a measure's M&V plan. LoadData reads the plan into m_plan and fills the
 * boxes, whose handlers write each change back into m_plan. The two approach lists are different:
 * their codes are read when SaveSheet runs. OK then leads on to frmMnV2.
 */
#include "stages/frmMnV1.h"

#include "ui_frmMnV1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

frmMnV1::frmMnV1() : MnVSheet(QStringLiteral("frmMnV1")), m_ui(std::make_unique<Ui::frmMnV1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();

    // Ties together a list, its text box, the plan field for the text and the section. Both have
    // to be filled in before BindSection uses them.
    m_load = {m_ui->cmbLoadVerifApp, m_ui->txtLoadVerif, &MVPlan::LoadVerifDetail, kMVLoadSection};
    m_hours = {m_ui->cmbHourVerifApp, m_ui->txtHourVerif, &MVPlan::HourVerifDetail, kMVHoursSection};
    BindSection(m_load);
    BindSection(m_hours);

    // One handler serves five boxes, with the member pointer saying which field of the plan a box
    // owns. It also runs when LoadData fills a box, and sets DataChanged then too.
    auto text = [this](QLineEdit* box, QString MVPlan::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            DataChanged = true;
            m_plan.*field = t;
        });
    };
    text(m_ui->txtName, &MVPlan::Name);
    text(m_ui->txtTitle, &MVPlan::Title);
    text(m_ui->txtPhone, &MVPlan::Phone);
    text(m_ui->txtLoadVerifNotes, &MVPlan::LoadVerifNotes);
    text(m_ui->txtHourVerifNotes, &MVPlan::HourVerifNotes);
}

frmMnV1::~frmMnV1() = default;

void frmMnV1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    OpenPlanSheet(iProjID, iSponID, iSiteID, iMeasID, 2);
    repaint();
    m_ui->txtName->setFocus();
    RunGuidedEntry();
}

void frmMnV1::LoadCombos()
{
    LoadSectionList(m_load);
    LoadSectionList(m_hours);
}

void frmMnV1::LoadData()
{
    // A site that is not found gives an empty label, since the default is an empty string.
    const QString site = LookupString(QStringLiteral("Name"), QStringLiteral("Site"), QStringLiteral("ID = ?"),
                                      QString(), nullptr, {QVariant(m_measure.siteID)});
    SetFittedText(m_ui->lblSiteName, site.trimmed());
    const QString measure = LookupString(QStringLiteral("Name"), QStringLiteral("Measure"), QStringLiteral("ID = ?"),
                                         QString(), nullptr, {QVariant(m_measure.measID)});
    SetFittedText(m_ui->lblMeasureName, measure.trimmed());

    LoadMVPlan(m_measure.measID, m_plan);
    // Copies: the change handlers write the record while the boxes fill.
    const MVPlan plan = m_plan;
    m_ui->txtName->setText(plan.Name);
    m_ui->txtTitle->setText(plan.Title);
    m_ui->txtPhone->setText(plan.Phone);
    // Selecting shows the section's text: a default approach's text, or the
    // record's own for "Custom".
    SelectSectionApproach(m_load, plan.LoadVerifApp);
    SelectSectionApproach(m_hours, plan.HourVerifApp);
    m_ui->txtLoadVerifNotes->setText(plan.LoadVerifNotes);
    m_ui->txtHourVerifNotes->setText(plan.HourVerifNotes);
}

bool frmMnV1::SaveSheet()
{
    // The codes have to be taken from the lists before SavePlan, or the plan would be saved with
    // the approaches it was loaded with.
    m_plan.LoadVerifApp = SectionCode(m_load);
    m_plan.HourVerifApp = SectionCode(m_hours);
    return SavePlan(1);
}

void frmMnV1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmMnV2"));
}
