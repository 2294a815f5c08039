#include "shell/frmAbout.h"

#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/Version.h"
#include "shell/frmStartScreen.h"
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

namespace {

// The value after "label:" on the support file's line that starts with it.
QString SupportValue(const QString& label)
{
    QFile file(sys::ProgramFolder() + QStringLiteral("/Support.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(label + QLatin1Char(':'), Qt::CaseInsensitive))
            return line.mid(label.size() + 1).trimmed();
    }
    return QString();
}

} // namespace

frmAbout::frmAbout() : Page(QStringLiteral("frmAbout"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetFormSize(5175, 4350);
    SetClosesWithoutQuestion(true);

    auto* imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    PlaceTwips(imgIcon, 292, 360, 4500, 2145);
    imgIcon->setPixmap(DrawProgramPicture(imgIcon->width(), imgIcon->height()));

    m_lblTitle = MakeLabel(this, QStringLiteral("lblTitle"), QString(), QStringLiteral("MS Sans Serif"), 9.75);
    m_lblTitle->setAlignment(Qt::AlignCenter);
    m_lblTitle->setWordWrap(true);
    SetBackColor(m_lblTitle, kFrameBackColor);
    PlaceTwips(m_lblTitle, 165, 2880, 4845, 480);

    m_lblVersion = MakeLabel(this, QStringLiteral("lblVersion"), QString(), QStringLiteral("MS Sans Serif"), 8.25);
    m_lblVersion->setAlignment(Qt::AlignCenter);
    SetBackColor(m_lblVersion, kFrameBackColor);
    PlaceTwips(m_lblVersion, 165, 3480, 4845, 225);

    m_cmdOK2 = MakeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), 971, 3840, 1260, 345);
    m_cmdSupport = MakeButton(this, QStringLiteral("cmdSupport"), QStringLiteral("Support"), 2944, 3840, 1260, 345);
    auto* cmdSysInfo = MakeButton(this, QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."), 120, 5040,
                                  1245, 345);
    cmdSysInfo->hide();
    SetCancelButton(m_cmdSupport);
    SetDefaultButton(m_cmdSupport);
    connect(m_cmdOK2, &QPushButton::clicked, this, [this] { UnloadForm(this); });
    connect(m_cmdSupport, &QPushButton::clicked, this, [this] { ShowSupport(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void frmAbout::FormLoad()
{
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("Vorn2003"));
    m_lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    m_lblTitle->setText(QStringLiteral("California's Year 2003") + QStringLiteral("\r\n") + QStringLiteral("Keldrane Program"));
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
        return;
    }
    Page::keyPressEvent(e);
}

bool frmAbout::GetKeyValue(qint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    Q_UNUSED(KeyRoot);
    Q_UNUSED(KeyName);
    Q_UNUSED(SubKeyRef);
    KeyVal.clear();
    return false;
}

void frmAbout::StartSysInfo()
{
    QString path;
    if (!GetKeyValue(0, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), path)
        && !GetKeyValue(0, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"), path))
        MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly, kAppTitle);
}

void frmAbout::ShowModal(QWidget* owner)
{
    QPointer<Page> box = GetForm(QStringLiteral("frmAbout"));
    if (!box)
        return;
    box->setWindowModality(Qt::ApplicationModal);
    ShowForm(box);
    SetOwnerForm(owner, box);
    // The wait ends when the box is unloaded, not when it is deleted: a box
    // closed while a prompt waits below it is deleted only after that wait.
    auto* about = qobject_cast<frmAbout*>(box.data());
    QEventLoop loop;
    connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (about)
        about->m_modalLoop = &loop;
    loop.exec();
    if (about && box)
        about->m_modalLoop = nullptr;
}

void frmAbout::FormUnload()
{
    if (m_modalLoop)
        m_modalLoop->quit();
}

frmWait::frmWait() : Page(QStringLiteral("frmWait"))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    SetFormSize(3990, 1110);
    auto* picMessage = new QWidget(this);
    picMessage->setObjectName(QStringLiteral("picMessage"));
    SetBackColor(picMessage, kFrameBackColor);
    picMessage->setGeometry(rect());
    auto* lblMessage = MakeLabel(picMessage, QStringLiteral("lblMessage"), QStringLiteral("Please Wait..."),
                                 QStringLiteral("MS Sans Serif"), 8.25, true);
    lblMessage->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblMessage, 120, 360, 3735, 255);
}

void frmWait::FormLoad()
{
    QSize screen(1024, 768);
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}
