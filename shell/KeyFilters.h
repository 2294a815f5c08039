#pragma once
// The key rules of number boxes, shared by every page.
//
// A filter judges only the printable characters a key types: a character
// that would not leave a number in the box is refused. Every other key goes
// to the box or the page as always: Tab and Shift+Tab move on, Enter and Esc
// press the page's buttons, Backspace, Delete, the arrows, Home and End edit,
// and the shortcuts (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z) work.
// A number box selects its whole text when it takes the focus, so that
// typing replaces the number shown.

#include <QString>

class QKeyEvent;
class QLineEdit;

enum class NumberKeys { Integer, Decimal };

// True when the key press types a printable character (no Ctrl, Alt or
// Meta held): the only keys a number filter judges.
bool TypesCharacter(const QKeyEvent* key);

// The box's text as it would be before a typed character goes in: the
// selected text, which the character replaces, taken out.
QString TextBeforeTypedCharacter(const QLineEdit* box);

// Selects the box's whole text whenever it takes the focus (Tab, a click,
// or code), once the click that gave the focus has placed the caret.
void SelectTextOnFocus(QLineEdit* box);

// The number filter of a box, judged as IntegerKeyFilter or
// DecimalKeyFilter judge a character appended to the text (with the selected
// text replaced), and its text selected when it takes the focus.
void AttachNumberKeyFilter(QLineEdit* box, NumberKeys kind);
// The decimal filter of a box.
void AttachDecimalKeyFilter(QLineEdit* textBox);
