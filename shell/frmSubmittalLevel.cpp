#include "shell/frmSubmittalLevel.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QColor kOptionBackColor(255, 224, 192);

QLabel* MakeTitleLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width)
{
    QLabel* label = MakeLabel(parent, name, text, QStringLiteral("MS Sans Serif"), 12, true);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    SetBackColor(label, kFrameBackColor);
    PlaceTwips(label, left, top, width, 330);
    FitLabelWidthToText(label);
    return label;
}

// The hub page of a submittal level.
QString HubFormName(qint32 level)
{
    switch (level) {
    case 3: return QStringLiteral("frmInstallScope");
    case 4: return QStringLiteral("frmYear1Scope");
    default: return QStringLiteral("frmApplicationScope");
    }
}

} // namespace

frmSubmittalLevel::frmSubmittalLevel() : Page(QStringLiteral("frmSubmittalLevel"))
{
    BuildStandardFrame();
    m_cmdSave->setEnabled(false);
    SetDefaultButton(m_cmdOK);

    m_lblSubmittelLevel = MakeTitleLabel(this, QStringLiteral("lblSubmittelLevel"),
                                         QStringLiteral("Choose the Submittal Level you Wish to Enter"), 1848, 960,
                                         5760);
    m_optSubmittal[2] = MakeOption(this, QStringLiteral("optSubmittal"), 2, QStringLiteral("Project Application"),
                                   QStringLiteral("Prepare the application report"), 3480, 1560, kOptionBackColor);
    m_optSubmittal[3] = MakeOption(this, QStringLiteral("optSubmittal"), 3, QStringLiteral("Installation Report"),
                                   QStringLiteral("Prepare the installation report"), 3480, 2040, kOptionBackColor);
    m_optSubmittal[4] = MakeOption(this, QStringLiteral("optSubmittal"), 4, QStringLiteral("Operating Report"),
                                   QStringLiteral("Prepare the first year operations report"), 3480, 2520,
                                   kOptionBackColor);
    m_optSubmittal[1] = MakeOption(
        this, QStringLiteral("optSubmittal"), 1, QStringLiteral("Pre-Application (Optional)"),
        QStringLiteral("Prepare the optional Pre-Application report to reserve incentive funding"), 3480, 3000,
        kPageBackColor);
    m_optSubmittal[2]->setChecked(true);
    m_optSubmittal[3]->setEnabled(false);
    m_optSubmittal[4]->setEnabled(false);
    m_optSubmittal[1]->setEnabled(false);
    m_optSubmittal[1]->hide();

    m_lblEntryMethod = MakeTitleLabel(this, QStringLiteral("lblEntryMethod"),
                                      QStringLiteral("Selection of Data Entry Method"), 2400, 3360, 4650);

    // A borderless frame, so that the methods are chosen apart from the levels.
    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::NoFrame);
    PlaceTwips(m_frame1, 3480, 3960, 2535, 1215);
    m_optMethod[0] = MakeOption(m_frame1, QStringLiteral("optMethod"), 0, QStringLiteral("Complete Application"),
                                QStringLiteral("Steps through each input of entire application"), 0, 0,
                                kOptionBackColor);
    m_optMethod[1] = MakeOption(
        m_frame1, QStringLiteral("optMethod"), 1, QStringLiteral("Step-by-Step"),
        QStringLiteral("Steps through inputs of sections selected, select Express Entry to process all steps "), 0,
        480, kOptionBackColor);
    m_optMethod[2] = MakeOption(m_frame1, QStringLiteral("optMethod"), 2, QStringLiteral("Screen Edit"),
                                QStringLiteral("Manually enter all data"), 0, 960, kOptionBackColor);
    m_optMethod[2]->setChecked(true);
}

QRadioButton* frmSubmittalLevel::MakeOption(QWidget* parent, const QString& name, int index, const QString& caption,
                                            const QString& tip, int left, int top, const QColor& back)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setProperty("index", index);
    option->setToolTip(tip);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    option->setFont(font);
    // The style paints option buttons itself; a style sheet gives the colour.
    option->setStyleSheet(QStringLiteral("QRadioButton { background-color: %1; }").arg(back.name()));
    option->setAutoFillBackground(true);
    PlaceTwips(option, left, top, 2535, 255);
    return option;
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

    // The hub fills itself from the working database while it loads. A
    // level whose hub is not part of this build keeps the user here.
    Page* hub = GetForm(HubFormName(SubmittalLevel));
    if (!hub)
        return;
    ShowForm(hub);
    PushForm(this);
    hide();
    UnloadForm(this);

    if (EntryMethod == 1) {
        if (auto* express = qobject_cast<QAbstractButton*>(hub->Control(QStringLiteral("cmdExpressEntry"))))
            express->click();
    }
}

void frmSubmittalLevel::OnCancel()
{
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void frmSubmittalLevel::OnMainPage()
{
    SaveFormCenter(this, false);
    GoMainPage(this);
}
