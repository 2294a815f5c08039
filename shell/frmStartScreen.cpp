#include "shell/frmStartScreen.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/CalculatorEntry.h"
#include "shell/FormStack.h"
#include "shell/ManualButtons.h"
#include "shell/OutputFiles.h"
#include "shell/PageLook.h"
#include "shell/PageRegistry.h"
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
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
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

QPixmap DrawProgramPicture(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(120, 190, 235));
    sky.setColorAt(1.0, QColor(225, 245, 255));
    p.fillRect(pixmap.rect(), sky);

    // The sun.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 205, 60));
    p.drawEllipse(QPointF(width * 0.82, height * 0.24), height * 0.14, height * 0.14);

    // Hills.
    p.setBrush(QColor(90, 160, 80));
    QPainterPath hills;
    hills.moveTo(0, height * 0.78);
    hills.cubicTo(width * 0.25, height * 0.62, width * 0.55, height * 0.92, width, height * 0.7);
    hills.lineTo(width, height);
    hills.lineTo(0, height);
    hills.closeSubpath();
    p.drawPath(hills);

    // A plain building with lit windows.
    const QRectF building(width * 0.12, height * 0.34, width * 0.2, height * 0.5);
    p.setBrush(QColor(70, 90, 110));
    p.drawRect(building);
    p.setBrush(QColor(255, 240, 150));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(building.left() + building.width() * (0.12 + col * 0.3),
                              building.top() + building.height() * (0.08 + row * 0.22), building.width() * 0.16,
                              building.height() * 0.12));

    // A lightning leaf: the programme's mark.
    QPainterPath bolt;
    bolt.moveTo(width * 0.47, height * 0.14);
    bolt.lineTo(width * 0.39, height * 0.52);
    bolt.lineTo(width * 0.46, height * 0.52);
    bolt.lineTo(width * 0.41, height * 0.86);
    bolt.lineTo(width * 0.56, height * 0.42);
    bolt.lineTo(width * 0.49, height * 0.42);
    bolt.lineTo(width * 0.55, height * 0.14);
    bolt.closeSubpath();
    p.setBrush(QColor(0, 150, 150));
    p.setPen(QPen(QColor(0, 90, 90), 1.5));
    p.drawPath(bolt);

    QFont font(QString::fromLatin1(kPageFontFamily));
    font.setBold(true);
    font.setPixelSize(qMax(10, height / 6));
    p.setFont(font);
    p.setPen(QColor(0, 70, 90));
    p.drawText(QRectF(width * 0.5, height * 0.45, width * 0.5, height * 0.3), Qt::AlignCenter,
               QStringLiteral("Vorn2003"));
    font.setBold(false);
    font.setPixelSize(qMax(8, height / 11));
    p.setFont(font);
    p.drawText(QRectF(width * 0.5, height * 0.68, width * 0.5, height * 0.2), Qt::AlignCenter,
               QStringLiteral("Keldrane Program"));
    p.end();
    return pixmap;
}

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
    connect(ui.cmdCalcApp, &QPushButton::clicked, this, [this] { CalcApp(); });
    connect(ui.cmdGeneralHelp, &QPushButton::clicked, this, [this] { GeneralHelp(); });
    connect(ui.cmdAppHelp, &QPushButton::clicked, this, [this] { AppHelp(); });
    connect(ui.cmdPeakWrkSht, &QPushButton::clicked, this, [this] { PeakWrkSht(); });

    m_image1 = ui.Image1;
    m_image1->setPixmap(DrawProgramPicture(m_image1->width(), m_image1->height()));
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
void frmStartScreen::CalcApp()
{
    EnergySavingsCalculatorChoice(this);
}
void frmStartScreen::GeneralHelp()
{
    OpenCurrentManual(this);
}
void frmStartScreen::AppHelp()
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
