#pragma once
// The shell's prompt routines (a line of text, a list, a check box …) ask
// through this seam first: when a handler is installed it answers instead of
// the prompt dialog, so that tests of the pages that ask can script the answers.

#include <QString>
#include <QStringList>

#include <functional>

struct PromptRequest {
    QString kind;        // the routine: "PromptText", "PromptList", "PromptCheck" …
    QString prompt;      // the prompt label's text
    QString defaultText; // the text or item shown at first
    QStringList items;   // list entries, or the grid's first column
    QStringList items2;  // the grid's second column
    QString caption1;    // check-box caption, or option 1's caption
    QString caption2;    // option 2's caption
    bool state = false;  // initial check state, or option 1 selected
    int maxLength = 0;   // 0 = no limit; for a check list, the most entries it takes
    QString helpRef;     // as the caller passed it
};

struct PromptReply {
    int result = 2;       // 1 OK, 2 Cancel
    QString text;         // text typed or item chosen
    bool checked = false; // check box state
    int choice = 1;       // option chosen, 1 or 2
    QStringList chosen;   // the entries checked in a check list
};

using PromptHandler = std::function<PromptReply(const PromptRequest& request)>;
// Installs a handler that answers every prompt; an empty handler lets the
// prompt dialogs show. Returns the previous handler.
PromptHandler SetPromptHandler(PromptHandler handler);
// The installed handler (empty when the dialogs show).
const PromptHandler& CurrentPromptHandler();
