// vorn_mkmanuals <manual sources> <program folder>: writes the programme
// manuals as PDF files into the program folder's manual folders.
#include "ManualBuilder.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    // Laying out text needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vorn_mkmanuals <manual sources> <program folder>\n");
        return 2;
    }
    try {
        const auto built = manuals::BuildManuals(args.at(1), args.at(2));
        std::printf("%d manuals written\n", static_cast<int>(built.size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorn_mkmanuals: %s\n", e.what());
        return 1;
    }
    return 0;
}
