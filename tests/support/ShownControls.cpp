/*
 * Turns the visible controls of a form into sorted lines of text, so that a test can compare a
 * whole page with an expected list. ShownControls picks the named widgets at any depth, Line
 * describes each by its type and state, and Quoted keeps texts with line breaks on one line.
 */
#include "ShownControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

QString Quoted(const QString& text)
{
    QString shown = text;
    // The pair \r\n is replaced first; in the other order its \r would be left behind in the line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// A checked but disabled box named chkGas gives: chkGas "Gas" checked disabled. A widget of a type
// not handled here gives its name and, where it applies, "disabled".
QString Line(const QWidget* w)
{
    QString line = w->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (!label->pixmap().isNull())
            line += QStringLiteral(" picture");
        else
            line += QLatin1Char(' ') + Quoted(label->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        line += QLatin1Char(' ') + Quoted(button->text());
        if (button->isCheckable() && button->isChecked())
            line += QStringLiteral(" checked");
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        line += QLatin1Char(' ') + Quoted(edit->text());
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
        line += QLatin1Char(' ') + Quoted(plain->toPlainText());
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
        line += QLatin1Char(' ') + Quoted(rich->toPlainText());
    } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
        line += QLatin1Char(' ') + Quoted(list->currentText());
    } else if (const auto* items = qobject_cast<const QListWidget*>(w)) {
        QStringList shown;
        for (int i = 0; i < items->count(); ++i)
            shown << Quoted(items->item(i)->text())
                         + (items->item(i)->isSelected() ? QStringLiteral(" selected") : QString());
        line += QStringLiteral(" [") + shown.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (!w->isEnabled())
        line += QStringLiteral(" disabled");
    return line;
}

} // namespace

QStringList ShownControls(const QWidget* form)
{
    QStringList lines;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show if the form did, so the form itself need
        // not be on screen.
        const QString name = w->objectName();
        // Qt's own parts of a control (qt_spinbox_lineedit, the viewport of a list) are not controls of the form.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisibleTo(form))
            continue;
        lines << Line(w);
    }
    // Sorting makes the result independent of the order in which the controls were created.
    std::sort(lines.begin(), lines.end());
    return lines;
}
