#pragma once
// The key rules of number boxes, shared by every page.
//
// A filter judges only the printable characters a key types: a character
// that would not leave a number in the box is refused. Every other key goes
// to the box or the page as always: Tab and Shift+Tab move on, Enter and Esc
// press the page's buttons, Backspace, Delete, the arrows, Home and End edit,
// and the shortcuts (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z) work.
//
// A number box selects its whole text when it takes the focus, so that
// typing replaces the number shown. Its text must be a well-formed number
// (EnteredNumber) before the user can leave it for another control of the
// page, press a button of the page or close the page's window: a text that
// is not one ("3500036,792", "12,34") is refused with a message that names
// the box, and the box keeps the focus with its text selected. Only the
// page's Cancel, which keeps nothing, may still be pressed.

#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

enum class NumberKeys { Integer, Decimal };

// True when the key press types a printable character (no Ctrl, Alt or
// Meta held): the only keys a number filter judges.
bool TypesCharacter(const QKeyEvent* key);

// The box's text as it would be before a typed character goes in: the
// selected text, which the character replaces, taken out.
QString TextBeforeTypedCharacter(const QLineEdit* box);

// Makes a text box a number box: its text is selected when it takes the
// focus (Tab, a click, or code, once the click that gave the focus has
// placed the caret), and it cannot be left holding a text that is not a
// well-formed number. Declaring a box twice changes nothing.
void DeclareNumberBox(QLineEdit* box);
bool IsNumberBox(const QLineEdit* box);
// Declares the number boxes of a form that were not declared by code: the
// boxes whose validator refuses letters and takes digits, and the boxes a
// Designer form marks with the dynamic property "numberBox". Every page
// calls it when it is shown.
void PrepareNumberBoxes(QWidget* form);

// The name of a number box in messages: the description of its guided-entry
// row (for an element of an array, with its index), else the caption of the
// label on its left and of the column label above it, else its object name.
QString NumberBoxCaption(const QLineEdit* box);
// Checks every shown and enabled number box of the form: the first whose
// text is not a well-formed number is named in a message and takes the focus
// with its text selected; false then.
bool NumberBoxesWellFormed(QWidget* form);

// Masked boxes (the phone and fax numbers). The characters a mask shows of
// its own (its literals) are no part of what is typed; a box holds a whole
// entry when every place of its mask is filled, or none.
QString MaskLiterals(const QString& inputMask);
// The text without the mask's literals: the characters typed into its places.
QString TypedIntoMask(const QString& inputMask, const QString& text);
// True when the typed characters fill some of the mask's places but not all
// ("555-1234" in a phone box of ten digits).
bool FillsPartOfMask(const QString& inputMask, const QString& typed);
// The message that refuses a part of a number in a masked box, naming the box.
QString PartOfMaskMessage(const QLineEdit* box, const QString& text);
// Checks every shown and enabled masked box of the form: the first that
// holds only part of a number is named in a message and takes the focus;
// false then.
bool MaskedBoxesWhole(QWidget* form);

// The number filter of a box, judged as IntegerKeyFilter or
// DecimalKeyFilter judge a character appended to the text (with the selected
// text replaced); the box is declared a number box.
void AttachNumberKeyFilter(QLineEdit* box, NumberKeys kind);
// The decimal filter of a box.
void AttachDecimalKeyFilter(QLineEdit* textBox);
