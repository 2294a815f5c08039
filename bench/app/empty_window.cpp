// The references of the start-up benchmark: a Qt window built with the same
// Qt and flags as the program, started and closed as the program is; empty,
// the reference of the program's end, or with --label holding one line of
// text, the reference of its start: what any window that shows text pays
// before it is mapped (the font database, the first font, the desktop's
// accessibility check that setting a label's text makes).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(label ? QStringLiteral("Window with one label") : QStringLiteral("Empty window"));
    if (label)
        new QLabel(QStringLiteral("Administered by:"), &window);
    window.resize(640, 480);
    window.show();
    return app.exec();
}
