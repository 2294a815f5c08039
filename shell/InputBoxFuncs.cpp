#include "shell/InputBoxFuncs.h"

#include "shell/ManualFuncs.h"
#include "shell/Page.h"
#include "shell/PromptForms.h"
#include "shell/Utils.h"
#include "ui/PromptSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>

#include <limits>
#include <memory>

namespace {

// The help reference as the prompt keeps it: empty, unchanged when it
// names a path, else behind the manual folder of the programme year.
QString ResolveHelpRef(const QString& helpRef)
{
    if (helpRef.isEmpty())
        return QString();
    qint16 year = 0;
    return GetManualFilePath(helpRef, year);
}

// Loads a prompt form for one question (its load handler runs). Each kind
// has one form: while it waits for an answer, a further request brings it
// to the front and gets no form (the routine answers Cancel).
template <class Form>
std::unique_ptr<Form> LoadPrompt()
{
    static QPointer<Form> loaded;
    if (loaded) {
        loaded->BringToFront();
        return nullptr;
    }
    auto form = std::make_unique<Form>();
    loaded = form.get();
    form->hide();
    form->FormLoad();
    return form;
}

// Unloads the form after the question: its centre becomes the prompt centre.
template <class Form>
void UnloadPrompt(std::unique_ptr<Form>& form)
{
    form->FormUnload();
    form.reset();
}

// Asks on the loaded form of that kind: fill sets it up, and read takes the
// answer when the user chose OK. The form's result; 2 when no form loads.
template <class Form, class Fill, class Read>
qint16 AskOnForm(const QString& prompt, const QString& helpRef, QWidget* owner, Fill fill, Read read)
{
    auto form = LoadPrompt<Form>();
    if (!form)
        return 2;
    form->SetPrompt(prompt);
    fill(*form);
    form->sHelpRef = ResolveHelpRef(helpRef);
    form->ShowAndWait(owner);
    const qint16 result = form->iResult;
    if (result == 1)
        read(*form);
    UnloadPrompt(form);
    return result;
}

// A question asked for a page that is being unloaded (the user left the
// project while the code that asks was waiting) is not shown: it counts
// as cancelled, so that nothing of the page left comes up again.
bool OwnerLeft(const QWidget* owner)
{
    const auto* page = owner ? qobject_cast<const Page*>(owner->window()) : nullptr;
    return page && page->IsUnloading();
}

// The scripted answer when a handler stands in for the dialogs.
bool Scripted(PromptRequest request, PromptReply& reply)
{
    const PromptHandler& handler = CurrentPromptHandler();
    if (!handler)
        return false;
    reply = handler(request);
    return true;
}

// The result of a scripted answer, 1 for OK and 2 for anything else; take
// stores the answer's value when it is OK.
template <class Take>
qint16 ScriptedResult(const PromptReply& reply, Take take)
{
    if (reply.result == 1)
        take();
    return reply.result == 1 ? 1 : 2;
}

PromptRequest Request(const char* kind, const QString& prompt, const QString& helpRef)
{
    PromptRequest r;
    r.kind = QString::fromLatin1(kind);
    r.prompt = prompt;
    r.helpRef = helpRef;
    return r;
}

// Fills a list and selects the last item equal to the default, else the first.
void FillSelectingDefault(QComboBox* combo, const QStringList& items, const QString& defaultItem)
{
    combo->clear();
    int selected = 0;
    for (int i = 0; i < items.size(); ++i) {
        combo->addItem(items.at(i));
        if (items.at(i) == defaultItem)
            selected = i;
    }
    combo->setCurrentIndex(items.isEmpty() ? -1 : selected);
}

// The first field of every row, from the first row on; the set ends at its end.
QStringList FirstFieldTexts(ado::Recordset& rs, bool skipEmpty)
{
    QStringList texts;
    if (rs.Bof() && rs.Eof())
        return texts;
    rs.MoveFirst();
    while (!rs.Eof()) {
        const QVariant v = rs.Fields(0).Value();
        const QString text = v.isNull() ? QString() : v.toString();
        if (!skipEmpty || !text.isEmpty())
            texts << text;
        rs.MoveNext();
    }
    return texts;
}

// The text without the empty lines and blanks after its last word: an Enter
// too many at the end of a note is no part of it.
QString WithoutTrailingBlankLines(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

qint16 AskText(const char* kind, bool multiLine, const QString& prompt, const QString& defaultText, QWidget* owner,
               const QString& helpRef, QString& out, qint16 maxLength)
{
    if (OwnerLeft(owner))
        return 2;
    PromptReply reply;
    PromptRequest request = Request(kind, prompt, helpRef);
    request.defaultText = defaultText;
    request.maxLength = maxLength;
    if (Scripted(request, reply))
        return ScriptedResult(reply, [&] { out = maxLength > 0 ? reply.text.left(maxLength) : reply.text; });
    if (multiLine) {
        return AskOnForm<frmMultiTextInputPrompt>(
            prompt, helpRef, owner,
            [&](frmMultiTextInputPrompt& form) {
                form.SetMaxLength(maxLength);
                form.txtUserInput->setPlainText(defaultText);
            },
            [&](frmMultiTextInputPrompt& form) { out = WithoutTrailingBlankLines(form.txtUserInput->toPlainText()); });
    }
    return AskOnForm<frmTextInputPrompt>(
        prompt, helpRef, owner,
        [&](frmTextInputPrompt& form) {
            // 0: no limit (a text box would otherwise stop at 32767 characters).
            form.txtUserInput->setMaxLength(maxLength > 0 ? maxLength : std::numeric_limits<int>::max());
            form.txtUserInput->setText(defaultText);
        },
        [&](frmTextInputPrompt& form) { out = form.txtUserInput->text(); });
}

qint16 AskList(const char* kind, const QString& prompt, const QString& defaultItem, const QStringList& items,
               QWidget* owner, const QString& helpRef, QString& out)
{
    if (OwnerLeft(owner))
        return 2;
    PromptReply reply;
    PromptRequest request = Request(kind, prompt, helpRef);
    request.defaultText = defaultItem;
    request.items = items;
    if (Scripted(request, reply))
        return ScriptedResult(reply, [&] { out = reply.text; });
    return AskOnForm<frmComboInputPrompt>(
        prompt, helpRef, owner,
        [&](frmComboInputPrompt& form) { FillSelectingDefault(form.cmbUserInput, items, defaultItem); },
        [&](frmComboInputPrompt& form) { out = form.cmbUserInput->currentText(); });
}

} // namespace

qint16 PromptText(const QString& prompt, const QString& defaultText, QWidget* owner, const QString& helpRef,
                  QString& out, qint16 maxLength)
{
    return AskText("PromptText", false, prompt, defaultText, owner, helpRef, out, maxLength);
}

qint16 PromptMultiLineText(const QString& prompt, const QString& defaultText, QWidget* owner, const QString& helpRef,
                           QString& out, qint16 maxLength)
{
    return AskText("PromptMultiLineText", true, prompt, defaultText, owner, helpRef, out, maxLength);
}

qint16 PromptList(const QString& prompt, const QString& defaultItem, const QStringList& items, QWidget* owner,
                  const QString& helpRef, QString& out)
{
    return AskList("PromptList", prompt, defaultItem, items, owner, helpRef, out);
}

qint16 PromptListFromRecordset(const QString& prompt, const QString& defaultItem, ado::Recordset& rs, QWidget* owner,
                               const QString& helpRef, QString& out)
{
    return AskList("PromptListFromRecordset", prompt, defaultItem, FirstFieldTexts(rs, false), owner, helpRef, out);
}

qint16 PromptEditableList(const QString& prompt, ado::Recordset& rs, QWidget* owner, const QString& helpRef,
                          QString& out)
{
    if (OwnerLeft(owner))
        return 2;
    const QStringList items = FirstFieldTexts(rs, true);
    PromptReply reply;
    PromptRequest request = Request("PromptEditableList", prompt, helpRef);
    request.items = items;
    if (Scripted(request, reply))
        return ScriptedResult(reply, [&] { out = reply.text; });
    return AskOnForm<frmComboDropdownPrompt>(
        prompt, helpRef, owner,
        [&](frmComboDropdownPrompt& form) {
            form.cmbUserInput->clear();
            form.cmbUserInput->addItems(items);
            form.cmbUserInput->setCurrentIndex(-1);
            form.cmbUserInput->setEditText(QString());
        },
        [&](frmComboDropdownPrompt& form) { out = form.cmbUserInput->currentText(); });
}

qint16 PromptCheckList(const QString& prompt, const QStringList& items, int most, QWidget* owner,
                       const QString& helpRef, QStringList& out)
{
    if (OwnerLeft(owner))
        return 2;
    PromptReply reply;
    PromptRequest request = Request("PromptCheckList", prompt, helpRef);
    request.items = items;
    request.maxLength = most;
    if (Scripted(request, reply))
        return ScriptedResult(reply, [&] { out = reply.chosen; });
    return AskOnForm<frmCheckListPrompt>(
        prompt, helpRef, owner, [&](frmCheckListPrompt& form) { form.SetEntries(items, most); },
        [&](frmCheckListPrompt& form) { out = form.CheckedEntries(); });
}

qint16 PromptCheck(const QString& prompt, const QString& caption, bool initialState, QWidget* owner,
                   const QString& helpRef, bool& out)
{
    if (OwnerLeft(owner))
        return 2;
    PromptReply reply;
    PromptRequest request = Request("PromptCheck", prompt, helpRef);
    request.caption1 = caption;
    request.state = initialState;
    if (Scripted(request, reply))
        return ScriptedResult(reply, [&] { out = reply.checked; });
    return AskOnForm<frmCheckInputPrompt>(
        prompt, helpRef, owner,
        [&](frmCheckInputPrompt& form) {
            form.chkUserInput->setText(caption);
            form.chkUserInput->setChecked(initialState);
        },
        [&](frmCheckInputPrompt& form) { out = form.chkUserInput->isChecked(); });
}

qint16 PromptOption(const QString& prompt, const QString& caption1, const QString& caption2, bool option1,
                    QWidget* owner, const QString& helpRef, qint16& out)
{
    if (OwnerLeft(owner))
        return 2;
    PromptReply reply;
    PromptRequest request = Request("PromptOption", prompt, helpRef);
    request.caption1 = caption1;
    request.caption2 = caption2;
    request.state = option1;
    if (Scripted(request, reply))
        return ScriptedResult(reply, [&] { out = reply.choice == 1 ? 1 : 2; });
    return AskOnForm<frmOptionInputPrompt>(
        prompt, helpRef, owner,
        [&](frmOptionInputPrompt& form) {
            form.optUserInput1->setText(caption1);
            form.optUserInput2->setText(caption2);
            form.optUserInput2->setChecked(true);
            form.optUserInput1->setChecked(option1);
        },
        [&](frmOptionInputPrompt& form) { out = form.optUserInput1->isChecked() ? 1 : 2; });
}

qint16 PromptGrid(const QString& prompt, const QStringList& column1, const QStringList& column2, QWidget* owner,
                  const QStringList& furtherTexts)
{
    if (OwnerLeft(owner))
        return 1;
    Q_UNUSED(furtherTexts);
    PromptReply reply;
    PromptRequest request = Request("PromptGrid", prompt, QString());
    request.items = column1;
    request.items2 = column2;
    if (Scripted(request, reply))
        return 1;
    auto form = LoadPrompt<frmFlexGridPrompt>();
    if (!form)
        return 1;
    form->SetPrompt(prompt);
    QTableWidget* grid = form->gridSummary;
    grid->setRowCount(static_cast<int>(column1.size()));
    for (int i = 0; i < column1.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(column1.at(i)));
        grid->setItem(i, 1, new QTableWidgetItem(column2.value(i)));
    }
    form->ShowAndWait(owner);
    UnloadPrompt(form);
    return 1;
}
