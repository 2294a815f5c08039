/*
 * Sets up a temporary folder with a regular file, a pipe, a folder, a symbolic link and one unused
 * name, then runs a table of open attempts through sys::OpenRegularFile. A row gives the expected
 * outcome and, for a refusal, a part of the error text. The rows share the same files, so what
 * they must leave unchanged is checked after the loop.
 */
#include "sys/System.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whatever a user or another program left under a name, only a regular file
// is opened, and nothing else is read or waited on.
TEST(OpenRegularFileTest, OpensOnlyRegularFilesAndNeverTruncates)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    {
        // The inner scope closes the file, so "kept" is on disk before the first row opens it.
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Nobody holds the pipe's other end, so an ordinary blocking open of it would hang the test
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_EQ(::symlink(QFile::encodeName(plain).constData(), QFile::encodeName(link).constData()), 0);
    const QString missing = dir.filePath(QStringLiteral("missing"));

    struct Case {
        const char* name;
        QString path;
        QIODevice::OpenMode mode;
        bool followLinks;
        bool opens;
        // Looked for only in rows that expect a refusal; empty in the others.
        const char* errorPart;
    };
    const Case cases[] = {
        {"regular file", plain, QIODevice::ReadOnly, true, true, ""},
        {"regular file, no links", plain, QIODevice::ReadOnly, false, true, ""},
        {"pipe read", pipe, QIODevice::ReadOnly, true, false, "is not a regular file."},
        {"pipe write", pipe, QIODevice::WriteOnly, true, false, "is not a regular file."},
        {"folder", folder, QIODevice::ReadOnly, true, false, "is not a regular file."},
        {"link followed", link, QIODevice::ReadOnly, true, true, ""},
        {"link refused", link, QIODevice::ReadOnly, false, false, "is a link, not a regular file."},
        {"missing", missing, QIODevice::ReadOnly, true, false, "missing"},
        {"missing, write mode does not create", missing, QIODevice::WriteOnly, true, false, "missing"},
        {"write mode does not truncate", plain, QIODevice::WriteOnly | QIODevice::Truncate, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file;
        QString error;
        EXPECT_EQ(sys::OpenRegularFile(file, c.path, c.mode, c.followLinks, &error), c.opens) << error.toStdString();
        EXPECT_EQ(file.isOpen(), c.opens);
        if (!c.opens) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << error.toStdString();
        }
    }
    // A plain QFile open with WriteOnly would have created this file.
    EXPECT_FALSE(QFile::exists(missing));
    QFile check(plain);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    // WriteOnly alone already implies truncation in QFile, so these four bytes survive only if the
    // open drops it.
    EXPECT_EQ(check.readAll(), QByteArray("kept"));

    QFile reader;
    ASSERT_TRUE(sys::OpenRegularFile(reader, plain, QIODevice::ReadOnly, false));
    EXPECT_EQ(reader.readAll(), QByteArray("kept"));
}

} // namespace
