/*
 * Holds the small rules of the boiler wizard's boxes and notes, as free functions that keep no
 * state. The two box checks move the focus back before showing their message and return nothing,
 * so a caller cannot tell from them whether the entry passed. The others turn codes or numbers
 * into text, with an empty string for codes they do not know.
 */
#include "measures/boilers/BoilerFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "ui/MsgBox.h"

#include <QLineEdit>

void CheckEfficiencyPercent(QLineEdit* box, const QString& fieldName)
{
    const double value = SafeCDbl(box->text());
    if (value == 0)
        return;
    // An efficiency typed as a fraction is caught here: 0.85 is refused, 85 passes, and so do 1
    // and 100 themselves.
    if (value < 1 || value > 100) {
        box->setFocus();
        MsgBox(QStringLiteral("Invalid input! Enter ") + fieldName
                   + QStringLiteral(" as a percentage between 1 and 100."),
               vbCritical | vbOKOnly, kAppTitle);
    }
}

void CheckAtMost(QLineEdit* box, qint32 limit, const QString& message)
{
    if (SafeCLng(box->text()) > limit) {
        box->setFocus();
        MsgBox(message, vbCritical | vbOKOnly, kAppTitle);
    }
}

QString Title24NoteCaption(double standardEfficiency)
{
    return QStringLiteral("Savings will be based on Title 24 standards (") + NumberText(standardEfficiency)
           + QStringLiteral("%)");
}

bool Title24NoteVisible(const QString& existingEfficiencyText, double standardEfficiency)
{
    double value = 0;
    if (!ParseNumber(existingEfficiencyText, value))
        return false;
    // The rounding decides near the limit: against a standard of 75, an entry of 74.5 becomes 74
    // and shows the note, while 74.6 becomes 75 and does not.
    return SafeCLng(value) < standardEfficiency;
}

QString NewBoilerSecondSheet(qint16 application)
{
    switch (application) {
    case 1: return QStringLiteral("frmNewBoiler2a");
    case 2: return QStringLiteral("frmNewBoiler2b");
    case 3: return QStringLiteral("frmNewBoiler2c");
    default: return QString();
    }
}

QString OccupiedHoursText(qint16 buildingType, qint16 occupancy)
{
    static const char* const office[] = {"Mon-Fri, 7AM-6PM", "Mon-Sat, 5AM-10PM", "7 days/wk, 24 hrs/day"};
    static const char* const retail[] = {"Mon-Sat, 9AM-6PM", "7 days/wk, 9AM-8PM", "7 days/wk, 7AM-Midnight"};
    static const char* const school[] = {"Mon-Fri, 8AM-4PM", "Mon-Fri, 7AM-7PM", "M-F 7AM-11PM, Sat 8AM-4PM"};
    // Must come before the switch, since occupancy - 1 indexes three-element tables.
    if (occupancy < 1 || occupancy > 3)
        return QString();
    switch (buildingType) {
    case 1: return QLatin1String(office[occupancy - 1]);
    case 2:
    case 4: return QLatin1String(retail[occupancy - 1]);
    case 3: return QLatin1String(school[occupancy - 1]);
    case 5:
    case 6: return occupancy == 3 ? QStringLiteral("7 days/wk, 24 hrs/day") : QString();
    default: return QString();
    }
}
