// Draws the program's picture once, at every size the program shows it, into
// the program folder (the file the program shows it from): a start then draws
// no picture and shapes none of its text. Without the pages' face installed,
// the file is left out and the program draws the picture itself, in the face
// that stands in for it there.
//   vorn_mkpicture <the picture file in the program folder>
#include "shell/PageLook.h"
#include "shell/ProgramPicture.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorn_mkpicture <picture file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!QFontDatabase::hasFamily(QString::fromLatin1(kPageFontFamily))) {
        QFile::remove(path);
        std::fprintf(stderr,
                     "vorn_mkpicture: %s is not installed (Debian package %s): the program draws its picture "
                     "itself\n",
                     kPageFontFamily, kPageFontPackage);
        return 0;
    }
    QString error;
    if (!WriteProgramPictures(path, &error)) {
        std::fprintf(stderr, "vorn_mkpicture: %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    return 0;
}
