// A transfer shows its progress and asks for new names through the installed
// TransferUi, with the window its caller gave; without one it asks nobody,
// and a name the target holds already stops the import before anything is written.
#include "data/DatabaseFuncs.h"
#include "data/TransferUi.h"

#include "DataFixture.h"
#include "ProjectFixture.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace {

class TransferUiTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_installed = SetTransferUi({});
        // The store holds the project, its sponsor and its custom building already.
        BuildProject(StoreConnection, 1, ProjectShape(), QStringLiteral("Office Tower"));
        const QString path = m_folder.File(QStringLiteral("import.mdb"));
        QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), path);
        m_source = ado::NewConnection();
        m_source->Open(kJet40Provider + path + kConnectionTail);
        BuildProject(m_source, 1, ProjectShape(), QStringLiteral("Office Tower"));
    }
    void TearDown() override
    {
        m_source->Close();
        SetTransferUi(m_installed);
    }

    // A UI that records what it is shown and asked, and answers from a list.
    struct Recorder {
        QList<qint16> percents;
        QList<const QObject*> windows;
        QStringList prompts;
        QStringList answers;
    };
    static TransferUi RecordingUi(Recorder& r)
    {
        return {
            [&r](qint16 percent, QObject* window) {
                r.percents << percent;
                r.windows << window;
            },
            [&r](const QString& prompt, qint16 maxLength, QObject* owner, QString& typed) {
                r.prompts << prompt;
                r.windows << owner;
                EXPECT_EQ(maxLength, 100);
                if (r.answers.isEmpty())
                    return false;
                typed = r.answers.takeFirst();
                return true;
            },
        };
    }

    ado::ConnectionPtr m_source;
    TransferUi m_installed;
};

TEST_F(TransferUiTest, ProgressAndQuestionsGoThroughTheInstalledUiWithTheCallersWindow)
{
    Recorder r;
    r.answers = QStringList{QStringLiteral("Office Tower 2"), QStringLiteral("Office Tower Sponsor 2"),
                            QStringLiteral("Office Tower bldg 1 (2)")};
    SetTransferUi(RecordingUi(r));
    QWidget window;
    ASSERT_EQ(TransferProject(1, 2003, m_source, StoreConnection, &window, false).Outcome, TransferOutcome::Copied);

    EXPECT_EQ(r.prompts.size(), 3);
    EXPECT_TRUE(r.prompts.value(0).startsWith(QStringLiteral("There is already a 'Office Tower' Project.")));
    EXPECT_TRUE(r.answers.isEmpty());
    ASSERT_FALSE(r.percents.isEmpty());
    EXPECT_EQ(r.percents.first(), 5);
    EXPECT_EQ(r.percents.last(), 100);
    EXPECT_EQ(r.windows.count(&window), r.windows.size());
    EXPECT_EQ(Count(StoreConnection, "Project", "Name = 'Office Tower 2'"), 1);
}

TEST_F(TransferUiTest, WithoutAUiANameConflictImportsNothing)
{
    const int projects = Count(StoreConnection, "Project");
    const int sponsors = Count(StoreConnection, "Sponsor");
    QWidget window;
    EXPECT_EQ(TransferProject(1, 2003, m_source, StoreConnection, &window, false).Outcome, TransferOutcome::NotCopied);
    EXPECT_EQ(Count(StoreConnection, "Project"), projects);
    EXPECT_EQ(Count(StoreConnection, "Sponsor"), sponsors);

    // A transfer without questions needs no UI either.
    ClearWorkingDatabase();
    EXPECT_EQ(TransferProject(1, 2003, StoreConnection, WorkingConnection, nullptr, true).Outcome,
              TransferOutcome::Copied);
    EXPECT_EQ(Count(WorkingConnection, "Project"), 1);
}

TEST_F(TransferUiTest, TheMomentAfterACopyIsWaitedThroughTheInstalledUiOnlyWhenSomethingWasCopied)
{
    QList<int> waits;
    QList<const QObject*> windows;
    TransferUi ui;
    ui.pause = [&](int milliseconds, QObject* window) {
        waits << milliseconds;
        windows << window;
    };
    SetTransferUi(ui);
    QWidget window;
    ClearWorkingDatabase();
    ASSERT_EQ(TransferProject(1, 2003, StoreConnection, WorkingConnection, &window, true).Outcome,
              TransferOutcome::Copied);
    EXPECT_EQ(waits, QList<int>{250});
    EXPECT_EQ(windows, QList<const QObject*>{&window});

    // Nothing copied: a project the store does not hold, a name conflict nobody answers.
    waits.clear();
    EXPECT_EQ(TransferProject(77, 2003, StoreConnection, WorkingConnection, &window, true).Outcome,
              TransferOutcome::NotCopied);
    EXPECT_EQ(TransferProject(1, 2003, m_source, StoreConnection, &window, false).Outcome, TransferOutcome::NotCopied);
    EXPECT_TRUE(waits.isEmpty());
}

} // namespace
