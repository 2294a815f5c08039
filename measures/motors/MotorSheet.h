#pragma once
// The first sheet of a motor-driven measure (high-efficiency motors, process
// drives): the equipment's location, function and designation, the duty
// schedule and load figures of its motors, and the way to the motor page.

#include "measures/EquipmentInputSheet.h"
#include "measures/motors/modMotorDetails.h"

class QLabel;
class QLineEdit;
class frmMotorDetails;

// The duty cycle (percent), hours per day, days per week and weeks per year in their boxes.
void ShowDutySchedule(QLineEdit* dutyCycle, QLineEdit* hoursPerDay, QLineEdit* daysPerWeek, QLineEdit* weeksPerYear,
                      const MotorHours& hours);
// Load, BHP and kW of one motor, and BHP and kW of quantity motors.
void ShowMotorLoad(QLabel* load, QLabel* bhp, QLabel* kw, QLabel* bhpTotal, QLabel* kwTotal,
                   const MotorLoadResult& result, qint16 quantity);

class MotorSheet : public EquipmentInputSheet {
    Q_OBJECT
protected:
    using EquipmentInputSheet::EquipmentInputSheet;

    // Keeps the equipment boxes' text in m_location, m_function and m_designation.
    void WatchEquipmentText(QLineEdit* location, QLineEdit* function, QLineEdit* designation);
    // Saves the sheet and hands over to the motor page (LeaveFor); null when
    // the save failed or the page is missing.
    frmMotorDetails* LeaveForMotorPage();

    QString m_location;
    QString m_function;
    QString m_designation;
    qint16 m_measurementID = 0;
};
