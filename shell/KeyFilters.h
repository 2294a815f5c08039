#pragma once
// Attaches the decimal key filter to a text box: a key that would not leave
// a number in the box is refused (Backspace and keys without a character,
// such as the arrows, always pass).

class QLineEdit;

void AttachDecimalKeyFilter(QLineEdit* textBox);
