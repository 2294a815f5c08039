#pragma once
// The layout check of a page or prompt as the user sees it: text wider or
// taller than its label, button, check box or option; a number, or a text
// the user cannot edit, wider than its box, and a longer text that a box
// shows from elsewhere than its start; a list whose chosen entry does not fit
// it; a control outside the page or its container, under the footer or under
// another control; a grid whose columns or rows run past its view without a
// scroll bar that reaches them, a cell that does not show its text whole, a
// row taller than its text; a drop-down list narrower than its longest entry.
// Hidden controls do not count, and a control inside a frame does not
// overlap that frame.

#include <QList>
#include <QString>

class QWidget;

struct LayoutFault {
    QString control; // the control's object name (its class where it has none)
    QString text;    // the text it shows, where it has one
    QString fault;   // what is wrong
};

// Checks the form as it is laid out now (show it first, so that scroll bars
// and styles are in place).
QList<LayoutFault> CheckLayout(QWidget* form);

// One line per fault: "form: control "text": fault".
QString DescribeLayoutFaults(const QString& formName, const QList<LayoutFault>& faults);
