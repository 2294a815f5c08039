#pragma once
// The calculator fixture plus measures entered on their own pages (method 2):
// a lighting retrofit 31, a cooling-unit measure 32 and a supply-fan drive
// measure 33, with the rows their wizards write, a building (definition 5, in
// the city of row 40) that the calculator's building type 1 "Office" stands
// for, and reference entries of the tests' own.

#include "CalculatorFixture.h"

class ConversionTest : public CalculatorTest {
protected:
    void SetUp() override;
    static DialogScript& Script() { return DialogScript::Instance(); }

    // The cooling-unit measure's unit description and its building.
    static void StoreCooling(int units, double tonsPerUnit, int unitType, double efficiency = 10, int effType = 2);
    // The drive measure's motor and its building.
    static void StoreDrive(int motors, double hp);
    // One lighting line item: both sides' five fixture IDs (all equal to the
    // given catalogue key, 0 for an empty side) and fixture counts.
    static void StoreFixtureLine(int lineItem, int fixtureE, int countE, int fixtureP, int countP);

    static constexpr qint16 kLightingM2 = 31;
    static constexpr qint16 kCoolingM2 = 32;
    static constexpr qint16 kDriveM2 = 33;
    static constexpr int kCity = 40;
};
