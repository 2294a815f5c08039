#pragma once
// A temporary program folder with programme year 2003 open, whose motor
// reference tables hold only the rows a test puts in.

#include "data/GlobalVars.h"
#include "measures/motors/modMotorDetails.h"

#include "TempProgramFolder.h"

#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

class MotorDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2003);
        DataChanged = false;
        ClearMotorReference();
    }

    static void ClearMotorReference();
    static void AddEPACT(float hp, float rpm, qint16 enclosure, float efficiency);
    static void AddCurve(float hp, float rpm, qint16 enclosure, qint16 type, float a, float b = 0, float c = 0);
    // Flat curves (1, 0, 0) of all three types.
    static void AddFlatCurves(float hp, float rpm, qint16 enclosure);

    static void Exec(const QString& sql, const QVariantList& params = {});
    static QVariant Value(const QString& sql, const QVariantList& params = {});

    TempProgramFolder m_folder;
};

// A complete nameplate: size, speed, efficiency, enclosure 1.
MotorNameplate Nameplate(float hp, float rpm, float efficiency, qint16 rewound = 0);
