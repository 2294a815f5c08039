// The reference of the start-up benchmark: an empty Qt window, built with the
// same Qt and flags as the program, started and closed as the program is.
// With --label the window holds one line of text: what any window that shows
// text pays before it is mapped (the font database, the first font, the
// desktop's accessibility check that setting a label's text makes).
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
