#pragma once
// The fixture of the calculator tests: a temporary program folder in
// programme year 2001 with a site, a lighting measure 21, a cooling-unit
// measure 22 and a drive measure 23, all computed by reference tables, and a
// small set of reference rows of the tests' own.

#include "PageFixture.h"

#include <QStringList>

class QTableWidget;

// The peak demand worksheet, recording how it was opened.
class FakePeak : public Page {
public:
    FakePeak() : Page(QStringLiteral("frmPeak")) {}
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override
    {
        opened << QStringLiteral("%1 %2 %3 %4").arg(iProjID).arg(iSponID).arg(iSiteID).arg(iMeasID);
        show();
    }
    static inline QStringList opened;
};

// The texts of a grid row, column by column.
QStringList RowTexts(QTableWidget* grid, int row);

class CalculatorTest : public PageTest {
protected:
    void SetUp() override;

    // Stores a line item of a measure as the sheets save it.
    static void StoreLine(qint16 measureID, int lineItem, int codeE, int quantityE, double demandE, int codeP,
                          int quantityP, double demandP);
    // The measure's CalcMeasure row.
    static void StoreHeader(qint16 measureID, int buildingType, int city, int measureType);
    // An incentive rate for every column of the end use of the measure type.
    static void SetRate(int measureType, double rate);

    static constexpr qint16 kLighting = 21;
    static constexpr qint16 kCooling = 22;
    static constexpr qint16 kDrive = 23;
};
