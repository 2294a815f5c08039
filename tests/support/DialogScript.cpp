/*
 * Answers the program's dialogs from a test's script, so that nobody has to click a real window. A
 * test queues answers by kind of dialog; Install then replaces the handlers of the dialog seams
 * with lambdas that record the request and take the next answer off the front of its queue. A
 * dialog that finds its queue empty fails the running test and gets a fallback reply, so the test
 * goes on instead of waiting. The lambdas hold a pointer to the script, which stays valid because
 * Instance returns one static object.
 */
#include "DialogScript.h"

#include "sys/System.h"
#include "ui/PrintDialog.h"

#include <QPrinter>

#include <gtest/gtest.h>

DialogScript& DialogScript::Instance()
{
    static DialogScript script;
    return script;
}

void DialogScript::AnswerMsgBox(int answer)
{
    m_msgAnswers << answer;
}

void DialogScript::AnswerMsgBoxesContaining(const QString& part, int answer)
{
    m_msgRules << qMakePair(part, answer);
}

void DialogScript::ChooseFile(const QString& path)
{
    // A null string in this queue stands for a cancel, so a null path is turned into an empty
    // string that is not null and still counts as a choice.
    m_fileAnswers << (path.isNull() ? QStringLiteral("") : path);
}

void DialogScript::CancelFileDialog()
{
    m_fileAnswers << QString();
}

void DialogScript::AnswerPrompt(const PromptReply& reply)
{
    m_promptAnswers << reply;
}

void DialogScript::AnswerPromptText(const QString& text)
{
    PromptReply reply;
    // The result tells the replies apart: 1 is OK and 2 is the cancel in CancelPrompt, so empty
    // text with 1 is still an answer.
    reply.result = 1;
    reply.text = text;
    m_promptAnswers << reply;
}

void DialogScript::AnswerPromptCheck(bool checked)
{
    PromptReply reply;
    reply.result = 1;
    reply.checked = checked;
    m_promptAnswers << reply;
}

void DialogScript::AnswerPromptOption(int choice)
{
    PromptReply reply;
    reply.result = 1;
    reply.choice = choice;
    m_promptAnswers << reply;
}

void DialogScript::AnswerPromptChoices(const QStringList& chosen)
{
    PromptReply reply;
    reply.result = 1;
    reply.chosen = chosen;
    m_promptAnswers << reply;
}

void DialogScript::CancelPrompt()
{
    PromptReply reply;
    reply.result = 2;
    m_promptAnswers << reply;
}

void DialogScript::PrintToPdf(const QString& path)
{
    m_printAnswers << (path.isNull() ? QStringLiteral("") : path);
}

void DialogScript::CancelPrint()
{
    m_printAnswers << QString();
}

void DialogScript::Reset()
{
    m_msgAnswers.clear();
    m_msgRules.clear();
    m_fileAnswers.clear();
    m_msgBoxes.clear();
    m_fileDialogs.clear();
    m_promptAnswers.clear();
    m_prompts.clear();
    m_printAnswers.clear();
    m_printDialogs = 0;
}

void DialogScript::Install()
{
    SetMsgBoxHandler([this](const QString& prompt, int style, const QString& title) {
        m_msgBoxes << ShownMsgBox{prompt, title, style};
        // A matching rule is not used up and leaves the queue as it was; if two match, the one
        // added first wins.
        for (const auto& rule : m_msgRules) {
            if (prompt.contains(rule.first))
                return rule.second;
        }
        if (m_msgAnswers.isEmpty()) {
            ADD_FAILURE() << "Unscripted message box: \"" << prompt.toStdString() << "\" ("
                          << MsgBoxButtonsText(style).toStdString() << ")";
            // Answer the least harmful way: Cancel or No where offered.
            switch (style & 0x7) {
            case vbYesNo: return int(vbNo);
            case vbOKOnly: return int(vbOK);
            default: return int(vbCancel);
            }
        }
        return m_msgAnswers.takeFirst();
    });
    CommonDialog::SetHandler([this](CommonDialog& dialog, CommonDialog::Kind kind) {
        m_fileDialogs << ShownFileDialog{
            kind,         dialog.DialogTitle,      dialog.Filter, dialog.DefaultExt, dialog.FileName,
            dialog.Flags, dialog.StartFolder(kind)};
        if (m_fileAnswers.isEmpty()) {
            ADD_FAILURE() << "Unscripted file dialog: \"" << dialog.DialogTitle.toStdString() << "\"";
            return false;
        }
        const QString answer = m_fileAnswers.takeFirst();
        if (answer.isNull())
            return false;
        dialog.FileName = answer;
        return true;
    });
    SetPromptHandler([this](const PromptRequest& request) {
        m_prompts << request;
        if (m_promptAnswers.isEmpty()) {
            ADD_FAILURE() << "Unscripted prompt: \"" << request.prompt.toStdString() << "\" ("
                          << request.kind.toStdString() << ")";
            return PromptReply{};
        }
        return m_promptAnswers.takeFirst();
    });
    SetPrintDialogHandler([this](QPrinter& printer, QWidget*) {
        ++m_printDialogs;
        if (m_printAnswers.isEmpty()) {
            ADD_FAILURE() << "Unscripted print dialog";
            return false;
        }
        const QString answer = m_printAnswers.takeFirst();
        if (answer.isNull())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer);
        return true;
    });
    // Ending the program becomes an exception, so a test can catch it and read the exit code while
    // the test process goes on.
    sys::SetEndProgramHandler([](int code) { throw ProgramEnded(code); });
}
