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
    if (value < 1 || value > 100) {
        box->setFocus();
        MsgBox(QStringLiteral("Invalid input! Enter ") + fieldName
                   + QStringLiteral(" as a percentage between 1 and 100."),
               vbCritical | vbOKOnly, kAppTitle);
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
    return SafeCLng(value) < standardEfficiency;
}
