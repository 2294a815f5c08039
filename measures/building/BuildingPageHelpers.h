#pragma once
// Small pieces shared by the building pages: the key rules of their number
// boxes and the names of the measure and its site.

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
struct MeasureContext;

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

// Fills a list of reference rows (fill) as far as they can be read and
// leaves it with nothing selected; filling is no edit.
void FillReferenceList(QComboBox* list, void (*fill)(QComboBox*));

// The names of the measure's site and of the measure in their labels; a row
// that is not there leaves its label as it was. Database errors pass on.
void ShowSiteAndMeasureNames(QLabel* site, QLabel* measure, const MeasureContext& context);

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
