#pragma once
// A sheet that opens the motor details page and hears of its OK and Cancel:
// the page shows the motor that was chosen or changed.

class MotorDetailsParent {
public:
    virtual ~MotorDetailsParent() = default;
    virtual void UpdateMotorDisplay() = 0;
};
