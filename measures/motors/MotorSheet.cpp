/*
 * Copies the equipment boxes into members as the user types, and formats a motor's schedule and
 * load figures into the widgets it is handed. The two Show functions hold no state, so one sheet
 * can call them for its existing and its proposed side alike.
 */
#include "measures/motors/MotorSheet.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "measures/motors/frmMotorDetails.h"

#include <QLabel>
#include <QLineEdit>

void MotorSheet::WatchEquipmentText(QLineEdit* location, QLineEdit* function, QLineEdit* designation)
{
    for (auto [box, field] :
         {std::pair{location, &m_location}, std::pair{function, &m_function}, std::pair{designation, &m_designation}}) {
        // The pointer is copied into the lambda because the loop variable is gone by the time the
        // signal fires.
        connect(box, &QLineEdit::textChanged, this, [field = field](const QString& t) {
            DataChanged = true;
            *field = t;
        });
    }
}

void ShowDutySchedule(QLineEdit* dutyCycle, QLineEdit* hoursPerDay, QLineEdit* daysPerWeek, QLineEdit* weeksPerYear,
                      const MotorHours& hours)
{
    // A copy: the boxes' change handlers may write the sheet's record.
    const MotorHours shown = hours;
    // The duty cycle is held as a fraction and shown in percent: 0.8 appears as 80.
    dutyCycle->setText(Format(static_cast<double>(shown.DutyCycle) * 100.0, QStringLiteral("0")));
    hoursPerDay->setText(Format(static_cast<double>(shown.HoursPerDay), QStringLiteral("0.0")));
    daysPerWeek->setText(Format(static_cast<double>(shown.DaysPerWeek), QStringLiteral("0")));
    weeksPerYear->setText(Format(static_cast<double>(shown.WeeksPerYear), QStringLiteral("0")));
}

void ShowMotorLoad(QLabel* load, QLabel* bhp, QLabel* kw, QLabel* bhpTotal, QLabel* kwTotal,
                   const MotorLoadResult& result, qint16 quantity)
{
    const QString one = kShowOneDecimal;
    load->setText(Format(static_cast<double>(result.Load), QStringLiteral("##0.0%")));
    bhp->setText(Format(static_cast<double>(result.BHP), one));
    kw->setText(Format(static_cast<double>(result.KW), one));
    // Totals multiply the unrounded figure, so 3 motors of 7.46 kW show 7.5 each but 22.4
    // together.
    bhpTotal->setText(Format(quantity * static_cast<double>(result.BHP), one));
    kwTotal->setText(Format(quantity * static_cast<double>(result.KW), one));
}

frmMotorDetails* MotorSheet::LeaveForMotorPage()
{
    // The cast also answers null when LeaveFor gives no page, so callers need a single test.
    return qobject_cast<frmMotorDetails*>(LeaveFor(QStringLiteral("frmMotorDetails")));
}
