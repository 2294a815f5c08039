#include "shell/KeyFilters.h"

#include "shell/Utils.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace {

class DecimalKeyFilterObject : public QObject {
public:
    explicit DecimalKeyFilterObject(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        qint16 code = static_cast<qint16>(text.at(0).unicode());
        // The character goes where the text is selected, as the box will put it.
        QString kept = m_box->text();
        if (m_box->hasSelectedText())
            kept.remove(m_box->selectionStart(), m_box->selectedText().size());
        DecimalKeyFilter(kept, code);
        return code == 0;
    }

private:
    QLineEdit* m_box;
};

} // namespace

void AttachDecimalKeyFilter(QLineEdit* textBox)
{
    textBox->installEventFilter(new DecimalKeyFilterObject(textBox));
}
