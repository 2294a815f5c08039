#include "shell/frmStartScreen.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/CalculatorEntry.h"
#include "shell/FormStack.h"
#include "shell/ManualButtons.h"
#include "shell/frmAbout.h"
#include "shell/PageRegistry.h"
#include "shell/ProjectCommands.h"
#include "shell/StartupRecovery.h"
#include "shell/Utils.h"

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

const QColor frmStartScreen::kNormalColor(192, 192, 192);
const QColor frmStartScreen::kHighlightColor(224, 224, 224);

namespace {

constexpr int kFormWidth = 9450;
constexpr int kFormHeight = 6015;
constexpr int kFooterTop = 5355;
// The file dialog's flags at start-up: hide the read-only box, keep the
// current folder, the file must exist, no read-only return.
constexpr int kStartDialogFlags = 36876;

QPushButton* HiddenButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip, int left,
                          int top)
{
    QPushButton* button = MakeButton(parent, name, caption, left, top, 1815, 495);
    button->setToolTip(tip);
    button->hide();
    return button;
}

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

    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(qMax(10, height / 6));
    p.setFont(font);
    p.setPen(QColor(0, 70, 90));
    p.drawText(QRectF(width * 0.5, height * 0.45, width * 0.5, height * 0.3), Qt::AlignCenter, QStringLiteral("Vorn2003"));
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

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* mnuFile = m_menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* mnuFileOpen = mnuFile->addAction(QStringLiteral("&Open"));
    mnuFileOpen->setObjectName(QStringLiteral("mnuFileOpen"));
    mnuFile->addSeparator();
    QAction* mnuImport = mnuFile->addAction(QStringLiteral("&Import"));
    mnuImport->setObjectName(QStringLiteral("mnuImport"));
    mnuFile->addSeparator();
    QAction* mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));
    QAction* mnuAbout = m_menuBar->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuFileOpen, &QAction::triggered, this, [this] { FileOpen(); });
    connect(mnuImport, &QAction::triggered, this, [this] { FileImport(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { OnOK(); });
    connect(mnuAbout, &QAction::triggered, this, [this] { ShowAbout(); });

    // The form's area below the menu bar, laid out in twips.
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, TwipsToPixels(kFormWidth), menuHeight);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    m_body->setGeometry(0, menuHeight, TwipsToPixels(kFormWidth), TwipsToPixels(kFormHeight));
    setFixedSize(TwipsToPixels(kFormWidth), menuHeight + TwipsToPixels(kFormHeight));

    BuildPictureButton(1, QStringLiteral("cmdFirstTimeUsers"), QStringLiteral("lblFirstTimeUsers"),
                       QStringLiteral("First-Time Users"), 360);
    BuildPictureButton(2, QStringLiteral("cmdCreateEditApp"), QStringLiteral("lblCreateEditApp"),
                       QStringLiteral("Create or Edit Applications"), 2640);
    BuildPictureButton(3, QStringLiteral("cmdHelpManual"), QStringLiteral("lblHelpManual"),
                       QStringLiteral("Program Procedures Manual"), 4920);
    BuildPictureButton(4, QStringLiteral("cmdEnergySavCalc"), QStringLiteral("lblEnergySavCalc"),
                       QStringLiteral("Energy Savings Calculator"), 7200);

    auto* cmdNewApp = HiddenButton(m_body, QStringLiteral("cmdNewApp"), QStringLiteral("New    Project"),
                                   QStringLiteral("Click this button if you wish to create a new project."), 120, 840);
    auto* cmdEditApp = HiddenButton(m_body, QStringLiteral("cmdEditApp"), QStringLiteral("Existing Project"),
                                    QStringLiteral("Click this button to work with an existing file."), 120, 1440);
    auto* cmdCalcApp = HiddenButton(m_body, QStringLiteral("cmdCalcApp"), QStringLiteral("Energy Savings Calculator"),
                                    QStringLiteral("Click this button to work with an existing file."), 120, 2040);
    auto* cmdGeneralHelp = HiddenButton(m_body, QStringLiteral("cmdGeneralHelp"),
                                        QStringLiteral("Program Procedures Manual"), QStringLiteral("Learn about Vorn"),
                                        8280, 840);
    auto* cmdAppHelp = HiddenButton(m_body, QStringLiteral("cmdAppHelp"), QStringLiteral("Application Software Manual"),
                                    QStringLiteral("Learn about the software"), 8280, 1440);
    auto* cmdPeakWrkSht = HiddenButton(m_body, QStringLiteral("cmdPeakWrkSht"), QStringLiteral("Peak Incentive Worksheet"),
                                       QStringLiteral("For previously submitted projects only"), 8280, 2040);
    connect(cmdNewApp, &QPushButton::clicked, this, [this] { NewApp(); });
    connect(cmdEditApp, &QPushButton::clicked, this, [this] { EditApp(); });
    connect(cmdCalcApp, &QPushButton::clicked, this, [this] { CalcApp(); });
    connect(cmdGeneralHelp, &QPushButton::clicked, this, [this] { GeneralHelp(); });
    connect(cmdAppHelp, &QPushButton::clicked, this, [this] { AppHelp(); });
    connect(cmdPeakWrkSht, &QPushButton::clicked, this, [this] { PeakWrkSht(); });

    m_image1 = new QLabel(m_body);
    m_image1->setObjectName(QStringLiteral("Image1"));
    PlaceTwips(m_image1, 2475, 600, 4500, 2145);
    m_image1->setPixmap(DrawProgramPicture(m_image1->width(), m_image1->height()));

    m_lblProjtitle = MakeLabel(m_body, QStringLiteral("lblProjtitle"), QString(), QStringLiteral("MS Sans Serif"), 12, true);
    QFont titleFont = m_lblProjtitle->font();
    titleFont.setUnderline(true);
    m_lblProjtitle->setFont(titleFont);
    m_lblProjtitle->setAlignment(Qt::AlignCenter);
    m_lblProjtitle->setWordWrap(true);
    SetBackColor(m_lblProjtitle, kFrameBackColor);
    PlaceTwips(m_lblProjtitle, 2685, 480, 4095, 975);
    m_lblProjtitle->hide();

    m_lblAdministrators = MakeLabel(m_body, QStringLiteral("lblAdministrators"), QStringLiteral("Administered by:"),
                                    QStringLiteral("MS Sans Serif"), 9.75, true);
    m_lblAdministrators->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblAdministrators->setWordWrap(true);
    SetBackColor(m_lblAdministrators, kPageBackColor);
    PlaceTwips(m_lblAdministrators, 2685, 3240, 4095, 1095);

    BuildHeader(m_body);
    m_fraHeader->hide();
    BuildFooter(kFooterTop, m_body);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    m_cmdSave->setEnabled(false);
    m_cmdCancel->setEnabled(false);
    m_cmdOK->setText(QStringLiteral("E&xit"));

    for (QWidget* w : {static_cast<QWidget*>(m_body), static_cast<QWidget*>(m_fraFooter1),
                       static_cast<QWidget*>(m_fraFooter2), static_cast<QWidget*>(m_fraFooter3),
                       static_cast<QWidget*>(m_lblAdministrators)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // The file dialog's settings at design.
    CommonDialog1.DefaultExt = QStringLiteral(".MDB");
    CommonDialog1.FileName = QStringLiteral("Vorn2K.MDB");
    CommonDialog1.Filter = QStringLiteral("SBVorn 2K Database Files|*.MDB");
}

void frmStartScreen::BuildPictureButton(int k, const QString& name, const QString& labelName, const QString& caption,
                                        int left)
{
    auto* box = new QFrame(m_body);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Raised);
    box->setLineWidth(2);
    SetBackColor(box, kNormalColor);
    PlaceTwips(box, left, 4440, 1935, 735);
    box->setCursor(Qt::PointingHandCursor);
    auto* label = MakeLabel(box, labelName, caption, QStringLiteral("MS Sans Serif"), 8.25, true);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Disabled while a prompt waits, the caption stays as readable as when enabled.
    QPalette captionColours = label->palette();
    captionColours.setColor(QPalette::Disabled, QPalette::WindowText,
                            captionColours.color(QPalette::Active, QPalette::WindowText));
    label->setPalette(captionColours);
    label->setGeometry(box->rect().adjusted(4, 4, -4, -4));
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(label)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        w->setProperty("pictureButton", k);
    }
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
        return true;   // handled here, not again by the containers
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
        recovered = false;   // a working database that cannot be read holds nothing to recover
    }
    if (!recovered)
        RunCommandLine(this, CommandLineWords());
}
