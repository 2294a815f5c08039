#pragma once
// A 2002 project with boiler measure 2, its BoilerMeasure row and two
// BoilerDetail rows made as the measure page makes them, and gas at
// 0.50 $/therm.

#include "MeasureFixture.h"

class OldBoilerTest : public MeasureTest {
protected:
    static constexpr qint16 kMeasure = 2;

    void SetUp() override;

    // Sets columns of the existing (0) or proposed (1) boiler's BoilerDetail row.
    void SetBoiler(int side, const QString& assignments);
    static double Measure(const QString& column);
    static QList<ShownMsgBox> Boxes() { return DialogScript::Instance().MsgBoxes(); }

    qint16 m_existingID = 0;
    qint16 m_proposedID = 0;
    qint16 m_buildingID = 0;
};
