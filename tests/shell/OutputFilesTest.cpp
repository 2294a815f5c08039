// The tidy of a folder that a replacement of a pair of files was stopped in
// (at the next start, or at the next write into the folder): the note the
// program wrote goes with its pair whatever became of its text, a note it
// cannot vouch for is set aside and the user told once where, a pair whose
// earlier file can no longer come back is finished or named to the user,
// and nothing beside a file the record does not prove is removed.
#include "shell/OutputFiles.h"

#include "DialogScript.h"
#include "NoteDamages.h"
#include "sys/System.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kEarlierDatabase("the earlier submittal");
const QByteArray kEarlierReport("the earlier report");
const QByteArray kNewDatabase = QByteArray("SQLite format 3\0", 16) + QByteArray(84, 'n');
const QByteArray kNewReport("<html>the new report</html>\r\n");

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The hidden file in folder that holds bytes, or empty text.
QString HiddenFileHolding(const QString& folder, const QByteArray& bytes)
{
    for (const QString& name : Listing(folder))
        if (name.startsWith(QLatin1Char('.')) && Read(QDir(folder).filePath(name)) == bytes)
            return QDir(folder).filePath(name);
    return QString();
}

enum class Tidy { AtStart, AtNextWrite };

void RunTidy(Tidy tidy, const QString& folder)
{
    if (tidy == Tidy::AtStart)
        FinishInterruptedOutputs();
    else
        RemoveStaleTemporaryOutputs(folder);
}

const char* TidyName(Tidy tidy)
{
    return tidy == Tidy::AtStart ? "at the next start" : "at the next write";
}

class OutputFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_out.isValid()); }
    void TearDown() override
    {
        sys::SetFolderSyncObserver({});
        QFile::remove(List());
    }
    static QString List() { return sys::UserDataFolder() + QStringLiteral("/outputs-being-replaced.json"); }
    QString Out(const QString& name) const { return QDir(m_out.path()).filePath(name); }

    // A pair "Plant.MDB" and "Plant.htm" replaced by a new pair, the run
    // stopped between putting the database and the report in place.
    void StopBetweenTheTwoFiles(const QString& folder)
    {
        Write(QDir(folder).filePath(QStringLiteral("Plant.MDB")), kEarlierDatabase);
        Write(QDir(folder).filePath(QStringLiteral("Plant.htm")), kEarlierReport);
        const QString database = MakeTemporaryOutput(folder, QStringLiteral("Plant.MDB"));
        const QString report = MakeTemporaryOutput(folder, QStringLiteral("Plant.htm"));
        ASSERT_FALSE(database.isEmpty());
        ASSERT_FALSE(report.isEmpty());
        Write(database, kNewDatabase);
        Write(report, kNewReport);
        struct Stopped {};
        int flushes = 0;
        // The note reaches the disk first, then the database, then the report.
        sys::SetFolderSyncObserver([&](const QString& flushed) {
            if (flushed == folder && ++flushes == 2)
                throw Stopped{};
        });
        QString failure;
        EXPECT_THROW(ReplaceFilesTogether({{database, QDir(folder).filePath(QStringLiteral("Plant.MDB"))},
                                           {report, QDir(folder).filePath(QStringLiteral("Plant.htm"))}},
                                          failure),
                     Stopped);
        sys::SetFolderSyncObserver({});
        ASSERT_EQ(Read(QDir(folder).filePath(QStringLiteral("Plant.MDB"))), kNewDatabase);
        ASSERT_EQ(Read(QDir(folder).filePath(QStringLiteral("Plant.htm"))), kEarlierReport);
    }

    QTemporaryDir m_out;
};

const QStringList kPair{QStringLiteral("Plant.MDB"), QStringLiteral("Plant.htm")};

// The note the program wrote, truncated, emptied, changed or deleted after
// the stop, goes once the earlier pair is whole again: nothing is left
// beside the pair, and there is nothing to tell.
TEST_F(OutputFilesTest, TheProgramsOwnNoteGoesWithItsPairWhateverItsText)
{
    for (const Tidy tidy : {Tidy::AtStart, Tidy::AtNextWrite}) {
        for (const NoteDamage& damage : kNoteDamages) {
            SCOPED_TRACE(std::string(damage.name) + ", " + TidyName(tidy));
            QTemporaryDir out;
            StopBetweenTheTwoFiles(out.path());
            const QString note = NoteIn(out.path());
            ASSERT_FALSE(note.isEmpty());
            DamageNote(note, damage);
            RunTidy(tidy, out.path());
            EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty())
                << DialogScript::Instance().LastPrompt().toStdString();
            EXPECT_EQ(Read(QDir(out.path()).filePath(QStringLiteral("Plant.MDB"))), kEarlierDatabase);
            EXPECT_EQ(Read(QDir(out.path()).filePath(QStringLiteral("Plant.htm"))), kEarlierReport);
            EXPECT_EQ(Listing(out.path()), kPair);
        }
    }
}

// A list that an earlier build wrote, naming each file by its device and
// inode alone, still has an interrupted pair made whole.
TEST_F(OutputFilesTest, AListOfAnEarlierBuildStillMakesThePairWhole)
{
    StopBetweenTheTwoFiles(m_out.path());
    QString list = QString::fromUtf8(Read(List()));
    const QRegularExpression moment(QStringLiteral("(\"[a-zA-Z]*identity\": \"[0-9]+:[0-9]+):[0-9.]+\""),
                                    QRegularExpression::CaseInsensitiveOption);
    ASSERT_TRUE(list.contains(moment));
    list.replace(moment, QStringLiteral("\\1\""));
    Write(List(), list.toUtf8());
    FinishInterruptedOutputs();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(Read(Out(QStringLiteral("Plant.MDB"))), kEarlierDatabase);
    EXPECT_EQ(Read(Out(QStringLiteral("Plant.htm"))), kEarlierReport);
    EXPECT_EQ(Listing(m_out.path()), kPair);
}

// A file put in the place of the program's note, and a note in a folder
// that the list does not vouch for, are kept under another name, and the
// user is told once what was kept and where; the files they name stay.
TEST_F(OutputFilesTest, ANoteThatIsNotTheProgramsIsSetAsideAndToldOnce)
{
    const struct {
        const char* name;
        // Whether the list names the folder (else only a write into it tidies it).
        bool listed;
        std::function<void(const QString& folder)> prepare;
    } cases[] = {
        {"a copy put in the note's place", true,
         [this](const QString& folder) {
             StopBetweenTheTwoFiles(folder);
             const QString note = NoteIn(folder);
             ASSERT_FALSE(note.isEmpty());
             const QByteArray text = Read(note).left(40);
             ASSERT_TRUE(QFile::remove(note));
             Write(note, text);
         }},
        {"a note of a replacement the list does not know", false,
         [](const QString& folder) {
             Write(QDir(folder).filePath(QStringLiteral("Plant.MDB")), kEarlierDatabase);
             Write(QDir(folder).filePath(QStringLiteral("Plant.htm")), kEarlierReport);
             Write(QDir(folder).filePath(QStringLiteral(".Plant.MDB.vorn-Ab12Cd.part")),
                   "Vorn2003: files replaced together\n{\"moves\": [{\"target\": \"Plant.MDB\"}]}\n");
         }},
    };
    for (const Tidy tidy : {Tidy::AtStart, Tidy::AtNextWrite}) {
        for (const auto& c : cases) {
            if (!c.listed && tidy == Tidy::AtStart)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + TidyName(tidy));
            DialogScript::Instance().Reset();
            QTemporaryDir out;
            c.prepare(out.path());
            const QString note = NoteIn(out.path());
            ASSERT_FALSE(note.isEmpty());
            const QByteArray text = Read(note);
            DialogScript::Instance().AnswerMsgBox(vbOK);
            RunTidy(tidy, out.path());
            ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
            const QString said = DialogScript::Instance().MsgBoxes().first().prompt;
            const QString kept = QFileInfo(note).fileName() + QStringLiteral(".set-aside");
            EXPECT_TRUE(said.contains(kept)) << said.toStdString();
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(out.path()))) << said.toStdString();
            EXPECT_EQ(Read(QDir(out.path()).filePath(kept)), text);
            EXPECT_EQ(Read(QDir(out.path()).filePath(QStringLiteral("Plant.MDB"))), kEarlierDatabase);
            EXPECT_EQ(Read(QDir(out.path()).filePath(QStringLiteral("Plant.htm"))), kEarlierReport);
            // Said once: the next tidy finds nothing to tell.
            RemoveStaleTemporaryOutputs(out.path());
            FinishInterruptedOutputs();
            EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
            EXPECT_EQ(Listing(out.path()),
                      (QStringList{kept, QStringLiteral("Plant.MDB"), QStringLiteral("Plant.htm")}));
        }
    }
}

// When the copy kept of the earlier database is gone (someone removed it
// between the two renames), the pair cannot go back: it is finished with
// the new report, which is still whole under its temporary name. When that
// is gone too, the pair can be neither; the user is told once which files
// do not belong together.
TEST_F(OutputFilesTest, APairThatCannotGoBackIsFinishedOrNamed)
{
    for (const Tidy tidy : {Tidy::AtStart, Tidy::AtNextWrite}) {
        for (const bool newReportGone : {false, true}) {
            SCOPED_TRACE(std::string(newReportGone ? "the new report gone too" : "the new report whole") + ", "
                         + TidyName(tidy));
            DialogScript::Instance().Reset();
            QTemporaryDir out;
            StopBetweenTheTwoFiles(out.path());
            const QString kept = HiddenFileHolding(out.path(), kEarlierDatabase);
            ASSERT_FALSE(kept.isEmpty());
            ASSERT_TRUE(QFile::remove(kept));
            if (newReportGone) {
                const QString temporary = HiddenFileHolding(out.path(), kNewReport);
                ASSERT_FALSE(temporary.isEmpty());
                ASSERT_TRUE(QFile::remove(temporary));
                DialogScript::Instance().AnswerMsgBox(vbOK);
            }
            RunTidy(tidy, out.path());
            const QString database = QDir(out.path()).filePath(QStringLiteral("Plant.MDB"));
            const QString report = QDir(out.path()).filePath(QStringLiteral("Plant.htm"));
            EXPECT_EQ(Read(database), kNewDatabase);
            if (newReportGone) {
                EXPECT_EQ(Read(report), kEarlierReport);
                ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
                const QString said = DialogScript::Instance().MsgBoxes().first().prompt;
                for (const QString& part : {QStringLiteral("Plant.MDB now holds the new file"),
                                            QStringLiteral("Plant.htm does not"), QDir::toNativeSeparators(out.path())})
                    EXPECT_TRUE(said.contains(part)) << said.toStdString();
            } else {
                EXPECT_EQ(Read(report), kNewReport);
                EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
            }
            EXPECT_EQ(Listing(out.path()), kPair);
            // Told once: the pair is no longer listed.
            const qsizetype told = DialogScript::Instance().MsgBoxes().size();
            FinishInterruptedOutputs();
            RemoveStaleTemporaryOutputs(out.path());
            EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), told);
        }
    }
}

// A journal, log or shared-memory file beside a listed temporary name goes
// only with the file the record proves the program made there: not when
// that file is missing or is another file (a list naming a job in another
// folder, say), whatever the journal holds.
TEST_F(OutputFilesTest, AJournalGoesOnlyBesideAFileTheListProves)
{
    const QByteArray wal = QByteArray::fromHex("377f0682002de218") + QByteArray(2500, 'w');
    const QString other = Out(QStringLiteral("other folder"));
    ASSERT_TRUE(QDir().mkpath(other));
    const QString missing = QDir(other).filePath(QStringLiteral(".x.MDB.vorn-AAAAAA.part"));
    const QString another = QDir(other).filePath(QStringLiteral(".y.MDB.vorn-BBBBBB.part"));
    Write(missing + QStringLiteral("-wal"), wal);
    Write(missing + QStringLiteral("-shm"), "shared");
    Write(another, "a file of the user's");
    Write(another + QStringLiteral("-journal"), QByteArray::fromHex("d9d505f920a163d7") + "the user's");
    // And one the program made, with its log: both go.
    const QString made = MakeTemporaryOutput(m_out.path(), QStringLiteral("z.MDB"));
    ASSERT_FALSE(made.isEmpty());
    Write(made + QStringLiteral("-wal"), wal);

    QByteArray list = Read(List());
    ASSERT_FALSE(list.isEmpty());
    list.replace("\"jobs\": [", "\"jobs\": [{\"process\": \"p\", \"folder\": \"" + other.toUtf8()
                                    + "\", \"made\": [{\"name\": \".x.MDB.vorn-AAAAAA.part\", \"identity\": \"1:2\"},"
                                      "{\"name\": \".y.MDB.vorn-BBBBBB.part\", \"identity\": \"1:3\"}]},");
    Write(List(), list);
    FinishInterruptedOutputs();

    EXPECT_EQ(Read(missing + QStringLiteral("-wal")), wal);
    EXPECT_EQ(Read(missing + QStringLiteral("-shm")), QByteArray("shared"));
    EXPECT_EQ(Read(another), QByteArray("a file of the user's"));
    EXPECT_EQ(Read(another + QStringLiteral("-journal")), QByteArray::fromHex("d9d505f920a163d7") + "the user's");
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_FALSE(QFileInfo::exists(made + QStringLiteral("-wal")));
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

} // namespace
