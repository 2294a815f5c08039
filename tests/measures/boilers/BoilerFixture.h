#pragma once
// A 2003 project with one site and boiler measure 1 (its BoilerDetail row
// made as the measure page makes it), the test's own rate rows (gas
// 1.00 $/therm) and the test's own reference rows of the therm calculation.

#include "MeasureFixture.h"

#include <QString>
#include <QVariantList>

class BoilerTest : public MeasureTest {
protected:
    static constexpr qint16 kMeasure = 1;

    void SetUp() override;

    // Sets columns of the measure's BoilerDetail row: "Column=?, ..." with values.
    static void SetRow(const QString& assignments, const QVariantList& values);
    static double Stored(const QString& column, const QString& table = QStringLiteral("Measure"));
    static QList<ShownMsgBox> Boxes() { return DialogScript::Instance().MsgBoxes(); }
    // The combustion-efficiency rows (150, 86), (200, 85), (300, 82), (350, 80).
    static void UseFourCombustionRows();
};
