// The reference of the start-up benchmark: an empty Qt window, built with the
// same Qt and flags as the program, started and closed as the program is.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
