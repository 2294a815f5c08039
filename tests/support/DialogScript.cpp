#include "DialogScript.h"

#include "sys/System.h"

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

void DialogScript::ChooseFile(const QString& path)
{
    m_fileAnswers << (path.isNull() ? QStringLiteral("") : path);
}

void DialogScript::CancelFileDialog()
{
    m_fileAnswers << QString();
}

void DialogScript::Reset()
{
    m_msgAnswers.clear();
    m_fileAnswers.clear();
    m_msgBoxes.clear();
    m_fileDialogs.clear();
}

void DialogScript::Install()
{
    SetMsgBoxHandler([this](const QString& prompt, int style, const QString& title) {
        m_msgBoxes << ShownMsgBox{prompt, title, style};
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
        m_fileDialogs << ShownFileDialog{kind, dialog.DialogTitle, dialog.Filter, dialog.DefaultExt, dialog.FileName,
                                         dialog.Flags};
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
    sys::SetEndProgramHandler([](int code) { throw ProgramEnded(code); });
}
