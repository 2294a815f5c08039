#pragma once
// Small pieces shared by the building pages: the key rules of their number
// boxes and the one-transaction save of their rows.

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// Holds a text box to whole numbers (IntegerKeyFilter) or decimal numbers
// (DecimalKeyFilter): keys that would make the text no number are dropped.
class NumericKeyRule : public QObject {
public:
    enum Kind { Integer, Decimal };
    // Installs the rule on the box; the box owns it.
    static void Apply(QLineEdit* box, Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    NumericKeyRule(QLineEdit* box, Kind kind);
    Kind m_kind;
};

// Runs the writes of one save on the working database as one transaction.
// On a database error nothing of it stays written, the user is told in one
// message ("<what> could not be saved: ...") and the result is false.
bool SaveRowsAtomically(const QString& what, const std::function<void()>& writes);

// The change rule of a count box whose number goes into a 16-bit column: a
// text that is not empty and no whole number from 0 to 32767 is refused with
// a message, and the box shows its last accepted text again. True when the
// box's text was accepted (it is then remembered in lastAccepted).
bool AcceptShortCount(QLineEdit* box, QString& lastAccepted);

// The header title of the cooling-unit sheets: "HVAC Cooling Units" in
// programme year 2001, "AC&R Cooling Units" later. The year's label doubles
// its ampersand for a caption with mnemonics; the header label shows the
// text as it stands, so it gets a single one.
QString CoolingUnitsTitle(qint16 year);
