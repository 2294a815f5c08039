/*
 * Runs a modal box with the program's title and version, and a small frameless panel centred on
 * the primary screen. The box's title label doubles as the place for the support contact, read
 * from Support.txt on request. ShowModal holds its caller in a local event loop that FormUnload
 * ends through a shared pointer, so control returns once the box is unloaded.
 */
#include "shell/frmAbout.h"

#include "shell/PageRegistry.h"
#include "shell/ProgramPicture.h"
#include "shell/Utils.h"
#include "shell/Version.h"
#include "sys/System.h"
#include "ui/MsgBox.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>

#include "ui_frmAbout.h"
#include "ui_frmWait.h"

namespace {

// The value after "label:" on the support file's line that starts with it.
QString SupportValue(const QString& label)
{
    // A file that cannot be opened and a label that is not found both give an empty string, so the
    // caller cannot tell them apart.
    QFile file(sys::ProgramFolder() + QStringLiteral("/Support.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // The colon is part of the match, so a longer word with the same start does not count. For
        // "Telephone" (9 letters), "telephone: 12 34" is cut at position 10 and trimmed to "12
        // 34". The first matching line wins.
        if (line.startsWith(label + QLatin1Char(':'), Qt::CaseInsensitive))
            return line.mid(label.size() + 1).trimmed();
    }
    return QString();
}

} // namespace

frmAbout::frmAbout() : Page(QStringLiteral("frmAbout"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Ui::frmAbout ui;
    ui.setupUi(this);
    SetFormSize(5175, 4350);
    SetClosesWithoutQuestion(true);

    ui.imgIcon->setPixmap(ProgramPicture(ui.imgIcon->width(), ui.imgIcon->height()));
    m_lblTitle = ui.lblTitle;
    m_lblVersion = ui.lblVersion;
    m_cmdOK2 = ui.cmdOK;
    m_cmdSupport = ui.cmdSupport;
    // Support holds both the Cancel and the default role, which is why keyPressEvent needs its own
    // case for OK.
    SetCancelButton(m_cmdSupport);
    SetDefaultButton(m_cmdSupport);
    connect(m_cmdOK2, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    connect(m_cmdSupport, &QPushButton::clicked, this, [this] { ShowSupport(); });
    connect(ui.cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void frmAbout::FormLoad()
{
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("Vorn2003"));
    m_lblVersion->setText(
        QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    m_lblTitle->setText(QStringLiteral("California's Year 2003") + QStringLiteral("\r\n")
                        + QStringLiteral("Keldrane Program"));
}

void frmAbout::ShowSupport()
{
    // The line breaks only between words: "e-mail" and the telephone number stay whole.
    const QChar noBreakHyphen(0x2011);
    const QChar noBreakSpace(0x00A0);
    QString telephone = SupportValue(QStringLiteral("Telephone"));
    telephone.replace(QLatin1Char('-'), noBreakHyphen).replace(QLatin1Char(' '), noBreakSpace);
    m_lblTitle->setText(QStringLiteral("For software support, call ") + telephone + QStringLiteral(" or e")
                        + noBreakHyphen + QStringLiteral("mail ") + SupportValue(QStringLiteral("E-mail"))
                        + QStringLiteral("."));
}

void frmAbout::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the button that has the focus, Support when none has.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == m_cmdOK2) {
        m_cmdOK2->click();
        // Returning here keeps the base class from handling the same Enter a second time.
        return;
    }
    Page::keyPressEvent(e);
}

bool frmAbout::GetKeyValue(qint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    Q_UNUSED(KeyRoot);
    Q_UNUSED(KeyName);
    Q_UNUSED(SubKeyRef);
    // Clears the result and reports failure whatever the key, so callers must be ready for an
    // empty value.
    KeyVal.clear();
    return false;
}

void frmAbout::StartSysInfo()
{
    QString path;
    // The second key is tried only after the first fails, and the message appears only when both
    // do.
    if (!GetKeyValue(0, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), path)
        && !GetKeyValue(0, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
                        path))
        MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly, kAppTitle);
}

void frmAbout::ShowModal(QWidget* owner)
{
    // The pointer is guarded because the box can be deleted while the loop below runs.
    QPointer<Page> box = GetForm(QStringLiteral("frmAbout"));
    if (!box)
        return;
    // Must come before ShowForm: Qt does not apply a changed modality to a window already visible.
    box->setWindowModality(Qt::ApplicationModal);
    ShowForm(box);
    SetOwnerForm(owner, box);
    // The wait ends when the box is unloaded, not when it is deleted: a box
    // closed while a prompt waits below it is deleted only after that wait.
    auto* about = qobject_cast<frmAbout*>(box.data());
    QEventLoop loop;
    // Ends the wait as well when the box is destroyed without having been unloaded through
    // FormUnload.
    connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (about)
        about->m_modalLoop = &loop;
    loop.exec();
    // The raw pointer may dangle by now, so the guarded one decides. A surviving box must forget
    // the loop, which dies with this call.
    if (about && box)
        about->m_modalLoop = nullptr;
}

void frmAbout::FormUnload()
{
    // Null unless ShowModal is waiting.
    if (m_modalLoop)
        m_modalLoop->quit();
}

frmWait::frmWait() : Page(QStringLiteral("frmWait"))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    Ui::frmWait ui;
    ui.setupUi(this);
    SetFormSize(3990, 1110);
}

void frmWait::FormLoad()
{
    // Stands in when Qt reports no primary screen.
    QSize screen(1024, 768);
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}
