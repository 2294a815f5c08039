#pragma once
// Scripted answers for the dialog seams: message boxes and file dialogs are
// answered from queues, every one shown is logged, and one nobody scripted
// fails the running test instead of blocking it.

#include "ui/CommonDialog.h"
#include "ui/MsgBox.h"
#include "ui/PromptSeam.h"

#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>

struct ShownMsgBox {
    QString prompt;
    QString title;
    int style = 0;
    QString buttons() const { return MsgBoxButtonsText(style); }
    QString icon() const { return MsgBoxIconText(style); }
};

struct ShownFileDialog {
    CommonDialog::Kind kind;
    QString title;
    QString filter;
    QString defaultExt;
    QString fileName; // as set before showing
    int flags = 0;
    QString startFolder; // the folder the dialog opens in
};

// Thrown by the test handler of sys::EndProgram.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int c) : std::runtime_error("program ended"), code(c) {}
    int code;
};

class DialogScript {
public:
    static DialogScript& Instance();

    // The next message box is answered with this button (vbYes, vbNo, vbOK …).
    void AnswerMsgBox(int answer);
    // Until the next Reset, every message box whose text contains `part` is
    // answered with this button, before the queue is consulted: for runs that
    // meet the same question many times (a whole project entered page by page).
    void AnswerMsgBoxesContaining(const QString& part, int answer);
    // The next file dialog chooses this file, or is cancelled.
    void ChooseFile(const QString& path);
    void CancelFileDialog();

    const QList<ShownMsgBox>& MsgBoxes() const { return m_msgBoxes; }
    const QList<ShownFileDialog>& FileDialogs() const { return m_fileDialogs; }
    QString LastPrompt() const { return m_msgBoxes.isEmpty() ? QString() : m_msgBoxes.constLast().prompt; }

    // The next prompt (PromptText, PromptList …) is answered with OK and this
    // text, check state or option; or is cancelled.
    void AnswerPrompt(const PromptReply& reply);
    void AnswerPromptText(const QString& text);
    void AnswerPromptCheck(bool checked);
    void AnswerPromptOption(int choice);
    // A check list answered with these entries checked.
    void AnswerPromptChoices(const QStringList& chosen);
    void CancelPrompt();
    const QList<PromptRequest>& Prompts() const { return m_prompts; }

    // The next print dialog prints into this PDF file, or is cancelled.
    void PrintToPdf(const QString& path);
    void CancelPrint();
    int PrintDialogsShown() const { return m_printDialogs; }

    // Clears queues and logs; reports answers that were scripted but never used.
    void Reset();
    int PendingAnswers() const
    {
        return static_cast<int>(m_msgAnswers.size() + m_fileAnswers.size() + m_promptAnswers.size()
                                + m_printAnswers.size());
    }

    // Installs the handlers of the seams (done once by the test main).
    void Install();

private:
    QList<int> m_msgAnswers;
    QList<QPair<QString, int>> m_msgRules;
    QList<QString> m_fileAnswers; // a null string is a cancel
    QList<ShownMsgBox> m_msgBoxes;
    QList<ShownFileDialog> m_fileDialogs;
    QList<PromptReply> m_promptAnswers;
    QList<PromptRequest> m_prompts;
    QList<QString> m_printAnswers; // a null string is a cancel
    int m_printDialogs = 0;
};

// While it lives, prompts show their real dialogs instead of the scripted answers.
class RealPromptDialogs {
public:
    RealPromptDialogs() : m_saved(SetPromptHandler(nullptr)) {}
    ~RealPromptDialogs() { SetPromptHandler(m_saved); }
    RealPromptDialogs(const RealPromptDialogs&) = delete;
    RealPromptDialogs& operator=(const RealPromptDialogs&) = delete;

private:
    PromptHandler m_saved;
};
