#include "shell/frmStartScreen.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/CalculatorEntry.h"
#include "shell/FormStack.h"
#include "shell/ManualButtons.h"
#include "shell/OutputFiles.h"
#include "shell/PageRegistry.h"
#include "shell/ProgramPicture.h"
#include "shell/ProjectCommands.h"
#include "shell/StartupRecovery.h"
#include "shell/Utils.h"
#include "shell/frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include "ui_frmStartScreen.h"

const QColor frmStartScreen::kNormalColor(192, 192, 192);
const QColor frmStartScreen::kHighlightColor(224, 224, 224);

namespace {

constexpr int kFormWidth = 9450;
constexpr int kFormHeight = 6015;
constexpr int kFooterTop = 5355;
// The file dialog's flags at start-up: hide the read-only box, keep the
// current folder, the file must exist, no read-only return.
constexpr int kStartDialogFlags = 36876;

} // namespace

frmStartScreen::frmStartScreen() : Page(QStringLiteral("frmStartScreen"))
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    Ui::frmStartScreen ui;
    ui.setupUi(this);

    m_menuBar = ui.menuBar;
    connect(ui.mnuFileOpen, &QAction::triggered, this, [this] { FileOpen(); });
    connect(ui.mnuImport, &QAction::triggered, this, [this] { FileImport(); });
    connect(ui.mnuFileExit, &QAction::triggered, this, [this] { OnOK(); });
    connect(ui.mnuAbout, &QAction::triggered, this, [this] { ShowAbout(); });

    // The form's area below the menu bar, laid out in twips.
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, TwipsToPixels(kFormWidth), menuHeight);
    m_body = ui.body;
    m_body->setGeometry(0, menuHeight, TwipsToPixels(kFormWidth), TwipsToPixels(kFormHeight));
    setFixedSize(TwipsToPixels(kFormWidth), menuHeight + TwipsToPixels(kFormHeight));

    const struct {
        QFrame* box;
        QLabel* label;
    } pictureButtons[] = {{ui.cmdFirstTimeUsers, ui.lblFirstTimeUsers},
                          {ui.cmdCreateEditApp, ui.lblCreateEditApp},
                          {ui.cmdHelpManual, ui.lblHelpManual},
                          {ui.cmdEnergySavCalc, ui.lblEnergySavCalc}};
    for (int k = 1; k <= 4; ++k)
        BindPictureButton(k, pictureButtons[k - 1].box, pictureButtons[k - 1].label);

    connect(ui.cmdNewApp, &QPushButton::clicked, this, [this] { NewApp(); });
    connect(ui.cmdEditApp, &QPushButton::clicked, this, [this] { EditApp(); });
    // The hidden calculator and help buttons do what the picture button and the menu do.
    connect(ui.cmdCalcApp, &QPushButton::clicked, this, [this] { EnergySavCalc(); });
    connect(ui.cmdGeneralHelp, &QPushButton::clicked, this, [this] { GeneralHelp(); });
    connect(ui.cmdAppHelp, &QPushButton::clicked, this, [this] { GeneralHelp(); });
    connect(ui.cmdPeakWrkSht, &QPushButton::clicked, this, [this] { PeakWrkSht(); });

    m_image1 = ui.Image1;
    m_image1->setPixmap(ProgramPicture(m_image1->width(), m_image1->height()));
    m_lblProjtitle = ui.lblProjtitle;
    m_lblAdministrators = ui.lblAdministrators;

    BuildHeader(m_body);
    m_fraHeader->hide();
    BuildFooter(kFooterTop, m_body);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    m_cmdSave->setEnabled(false);
    m_cmdCancel->setEnabled(false);
    m_cmdOK->setText(QStringLiteral("E&xit"));
    // Exit takes the keyboard focus only when it is clicked, which ends the
    // program anyway: Tab never reaches it, and the focus that the start
    // screen takes when it comes back from a project or a message, moving on
    // along its buttons, never lands on it. Return therefore never ends the
    // program; File Exit and Alt+X still do.
    m_cmdOK->setFocusPolicy(Qt::ClickFocus);

    for (QWidget* w :
         {static_cast<QWidget*>(m_body), static_cast<QWidget*>(m_fraFooter1), static_cast<QWidget*>(m_fraFooter2),
          static_cast<QWidget*>(m_fraFooter3), static_cast<QWidget*>(m_lblAdministrators)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // The file dialog's settings at design.
    CommonDialog1.DefaultExt = QStringLiteral(".MDB");
    CommonDialog1.FileName = QStringLiteral("Vorn2K.MDB");
    CommonDialog1.Filter = QStringLiteral("SBVorn 2K Database Files|*.MDB");
}

void frmStartScreen::BindPictureButton(int k, QFrame* box, QLabel* label)
{
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Disabled while a prompt waits, the caption stays as readable as when enabled.
    QPalette captionColours = label->palette();
    captionColours.setColor(QPalette::Disabled, QPalette::WindowText,
                            captionColours.color(QPalette::Active, QPalette::WindowText));
    label->setPalette(captionColours);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(label)})
        w->installEventFilter(this);
    m_pictureButtons[k - 1] = box;
    m_pictureLabels[k - 1] = label;
}

QFrame* frmStartScreen::PictureButton(int k) const
{
    return k >= 1 && k <= 4 ? m_pictureButtons[k - 1] : nullptr;
}

void frmStartScreen::ResetMenuHighlight(int keep)
{
    for (int k = 1; k <= 4; ++k) {
        QFrame* box = m_pictureButtons[k - 1];
        if (k != keep && box->palette().color(QPalette::Window) != kNormalColor)
            SetBackColor(box, kNormalColor);
    }
}

void frmStartScreen::HighlightPictureButton(int k)
{
    QFrame* box = PictureButton(k);
    if (!box)
        return;
    if (box->palette().color(QPalette::Window) != kHighlightColor)
        SetBackColor(box, kHighlightColor);
    ResetMenuHighlight(k);
}

bool frmStartScreen::eventFilter(QObject* watched, QEvent* e)
{
    const QVariant k = watched->property("pictureButton");
    if (e->type() == QEvent::MouseMove) {
        if (k.isValid())
            HighlightPictureButton(k.toInt());
        else
            ResetMenuHighlight(0);
        return true; // handled here, not again by the containers
    }
    if (e->type() == QEvent::MouseButtonRelease && k.isValid() && static_cast<QWidget*>(watched)->isEnabled()) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            PictureButtonClicked(k.toInt());
            return true;
        }
    }
    return Page::eventFilter(watched, e);
}

void frmStartScreen::PictureButtonClicked(int k)
{
    switch (k) {
    case 1: FirstTimeUsers(); break;
    case 2: CreateEditApp(); break;
    case 3: HelpManual(); break;
    case 4: EnergySavCalc(); break;
    default: break;
    }
}

void frmStartScreen::FormLoad()
{
    ResetMenuHighlight(0);
    CommonDialog1.Flags = kStartDialogFlags;
    InitGlobals();
    // A pair of submittal files that the last run left half replaced is made whole first.
    FinishInterruptedOutputs();
    ResetFormStack();
    CenterForm(this, false);
    // The start-up runs before the event loop: a database that fails it ends
    // the program with the fatal message naming the file, never with an abort.
    try {
        m_lblProjtitle->setText(GetFormMessage(FormName(), QStringLiteral("lblProjtitle")));
        m_lblAdministrators->setText(GetFormMessage(FormName(), QStringLiteral("lblAdministrators")));
        setWindowTitle(QStringLiteral("Vorn2003") + QStringLiteral(" - ") + YearCaption);
        setWindowIcon(QApplication::windowIcon());
        show();
        repaint();
        RecoverAndRunCommandLine();
        LoadStepTooltips(this);
    } catch (const ado::DbError& e) {
        hide();
        EndWithDatabaseError(e.File().isEmpty() && WorkingConnection ? WorkingConnection->FilePath() : e.File(),
                             e.Description());
    }
}

void frmStartScreen::FormActivate()
{
    CenterForm(this, false);
    if (!AppPath.isEmpty())
        QDir::setCurrent(AppPath);
}

void frmStartScreen::FormUnload()
{
    // With the start screen gone, every other page goes and the program ends.
    UnloadAllForms();
    QCoreApplication::quit();
}

void frmStartScreen::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (!IsUnloading())
        UnloadForm(this);
}

void frmStartScreen::OnOK()
{
    UnloadForm(this);
}

void frmStartScreen::OnMainPage()
{
    ShowForm(this);
}

void frmStartScreen::OnHelp()
{
    ShowHelp(this, QString());
}

void frmStartScreen::FirstTimeUsers()
{
    ::FirstTimeUsers(this);
}
void frmStartScreen::CreateEditApp()
{
    ::CreateEditApp(this);
}
void frmStartScreen::HelpManual()
{
    ProgramProceduresManual(this);
}
void frmStartScreen::EnergySavCalc()
{
    EnergySavingsCalculatorChoice(this);
}
void frmStartScreen::FileOpen()
{
    FileOpenCommand(this);
}
void frmStartScreen::FileImport()
{
    ImportCommand(this);
}
void frmStartScreen::ShowAbout()
{
    frmAbout::ShowModal(this);
}
void frmStartScreen::NewApp()
{
    NewProject(this);
}
void frmStartScreen::EditApp()
{
    ExistingProject(this);
}
void frmStartScreen::GeneralHelp()
{
    OpenCurrentManual(this);
}
void frmStartScreen::PeakWrkSht()
{
    OpenPeakWorksheet(this);
}
void frmStartScreen::RecoverAndRunCommandLine()
{
    bool recovered = false;
    try {
        recovered = RecoverUnsavedWork(this);
    } catch (const ado::DbError&) {
        recovered = false; // a working database that cannot be read holds nothing to recover
    }
    if (!recovered)
        RunCommandLine(this, CommandLineWords());
}
