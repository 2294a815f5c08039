#include "shell/frmSubmittalLevel.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "ui_frmSubmittalLevel.h"

namespace {

// The hub page of a submittal level.
QString HubFormName(qint32 level)
{
    switch (level) {
    case 3: return PageForRole(PageRole::InstallHub);
    case 4: return PageForRole(PageRole::Year1Hub);
    default: return PageForRole(PageRole::ProjectHub);
    }
}

} // namespace

frmSubmittalLevel::frmSubmittalLevel() : Page(QStringLiteral("frmSubmittalLevel"))
{
    Ui::frmSubmittalLevel ui;
    ui.setupUi(this);
    BuildStandardFrame();
    m_cmdSave->setEnabled(false);
    SetDefaultButton(m_cmdOK);

    m_lblSubmittelLevel = ui.lblSubmittelLevel;
    m_lblEntryMethod = ui.lblEntryMethod;
    FitLabelWidthToText(m_lblSubmittelLevel);
    FitLabelWidthToText(m_lblEntryMethod);
    m_frame1 = ui.Frame1;
    // Each choice is a group of its own: the arrow keys move within it and
    // always leave one of its options chosen.
    auto* levels = new QButtonGroup(this);
    auto* methods = new QButtonGroup(this);
    for (QWidget* w : ArrayElements(QStringLiteral("optSubmittal"))) {
        m_optSubmittal[ElementIndex(w)] = qobject_cast<QRadioButton*>(w);
        levels->addButton(m_optSubmittal[ElementIndex(w)], ElementIndex(w));
    }
    for (QWidget* w : ArrayElements(QStringLiteral("optMethod"))) {
        m_optMethod[ElementIndex(w)] = qobject_cast<QRadioButton*>(w);
        methods->addButton(m_optMethod[ElementIndex(w)], ElementIndex(w));
    }
}

QRadioButton* frmSubmittalLevel::optSubmittal(int index) const
{
    return index >= 1 && index <= 4 ? m_optSubmittal[index] : nullptr;
}

QRadioButton* frmSubmittalLevel::optMethod(int index) const
{
    return index >= 0 && index <= 2 ? m_optMethod[index] : nullptr;
}

void frmSubmittalLevel::FormLoad()
{
    SetFormHeader(this, QStringLiteral("Select Submittal Level"), QString());

    const qint16 projectID = LookupInt(QStringLiteral("ID"), QStringLiteral("Project"), QString(), -1);
    // Stage dates that cannot be read count as not submitted.
    try {
        lLastLevel = GetLastSubmittedLevel(projectID);
    } catch (const ado::DbError&) {
        lLastLevel = 0;
    }
    qint16 approach = 0;
    try {
        approach = GetProjectApproachID(projectID);
    } catch (const ado::DbError&) {
        approach = 0;
    }

    m_optSubmittal[3]->setEnabled(lLastLevel >= 2);
    if (ProgramYear == 2001)
        m_optSubmittal[4]->setEnabled(lLastLevel >= 3);
    else
        m_optSubmittal[4]->setEnabled(lLastLevel >= 3 && approach != 1);

    repaint();
    CenterForm(this, false);
    LoadStepTooltips(this);
}

void frmSubmittalLevel::OnOK()
{
    for (int index = 1; index <= 4; ++index) {
        if (m_optSubmittal[index]->isChecked()) {
            SubmittalLevel = index;
            break;
        }
    }
    if (lLastLevel >= SubmittalLevel) {
        if (MsgBox(QStringLiteral("You have already completed this section.  Continue?"), vbYesNo, kAppTitle) == vbNo)
            return;
    }
    EntryMethod = m_optMethod[2]->isChecked() ? 2 : 1;
    SaveFormCenter(this, false);

    // A level whose hub is not part of this build keeps the user here.
    const QString hubName = HubFormName(SubmittalLevel);
    if (!IsPageRegistered(hubName))
        return;
    // This page leaves the screen before the hub loads: in guided entry the
    // hub asks its first questions while it loads, and no page behind them
    // may take input. The hub's Cancel brings this page back, loaded afresh.
    PushForm(this);
    hide();
    UnloadForm(this);

    // The hub fills itself from the working database while it loads. When
    // the project was left meanwhile, the hub is gone with it and nothing
    // more of the guided entry runs.
    const QPointer<Page> hub = GetForm(hubName);
    if (!hub || hub->IsUnloading())
        return;
    ShowForm(hub);
    if (EntryMethod == 1) {
        if (auto* express = qobject_cast<QAbstractButton*>(hub->Control(QStringLiteral("cmdExpressEntry"))))
            express->click();
    }
}
