#pragma once
// What a form shows, as a user sees it on its picture: one line per visible
// control that has a name, in the order of their names, with the text it
// shows and its state, e.g.
//   cmdHelp "&Help" disabled
//   optUserInput1 "Small Customer" checked
//   txtUserInput "Harbor Lights"
//   imgIcon picture
//   lstProjects ["Harbor Lights - 2003" selected, "Depot - 2003"]
// Labels, buttons, check boxes and options show their text; entry boxes,
// text areas and drop-down lists the text in them; lists their entries;
// frames and other containers are listed by name only.

#include <QStringList>

class QWidget;

QStringList ShownControls(const QWidget* form);
