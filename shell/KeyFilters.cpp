#include "shell/KeyFilters.h"

#include "data/GlobalVars.h"
#include "shell/Page.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QValidator>

namespace {

const char* const kNumberBox = "numberBox";
const char* const kGuarded = "vornNumberBoxGuarded";

bool HoldsEnteredNumber(const QLineEdit* box)
{
    // A box the user cannot type into holds whatever the page put there.
    if (!box->isEnabled() || box->isReadOnly())
        return true;
    double value = 0;
    return EnteredNumber(box->text(), value);
}

// True while the refusal message of a box is up: the focus moves it causes
// are no leaving of the box.
bool Refusing = false;

void RefuseEntry(QLineEdit* box)
{
    if (Refusing)
        return;
    QScopedValueRollback<bool> refusing(Refusing, true);
    const QPointer<QLineEdit> kept(box);
    Warn(NumberBoxCaption(box) + QStringLiteral(": \"") + box->text() + QStringLiteral("\" is not a number.\n")
         + QStringLiteral("Type the number with commas only between groups of three digits, as in 1,234.5."));
    if (kept && kept->isVisible()) {
        kept->setFocus(Qt::OtherFocusReason);
        SelectAllText(kept);
    }
}

// The page's Cancel keeps nothing of what the page shows: it may be pressed
// whatever a box holds.
bool IsCancelButton(const QWidget* widget)
{
    return qobject_cast<const QPushButton*>(widget) && widget->objectName() == QLatin1String("cmdCancel");
}

// Esc presses the page's cancel button: allowed when that is its Cancel.
bool EscapeKeepsNothing(const QLineEdit* box)
{
    const auto* page = qobject_cast<const Page*>(box->window());
    return page && IsCancelButton(page->CancelButton());
}

// True when a press on the widget would act on the page: a button, a list,
// another box (the widget or a container of it up to the window takes the
// focus on a click). A press on a label or the page's background does not.
bool TakesInput(const QWidget* widget)
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractButton*>(w) || (w->focusPolicy() & Qt::ClickFocus))
            return true;
    }
    return false;
}

// The number box that a click took the focus from while its text was not a
// well-formed number: the press of that click is not delivered, and the box
// is refused once the click is over.
QPointer<QLineEdit> RefusedByClick;

void RefuseAfterClick(QLineEdit* box)
{
    RefusedByClick = box;
    QTimer::singleShot(0, box, [box] {
        RefusedByClick = nullptr;
        RefuseEntry(box);
    });
}

// Watches the presses and shortcuts of the whole program: while the focus is
// in a number box that does not hold a well-formed number, nothing else of
// its page may act (but its Cancel).
class LeaveGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::Shortcut)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target)
            return false;
        // The click has already taken the focus from the box (the press
        // gives the focus before it reaches its widget): the press goes no further.
        if (RefusedByClick && type != QEvent::Shortcut && target->window() == RefusedByClick->window())
            return true;
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!box || !IsNumberBox(box) || Refusing)
            return false;
        if (target == box || box->isAncestorOf(target) || target->window() != box->window())
            return false;
        if (type != QEvent::Shortcut && !TakesInput(target))
            return false;
        if (IsCancelButton(target) || HoldsEnteredNumber(box))
            return false;
        RefuseEntry(box);
        return true;
    }
};

void InstallLeaveGuard()
{
    static QPointer<LeaveGuard> guard;
    if (guard || !qApp)
        return;
    guard = new LeaveGuard(qApp);
    qApp->installEventFilter(guard);
}

// Selects the box's text when it takes the focus, and keeps the focus in
// the box while its text is not a well-formed number when the keys that
// leave it (Tab, Shift+Tab, Enter, Esc) are pressed.
class NumberBoxGuard : public QObject {
public:
    explicit NumberBoxGuard(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret (a
            // press moves the caret once the focus has arrived).
            QPointer<QLineEdit> box(m_box);
            QTimer::singleShot(0, this, [box] {
                if (box && box->hasFocus())
                    SelectAllText(box);
            });
            return false;
        }
        if (event->type() == QEvent::FocusOut) {
            // A click on another control of the page.
            QWidget* next = QApplication::focusWidget();
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && !Refusing && next
                && next->window() == m_box->window() && !IsCancelButton(next) && !HoldsEnteredNumber(m_box))
                RefuseAfterClick(m_box);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool leaves = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
                            || key == Qt::Key_Enter || (key == Qt::Key_Escape && !EscapeKeepsNothing(m_box));
        if (!leaves || HoldsEnteredNumber(m_box))
            return false;
        RefuseEntry(m_box);
        return true;
    }

private:
    QLineEdit* m_box;
};

class NumberKeyFilter : public QObject {
public:
    NumberKeyFilter(QLineEdit* box, NumberKeys kind) : QObject(box), m_box(box), m_kind(kind) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!TypesCharacter(key))
            return false;
        qint16 code = static_cast<qint16>(key->text().at(0).unicode());
        if (m_kind == NumberKeys::Integer)
            IntegerKeyFilter(TextBeforeTypedCharacter(m_box), code);
        else
            DecimalKeyFilter(TextBeforeTypedCharacter(m_box), code);
        return code == 0;
    }

private:
    QLineEdit* m_box;
    NumberKeys m_kind;
};

// A validator that refuses a letter and takes a digit holds its box to numbers.
bool ValidatesNumbers(const QLineEdit* box)
{
    const QValidator* validator = box->validator();
    if (!validator)
        return false;
    QString letter = QStringLiteral("a");
    QString digit = QStringLiteral("1");
    int pos = 1;
    return validator->validate(letter, pos) == QValidator::Invalid
           && validator->validate(digit, pos) != QValidator::Invalid;
}

QString LabelText(const QLabel* label)
{
    QString text = label->text().trimmed();
    // An access key's marker is no part of the caption; a doubled one shows one ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// The caption of the label on the box's left in its row, and of the label
// above it in its column, as "column, row" when both are there.
QString LabelCaption(const QLineEdit* box)
{
    const QWidget* window = box->window();
    const QRect place(box->mapTo(window, QPoint(0, 0)), box->size());
    const QLabel* left = nullptr;
    const QLabel* above = nullptr;
    int leftGap = 0;
    int aboveGap = 0;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || LabelText(label).isEmpty())
            continue;
        const QRect r(label->mapTo(window, QPoint(0, 0)), label->size());
        if (r.right() <= place.left() && r.top() <= place.center().y() && r.bottom() >= place.center().y()) {
            const int gap = place.left() - r.right();
            if (!left || gap < leftGap) {
                left = label;
                leftGap = gap;
            }
        } else if (r.bottom() <= place.top() && r.left() <= place.center().x() && r.right() >= place.center().x()) {
            const int gap = place.top() - r.bottom();
            if (!above || gap < aboveGap) {
                above = label;
                aboveGap = gap;
            }
        }
    }
    if (left && above && aboveGap <= place.height())
        return LabelText(above) + QStringLiteral(", ") + LabelText(left);
    if (left)
        return LabelText(left);
    if (above && aboveGap <= place.height())
        return LabelText(above);
    return QString();
}

// The description of the box's guided-entry row on its page.
QString StepDescription(const QLineEdit* box)
{
    const auto* page = qobject_cast<const Page*>(box->window());
    if (!page || !WorkingConnection)
        return QString();
    const QString name = box->objectName();
    const bool element = box->property("index").isValid();
    const QString arrayName = element ? name.section(QLatin1Char('_'), 0, 0) : name;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT s.Name, s.Description FROM StepByStep s, Forms f WHERE s.FormID = f.ID "
                               "AND f.Name = ? AND (s.Name = ? OR s.Name = ?) ORDER BY s.ID"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {page->FormName(), name, arrayName});
        QString description;
        if (!rs.Eof())
            description = SafeCStr(rs[QStringLiteral("Description")].Value()).trimmed();
        rs.Close();
        if (element)
            description = ExpandPromptTokens(description, static_cast<qint16>(Page::ElementIndex(box)));
        return description.replace(QStringLiteral("&&"), QStringLiteral("&"));
    } catch (const ado::DbError&) {
        return QString();
    }
}

} // namespace

bool TypesCharacter(const QKeyEvent* key)
{
    const QString text = key->text();
    return text.size() == 1 && text.at(0).isPrint()
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

QString TextBeforeTypedCharacter(const QLineEdit* box)
{
    QString kept = box->text();
    if (box->hasSelectedText())
        kept.remove(box->selectionStart(), box->selectedText().size());
    return kept;
}

void DeclareNumberBox(QLineEdit* box)
{
    if (!box)
        return;
    box->setProperty(kNumberBox, true);
    if (box->property(kGuarded).toBool())
        return;
    box->setProperty(kGuarded, true);
    box->installEventFilter(new NumberBoxGuard(box));
    InstallLeaveGuard();
}

bool IsNumberBox(const QLineEdit* box)
{
    return box && box->property(kNumberBox).toBool();
}

void PrepareNumberBoxes(QWidget* form)
{
    if (!form)
        return;
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        // The edit fields inside lists and spin boxes are theirs.
        if (qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            continue;
        if (IsNumberBox(box) || (box->inputMask().isEmpty() && ValidatesNumbers(box)))
            DeclareNumberBox(box);
    }
}

QString NumberBoxCaption(const QLineEdit* box)
{
    if (!box)
        return QString();
    QString caption = StepDescription(box);
    if (caption.isEmpty())
        caption = LabelCaption(box);
    return caption.isEmpty() ? box->objectName() : caption;
}

bool NumberBoxesWellFormed(QWidget* form)
{
    if (!form)
        return true;
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        if (IsNumberBox(box) && box->isVisibleTo(form) && !HoldsEnteredNumber(box)) {
            RefuseEntry(box);
            return false;
        }
    }
    return true;
}

QString MaskLiterals(const QString& inputMask)
{
    static const QString kMaskCharacters = QStringLiteral("AaNnXx90Dd#HhBb><![]{}");
    const QString mask = inputMask.section(QLatin1Char(';'), 0, 0);
    QString literals;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask.at(i) == QLatin1Char('\\') && i + 1 < mask.size())
            literals += mask.at(++i);
        else if (!kMaskCharacters.contains(mask.at(i)))
            literals += mask.at(i);
    }
    return literals;
}

QString TypedIntoMask(const QString& inputMask, const QString& text)
{
    const QString literals = MaskLiterals(inputMask);
    QString typed;
    for (const QChar c : text)
        if (!literals.contains(c))
            typed += c;
    return typed;
}

namespace {

// The number of places of a mask: the characters it asks to be typed.
int MaskPlaces(const QString& inputMask)
{
    static const QString kPlaces = QStringLiteral("AaNnXx90Dd#HhBb");
    const QString mask = inputMask.section(QLatin1Char(';'), 0, 0);
    int places = 0;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask.at(i) == QLatin1Char('\\'))
            ++i;
        else if (kPlaces.contains(mask.at(i)))
            ++places;
    }
    return places;
}

} // namespace

bool FillsPartOfMask(const QString& inputMask, const QString& typed)
{
    return !typed.isEmpty() && typed.size() < MaskPlaces(inputMask);
}

QString PartOfMaskMessage(const QLineEdit* box, const QString& text)
{
    return NumberBoxCaption(box) + QStringLiteral(": \"") + text.trimmed()
           + QStringLiteral("\" is only part of a number.\nType all ") + QString::number(MaskPlaces(box->inputMask()))
           + QStringLiteral(" digits, area code first, as in (555) 123-4567, or leave it empty.");
}

bool MaskedBoxesWhole(QWidget* form)
{
    if (!form)
        return true;
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        if (box->inputMask().isEmpty() || !box->isVisibleTo(form) || !box->isEnabled() || box->isReadOnly())
            continue;
        if (!FillsPartOfMask(box->inputMask(), TypedIntoMask(box->inputMask(), box->text())))
            continue;
        const QPointer<QLineEdit> kept(box);
        Warn(PartOfMaskMessage(box, box->text()));
        if (kept && kept->isVisible())
            kept->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void AttachNumberKeyFilter(QLineEdit* box, NumberKeys kind)
{
    box->installEventFilter(new NumberKeyFilter(box, kind));
    DeclareNumberBox(box);
}

void AttachDecimalKeyFilter(QLineEdit* textBox)
{
    AttachNumberKeyFilter(textBox, NumberKeys::Decimal);
}
