// Vorn2003: the application's start.
#include "data/GlobalVars.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

int main(int argc, char** argv)
{
    // One copy of the program at a time: a second one ends at once.
    const QString lockDir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QLockFile instanceLock(QDir(lockDir).filePath(QStringLiteral("Vorn2003.lock")));
    instanceLock.setStaleLockTime(0);
    if (!instanceLock.tryLock(0))
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn2003"));

    InitGlobals();

    QWidget start;
    start.setWindowTitle(QStringLiteral("Vorn2003 - ") + YearCaption);
    start.resize(9585 / 15, 7230 / 15);
    start.show();
    return app.exec();
}
