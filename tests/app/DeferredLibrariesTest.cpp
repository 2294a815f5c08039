// The start of the program maps only what its start screen uses: Qt's PDF,
// printing and network libraries come with the document module, opened the
// first time a printout or the manual viewer needs it, and the image readers
// with the first picture read from a file. The test runs the
// program's own start-up in this process (built without the test support,
// which prints and reads PDF files itself) and reads the process's mappings.
#include "ProgramFolderBuilder.h"
#include "TestExit.h"
#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"
#include "shell/ManualFuncs.h"
#include "shell/Page.h"
#include "shell/PageLook.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmHelpViewer.h"
#include "sys/System.h"
#include "ui/DocumentModule.h"
#include "ui/MsgBox.h"
#include "ui/PrintDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The libraries only the viewers and printing use.
const char* const kDeferred[] = {"libVornDocuments.so", "libQt6Pdf.so", "libQt6PdfWidgets.so", "libQt6PrintSupport.so",
                                 "libQt6Network.so"};

// The image readers Qt loads as plugins; the start screen draws its pictures.
const char* const kImageReaders[] = {"libqgif.so", "libqico.so", "libqjpeg.so"};

// The file names of the libraries mapped into this process.
QStringList MappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read /proc/self/maps");
    QStringList names;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.lastIndexOf('/');
        if (slash >= 0)
            names << QString::fromLocal8Bit(line.mid(slash + 1));
    }
    names.removeDuplicates();
    return names;
}

// The given libraries among the mapped ones ("libQt6Pdf.so" is also the start of "libQt6Pdf.so.6").
template <size_t N>
QStringList MappedAmong(const char* const (&libraries)[N])
{
    QStringList found;
    const QStringList mapped = MappedLibraries();
    for (const char* library : libraries)
        for (const QString& name : mapped)
            if (name == QLatin1String(library) || name.startsWith(QLatin1String(library) + QLatin1Char('.')))
                found << QString::fromLatin1(library);
    return found;
}

QStringList MappedDeferred()
{
    return MappedAmong(kDeferred);
}

void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A PDF of pages pages, each with its number.
void WritePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page %1").arg(i));
    }
}

void Press(QWidget* page, const char* name)
{
    auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// Without a module file named, the module is looked for in the executable's
// own folder and nowhere else; a missing one is an error that names it.
TEST(DocumentModuleFile, IsTheOneBesideTheExecutable)
{
    documents::SetModuleFile(QString());
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libVornDocuments.so"));
    EXPECT_EQ(documents::ModuleFile(), beside);
    try {
        documents::Load();
        FAIL() << "a module was opened, though none is beside " << beside.toStdString();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(QString::fromLocal8Bit(e.what()).indexOf(beside), -1) << e.what();
    }
    EXPECT_FALSE(documents::IsLoaded());
    EXPECT_TRUE(MappedDeferred().isEmpty()) << MappedDeferred().join(' ').toStdString();
    documents::SetModuleFile(QStringLiteral(VORN_DOCUMENT_MODULE));
}

class DeferredLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        mkprogram::BuildProgramFolder(QStringLiteral(VORN_SOURCE_DIR "/programfolder"), m_folder.path(), true);
        sys::SetProgramFolder(m_folder.path());
        // The module as built: the test executable lives outside the program folder.
        documents::SetModuleFile(QStringLiteral(VORN_DOCUMENT_MODULE));
        SetMsgBoxHandler([this](const QString& prompt, int, const QString&) {
            m_messages << prompt;
            return int(vbOK);
        });
        SetPrintDialogHandler([this](QPrinter&, QWidget*) {
            ++m_printDialogs;
            return false;
        });
    }

    void TearDown() override
    {
        // As at the program's end: the databases closed before their folder goes.
        EndGlobals();
        sys::SetProgramFolder(QString());
    }

    QTemporaryDir m_folder;
    QStringList m_messages;
    int m_printDialogs = 0;
};

// One test: the process starts without the module, and once a use has
// mapped it, it stays.
TEST_F(DeferredLibrariesTest, TheStartScreenMapsNoneAndTheFirstPrintoutAndManualMapThem)
{
    ASSERT_TRUE(MappedDeferred().isEmpty()) << "before the start: " << MappedDeferred().join(' ').toStdString();

    // The start as the program's main runs it.
    RegisterApplicationPages();
    RegisterApplicationServices();
    Page* start = GetForm(QStringLiteral("frmStartScreen"));
    ASSERT_NE(start, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(start->isVisible());
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(' ').toStdString();
    EXPECT_TRUE(MappedDeferred().isEmpty()) << "at the start screen: " << MappedDeferred().join(' ').toStdString();
    EXPECT_TRUE(MappedAmong(kImageReaders).isEmpty())
        << "at the start screen: " << MappedAmong(kImageReaders).join(' ').toStdString();
    EXPECT_FALSE(documents::IsLoaded());

    // A report in the submittal viewer needs none of them; its Print does.
    const QString report = m_folder.filePath(QStringLiteral("report.html"));
    WriteText(report, "<html><body><p>Report</p></body></html>");
    ShowSubmittalFile(start, report);
    Page* submittal = FindLoadedForm(QStringLiteral("frmSubmitViewer"));
    ASSERT_NE(submittal, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(MappedDeferred().isEmpty()) << "with a report shown: " << MappedDeferred().join(' ').toStdString();
    Press(submittal, "cmdPrint");
    EXPECT_EQ(m_printDialogs, 1);
    EXPECT_TRUE(documents::IsLoaded());
    EXPECT_TRUE(MappedDeferred().contains(QStringLiteral("libVornDocuments.so")));
    EXPECT_TRUE(MappedDeferred().contains(QStringLiteral("libQt6PrintSupport.so")));
    UnloadForm(submittal);

    // The manual viewer shows the PDF's pages through the module.
    QDir(m_folder.path()).mkpath(QStringLiteral("Manual2003"));
    WritePdf(m_folder.filePath(QStringLiteral("Manual2003/Index.pdf")), 3);
    OpenManualViewer(start, QStringLiteral("Manual2003\\Index.pdf"), 2);
    auto* manual = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->PageCount(), 3);
    EXPECT_EQ(manual->CurrentPage(), 2);
    EXPECT_TRUE(MappedDeferred().contains(QStringLiteral("libQt6Pdf.so")));
    EXPECT_TRUE(MappedDeferred().contains(QStringLiteral("libQt6PdfWidgets.so")));
    Press(manual, "cmdPrint");
    EXPECT_EQ(m_printDialogs, 2);
    UnloadForm(manual);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(' ').toStdString();

    // The icon of a menu bar's overflow button is read when it is drawn.
    const QIcon overflow = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_FALSE(overflow.isNull());
    EXPECT_FALSE(overflow.pixmap(16, 16).isNull());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir user;
    if (user.isValid()) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(user.path()));
        QDir(user.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(user.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(user.filePath(QStringLiteral("runtime"))));
    }
    QApplication app(argc, argv);
    InstallPageLook();
    ::testing::InitGoogleTest(&argc, argv);
    return TestRunExitCode(RUN_ALL_TESTS());
}
