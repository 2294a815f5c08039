// Test main of every application test executable: an offscreen QApplication,
// the scripted dialog seams, and a check after each test that every scripted
// answer was used.
#include "DialogScript.h"
#include "TestExit.h"
#include "app/ApplicationWiring.h"
#include "shell/PageLook.h"
#include "shell/PageRegistry.h"
#include "ui/DocumentModule.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DialogScriptListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { DialogScript::Instance().Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const int pending = DialogScript::Instance().PendingAnswers();
        if (pending > 0)
            ADD_FAILURE() << pending << " scripted dialog answer(s) were never used";
        DialogScript::Instance().Reset();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's data folder (report previews, the program's lists) and
    // runtime folder are the run's own; the runtime folder private, as the
    // system makes it.
    QTemporaryDir userData;
    if (userData.isValid())
        qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    QTemporaryDir runtime;
    if (runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    // The pages' faces, as the program maps them.
    InstallPageLook();
    ::testing::InitGoogleTest(&argc, argv);
    DialogScript::Instance().Install();
    // The viewers' document module as built (the test executables live outside the program folder).
    documents::SetModuleFile(QStringLiteral(VORN_DOCUMENT_MODULE));
    // Every subsystem's pages and services, as the program registers them.
    RegisterApplicationPages();
    RegisterApplicationServices();
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialogScriptListener);
    return TestRunExitCode(RUN_ALL_TESTS());
}
