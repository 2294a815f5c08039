// What the page framework is handed at start-up by the layers above it: the
// measure wizards' first sheets and the report writer.
#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "shell/FormStack.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Starts with nothing registered; the program's own services are back afterwards.
class AppServicesTest : public ::testing::Test {
protected:
    // Both services and the year are global to the process. Empty functions stand for "nothing
    // registered", and a test then sets just the service it needs.
    void SetUp() override
    {
        m_year = ProgramYear;
        SetMeasureFirstSheetLookup({});
        SetSubmittalReportWriter({});
    }
    void TearDown() override
    {
        ProgramYear = m_year;
        // Puts back the program's own lookup and report writer, without which later tests in the
        // same process would find no measure wizards.
        RegisterApplicationServices();
    }

    static DialogScript& Script() { return DialogScript::Instance(); }

private:
    qint16 m_year = 0;
};

TEST_F(AppServicesTest, WithNothingRegisteredNoWizardOpensAndTheReportFailsWithAMessage)
{
    // With no lookup the name is empty, and the page lookup that uses it must give null.
    EXPECT_EQ(MeasureEntryFormName(1, 2), QString());
    EXPECT_EQ(GetMeasureEntryForm(1, 2), nullptr);

    Script().AnswerMsgBox(vbOK);
    EXPECT_FALSE(PreviewSubmittalReport(nullptr, QStringLiteral("Plant A-Application.html"), 1, 1));
    ASSERT_EQ(Script().MsgBoxes().size(), 1);
    EXPECT_EQ(Script().LastPrompt(),
              QStringLiteral("The report could not be written.\r\n\r\nNo report writer is registered."));
}

TEST_F(AppServicesTest, TheShellAsksTheRegisteredServices)
{
    // Logs each call's type, method and year, so the test can also see when the lookup was not
    // called.
    QList<QList<qint32>> asked;
    SetMeasureFirstSheetLookup([&asked](qint32 type, qint32 method, qint16 year) {
        asked.append({type, method, year});
        return QStringLiteral("frmSheetOf%1").arg(type);
    });
    // The caller passes only type and method; the year in the log must come from this global.
    ProgramYear = 2002;
    EXPECT_EQ(MeasureEntryFormName(7, 2), QStringLiteral("frmSheetOf7"));
    EXPECT_EQ(MeasureEntryFormName(8, 1), QStringLiteral("frmSheetOf8"));
    // The general method's sheets are not measure wizards.
    EXPECT_EQ(MeasureEntryFormName(7, 3), QString());
    // Two entries for three calls: method 3 is turned away before the lookup is asked.
    EXPECT_EQ(asked, (QList<QList<qint32>>{{7, 2, 2002}, {8, 1, 2002}}));

    QString written;
    qint16 writtenProject = 0;
    qint32 writtenMode = 0;
    bool logoCopied = false;
    // Three functions: one writes the report, one turns a file name into a full path and one
    // copies the logo. The writer notes its arguments and then throws, and the shell must turn
    // that into a message and a false result.
    SetSubmittalReportWriter({
        [&](const QString& path, qint16 projectID, qint32 mode) {
            written = path;
            writtenProject = projectID;
            writtenMode = mode;
            throw ReportError(QStringLiteral("The disk is full."));
        },
        [](const QString& fileName) { return QStringLiteral("/previews/") + fileName; },
        [&](const QString&) { return logoCopied = true; },
    });
    Script().AnswerMsgBox(vbOK);
    EXPECT_FALSE(PreviewSubmittalReport(nullptr, QStringLiteral("Plant A.html"), 4, 3));
    // The bare file name went through the path function before it reached the writer.
    EXPECT_EQ(written, QStringLiteral("/previews/Plant A.html"));
    EXPECT_EQ(writtenProject, 4);
    EXPECT_EQ(writtenMode, 3);
    // A report that failed gets no logo and no viewer.
    EXPECT_FALSE(logoCopied);
    EXPECT_EQ(Script().LastPrompt(), QStringLiteral("The report could not be written.\r\n\r\nThe disk is full."));
}

} // namespace
