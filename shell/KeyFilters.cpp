#include "shell/KeyFilters.h"

#include "shell/Utils.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace {

class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QLineEdit* box) : QObject(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret (a
            // press moves the caret once the focus has arrived).
            QPointer<QLineEdit> box(qobject_cast<QLineEdit*>(watched));
            QTimer::singleShot(0, this, [box] {
                if (box && box->hasFocus())
                    SelectAllText(box);
            });
        }
        return false;
    }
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

void SelectTextOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectOnFocus(box));
}

void AttachNumberKeyFilter(QLineEdit* box, NumberKeys kind)
{
    box->installEventFilter(new NumberKeyFilter(box, kind));
    SelectTextOnFocus(box);
}

void AttachDecimalKeyFilter(QLineEdit* textBox)
{
    AttachNumberKeyFilter(textBox, NumberKeys::Decimal);
}
