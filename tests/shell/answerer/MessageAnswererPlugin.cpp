// A Qt plugin for the program that the start-up tests start: loaded through
// QT_QPA_GENERIC_PLUGINS=vornmessageanswerer (with QT_PLUGIN_PATH naming the
// folder above its "generic" folder), it writes the icon and text of every
// message box the program shows to the error output, one line each starting
// with "[message box] ", and presses the box's default button, as a user who
// read it would. The tests read what the user was told and the program's
// exit status.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtGui/qgenericplugin.h>

#include <cstdio>

namespace {

// Which standard icon the message shows, by its picture.
const char* IconName(const QLabel* icon)
{
    if (!icon || !icon->isVisibleTo(icon->window()))
        return "None";
    const QImage shown = icon->pixmap().toImage();
    const int size = shown.width();
    const struct {
        QStyle::StandardPixmap pixmap;
        const char* name;
    } icons[] = {
        {QStyle::SP_MessageBoxCritical, "Critical"},
        {QStyle::SP_MessageBoxWarning, "Exclamation"},
        {QStyle::SP_MessageBoxInformation, "Information"},
        {QStyle::SP_MessageBoxQuestion, "Question"},
    };
    for (const auto& candidate : icons)
        if (icon->style()->standardIcon(candidate.pixmap, nullptr, icon).pixmap(size, size).toImage() == shown)
            return candidate.name;
    return "Unknown";
}

// The program's message boxes are dialogs with a text label "msgText", an
// icon label "msgIcon" and a row of buttons, the default one first to press.
class Answerer : public QObject {
public:
    Answerer() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QDialog*>(watched);
        const QLabel* text = box ? box->findChild<QLabel*>(QStringLiteral("msgText")) : nullptr;
        if (text && event->type() == QEvent::Show) {
            const QByteArray shown = text->text().toUtf8().replace('\n', "\\n");
            std::fprintf(stderr, "[message box] %s: %s\n", IconName(box->findChild<QLabel*>(QStringLiteral("msgIcon"))),
                         shown.constData());
            std::fflush(stderr);
            QTimer::singleShot(0, box, [guard = QPointer<QDialog>(box)] {
                if (!guard)
                    return;
                for (QPushButton* button : guard->findChildren<QPushButton*>())
                    if (button->isDefault()) {
                        button->click();
                        return;
                    }
                guard->reject();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class MessageAnswererPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "MessageAnswerer.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QLatin1String("vornmessageanswerer"), Qt::CaseInsensitive) == 0 ? new Answerer : nullptr;
    }
};

#include "MessageAnswererPlugin.moc"
