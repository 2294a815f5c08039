// The program's picture: drawn once by the build into the program folder,
// shown from there by the start screen (nothing drawn while the program
// starts), and drawn by the program itself where the file cannot serve.
#include "shell/ProgramPicture.h"
#include "shell/frmAbout.h"
#include "shell/frmStartScreen.h"
#include "sys/System.h"

#include "PageFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

namespace {

QImage Drawn(QSize size)
{
    return DrawProgramPicture(size.width(), size.height()).toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray Number(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

TEST(ProgramPicture, TheFileHoldsThePictureAtEverySizeItIsShownAt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(kProgramPictureFile));
    ASSERT_TRUE(WriteProgramPictures(path));
    for (const QSize& size : ProgramPictureSizes()) {
        SCOPED_TRACE(size.width());
        const QImage read = ReadProgramPicture(path, size);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read, Drawn(size));
    }
    EXPECT_TRUE(ReadProgramPicture(path, QSize(10, 10)).isNull());
}

// The file the build made is the picture the program draws, pixel for pixel.
TEST(ProgramPicture, TheBuildDrewThePictureTheProgramDraws)
{
    for (const QSize& size : ProgramPictureSizes()) {
        SCOPED_TRACE(size.width());
        const QImage made = ReadProgramPicture(QStringLiteral(VORN_PROGRAM_PICTURE), size);
        ASSERT_FALSE(made.isNull()) << "the build did not draw the picture into " << VORN_PROGRAM_PICTURE;
        EXPECT_EQ(made, Drawn(size));
    }
}

// A file under the name that is not a file of the pictures, or holds them
// cut short, is passed over, without waiting on a pipe: the program draws
// the picture.
TEST(ProgramPicture, AFileThatCannotServeIsPassedOver)
{
    const QSize size(300, 143);
    QByteArray good;
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("good"));
        ASSERT_TRUE(WritePictureFile(path, {QImage(size, QImage::Format_RGB32)}));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        good = file.readAll();
    }
    const QByteArray head = good.left(12);
    const struct {
        const char* name;
        QByteArray bytes;
        bool fifo;
    } cases[] = {
        {"empty", QByteArray(), false},
        {"another kind of file", "GIF89a" + good.mid(6), false},
        {"the pixels cut short", good.chopped(4), false},
        {"more after the last picture", good + "more", false},
        {"more pictures named than held", good.left(8) + Number(2) + good.mid(12), false},
        {"a picture of a billion pixels a side", head + Number(1000000000) + Number(143), false},
        {"a picture of no pixels", head + Number(0) + Number(0), false},
        {"a pipe", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(kProgramPictureFile));
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        EXPECT_TRUE(ReadProgramPicture(path, size).isNull());
        const QString folder = sys::ProgramFolder();
        sys::SetProgramFolder(dir.path());
        const QImage shown =
            ProgramPicture(size.width(), size.height()).toImage().convertToFormat(QImage::Format_RGB32);
        sys::SetProgramFolder(folder);
        EXPECT_EQ(shown, Drawn(size));
    }
}

class ProgramPictureShown : public PageTest {};

// The start screen and the About box show the picture of the program
// folder's file: they draw none of their own.
TEST_F(ProgramPictureShown, TheStartScreenAndTheAboutBoxShowThePictureOfTheProgramFolder)
{
    QImage red(300, 143, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(WritePictureFile(m_folder.File(QString::fromLatin1(kProgramPictureFile)), {red}));
    frmStartScreen start;
    frmAbout about;
    for (const QLabel* image :
         {Find<QLabel>(&start, QStringLiteral("Image1")), Find<QLabel>(&about, QStringLiteral("imgIcon"))}) {
        ASSERT_NE(image, nullptr);
        SCOPED_TRACE(image->objectName().toStdString());
        EXPECT_TRUE(ProgramPictureSizes().contains(image->size())) << "the build draws no picture of this size";
        EXPECT_EQ(image->pixmap().toImage().convertToFormat(QImage::Format_RGB32), red);
    }
}

} // namespace
