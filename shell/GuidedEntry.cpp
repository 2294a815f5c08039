#include "shell/GuidedEntry.h"

#include "data/GlobalVars.h"
#include "shell/InputBoxFuncs.h"
#include "shell/KeyFilters.h"
#include "shell/Page.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>

namespace {

// The controls a step asks: the single control, or every element of the
// array, with the prompt text each is asked with (an element's tokens are
// expanded with its position counted from 0).
struct Asked {
    QWidget* control;
    QString prompt;
};

QList<Asked> ControlsToAsk(Page* page, const QString& name, const QString& prompt)
{
    QList<Asked> asked;
    if (QWidget* single = page->Control(name); single && !single->property("index").isValid()) {
        asked << Asked{single, prompt};
        return asked;
    }
    qint16 position = 0;
    for (QWidget* element : page->ArrayElements(name))
        asked << Asked{element, ExpandPromptTokens(prompt, position++)};
    return asked;
}

// A prompt's answer counts only while its page is loaded. The page behind a
// waiting prompt stays usable; when the user leaves it (Main Page, Cancel)
// the walk ends as if cancelled and writes nothing into the page left.
qint16 Answered(const Page* page, qint16 result)
{
    return page->IsUnloading() ? qint16(2) : result;
}

// Runs ask on each control in turn; stops at the first answer that is not OK.
qint16 AskEach(const QList<Asked>& controls, const std::function<qint16(const Asked&)>& ask)
{
    qint16 result = 0;
    for (const Asked& a : controls) {
        try {
            result = ask(a);
        } catch (...) {
            result = 0;
        }
        if (result != 0 && result != 1)
            return result;
    }
    return result;
}

// True when the box's mask holds the typed characters whole.
bool MaskHoldsWhole(const QLineEdit* edit, const QString& typed)
{
    QLineEdit trial;
    trial.setInputMask(edit->inputMask());
    trial.setText(typed);
    return TypedIntoMask(edit->inputMask(), trial.text()).compare(typed, Qt::CaseInsensitive) == 0;
}

// Writes an answer into a one-line box. A masked box (phone, fax) takes the
// typed characters into the places of its mask, whatever separators the
// user wrote; an answer its mask cannot hold whole is refused, and the box
// keeps its value rather than a part of the answer.
void WriteBoxText(QLineEdit* edit, const QString& answer)
{
    if (edit->inputMask().isEmpty()) {
        edit->setText(answer);
        return;
    }
    const QString typed = TypedIntoMask(edit->inputMask(), answer);
    if (MaskHoldsWhole(edit, typed))
        edit->setText(typed);
}

// Why a one-line box does not take an answer, or nothing when it takes it:
// a figure that the measure's results need above 0 is not above 0, or a
// phone number that its mask would hold has only part of its digits. The
// walk then says why and asks again.
QString RefusalOf(const QLineEdit* edit, const QString& answer)
{
    if (IsNeededAboveZero(edit) && !IsNumberAboveZero(answer))
        return NumberBoxCaption(edit)
               + QStringLiteral(" must be greater than 0: the savings of this measure cannot "
                                "be computed without it.");
    if (!edit->inputMask().isEmpty()) {
        const QString typed = TypedIntoMask(edit->inputMask(), answer);
        if (MaskHoldsWhole(edit, typed) && FillsPartOfMask(edit->inputMask(), typed))
            return PartOfMaskMessage(edit, answer);
    }
    return QString();
}

int MaxLengthOf(const QLineEdit* edit)
{
    // A box without a limit holds the platform's largest length.
    return edit->maxLength() >= 32767 ? 0 : edit->maxLength();
}

} // namespace

qint16 StepList(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef)
{
    const QList<Asked> controls = ControlsToAsk(page, controlName, prompt);
    const bool isArray = !controls.isEmpty() && controls.first().control->property("index").isValid();
    return AskEach(controls, [&](const Asked& a) -> qint16 {
        auto* combo = qobject_cast<QComboBox*>(a.control);
        if (!combo)
            return 0;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        if (items.isEmpty()) {
            combo->setCurrentIndex(-1);
            return 0;
        }
        if (isArray && items.size() == 1) {
            combo->setCurrentIndex(0);
            return 0;
        }
        QString answer;
        const qint16 r =
            Answered(page, PromptList(a.prompt, combo->currentIndex() >= 0 ? combo->currentText() : QString(), items,
                                      page, helpRef, answer));
        if (r == 1) {
            const int at = static_cast<int>(items.indexOf(answer));
            if (at >= 0)
                combo->setCurrentIndex(at);
        }
        return r;
    });
}

qint16 StepText(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef)
{
    return AskEach(ControlsToAsk(page, controlName, prompt), [&](const Asked& a) -> qint16 {
        auto* edit = qobject_cast<QLineEdit*>(a.control);
        if (!edit)
            return 0;
        QString shown = edit->text();
        for (;;) {
            QString answer;
            const qint16 r = Answered(
                page, PromptText(a.prompt, shown, page, helpRef, answer, static_cast<qint16>(MaxLengthOf(edit))));
            if (r != 1)
                return r;
            const QString refusal = RefusalOf(edit, answer);
            if (refusal.isEmpty()) {
                WriteBoxText(edit, answer);
                return r;
            }
            // The box keeps its value; the prompt comes again with the answer.
            Warn(refusal);
            if (page->IsUnloading())
                return qint16(2);
            shown = answer;
        }
    });
}

qint16 StepMultiLineText(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef)
{
    return AskEach(ControlsToAsk(page, controlName, prompt), [&](const Asked& a) -> qint16 {
        const qint16 maxLength = static_cast<qint16>(a.control->property("MaxLength").toInt());
        QString answer;
        if (auto* text = qobject_cast<QPlainTextEdit*>(a.control)) {
            const qint16 r =
                Answered(page, PromptMultiLineText(a.prompt, text->toPlainText(), page, helpRef, answer, maxLength));
            if (r == 1)
                text->setPlainText(answer);
            return r;
        }
        if (auto* rich = qobject_cast<QTextEdit*>(a.control)) {
            const qint16 r =
                Answered(page, PromptMultiLineText(a.prompt, rich->toPlainText(), page, helpRef, answer, maxLength));
            if (r == 1)
                rich->setPlainText(answer);
            return r;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(a.control)) {
            const qint16 r = Answered(page, PromptMultiLineText(a.prompt, edit->text(), page, helpRef, answer,
                                                                static_cast<qint16>(MaxLengthOf(edit))));
            if (r == 1)
                edit->setText(answer);
            return r;
        }
        return 0;
    });
}

qint16 StepCheck(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef)
{
    return AskEach(ControlsToAsk(page, controlName, prompt), [&](const Asked& a) -> qint16 {
        auto* box = qobject_cast<QAbstractButton*>(a.control);
        if (!box)
            return 0;
        bool answer = false;
        const qint16 r = Answered(page, PromptCheck(a.prompt, box->text(), box->isChecked(), page, helpRef, answer));
        if (r == 1)
            box->setChecked(answer);
        return r;
    });
}

qint16 StepCustomText(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef)
{
    // The masked phone and fax boxes: free text through the one-line prompt.
    return StepText(page, controlName, prompt, helpRef);
}

qint16 StepThroughForm(Page* page)
{
    if (!page || !WorkingConnection)
        return 1;
    qint16 result = 1;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT s.* FROM StepByStep s, Forms f WHERE s.FormID = f.ID AND f.Name = ? ORDER BY s.ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {page->FormName()});
    while (!rs.Eof()) {
        const QVariant typeValue = rs[QStringLiteral("FieldType")].Value();
        const QVariant nameValue = rs[QStringLiteral("Name")].Value();
        const qint16 fieldType = SafeCInt(typeValue);
        const QString name = SafeCStr(nameValue);
        const QString prompt = SafeCStr(rs[QStringLiteral("Prompt")].Value());
        const QString helpRef = SafeCStr(rs[QStringLiteral("HelpRef")].Value());
        rs.MoveNext();
        if (typeValue.isNull() || nameValue.isNull())
            continue;

        // The row's control: the single control, or the array's lowest element.
        const QList<QWidget*> elements = page->ArrayElements(name);
        QWidget* control = elements.isEmpty() ? page->Control(name) : elements.first();
        if (!control || !Page::IsShownAndEnabled(control)
            || control->property("Tag").toString() == QStringLiteral("ReadOnly"))
            continue;

        qint16 step = 0;
        switch (fieldType) {
        case 1: step = StepList(page, name, prompt, helpRef); break;
        case 3: step = StepText(page, name, prompt, helpRef); break;
        case 4: step = StepCheck(page, name, prompt, helpRef); break;
        case 5: step = StepMultiLineText(page, name, prompt, helpRef); break;
        case 6: step = StepCustomText(page, name, prompt, helpRef); break;
        default: break;
        }
        if (step == 2) {
            result = 2;
            break;
        }
    }
    rs.Close();
    return result;
}
