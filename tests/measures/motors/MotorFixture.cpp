/*
 * Fills and reads the motor reference tables through WorkingConnection, so that a test first
 * clears them and then adds just the efficiency minimums and curves its motor needs, with
 * Nameplate supplying the motor itself.
 */
#include "MotorFixture.h"

void MotorDataTest::ClearMotorReference()
{
    Exec(QStringLiteral("DELETE FROM EPACTEfficiency"));
    Exec(QStringLiteral("DELETE FROM MotorCoefficients"));
}

void MotorDataTest::AddEPACT(float hp, float rpm, qint16 enclosure, float efficiency)
{
    Exec(QStringLiteral("INSERT INTO EPACTEfficiency (HP, RPM, Enclosure, Efficiency) VALUES (?, ?, ?, ?)"),
         {double(hp), double(rpm), int(enclosure), double(efficiency)});
}

void MotorDataTest::AddCurve(float hp, float rpm, qint16 enclosure, qint16 type, float a, float b, float c)
{
    Exec(QStringLiteral("INSERT INTO MotorCoefficients (HP, RPM, Enclosure, CoeffType, CoeffA, CoeffB, CoeffC) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {double(hp), double(rpm), int(enclosure), int(type), double(a), double(b), double(c)});
}

void MotorDataTest::AddFlatCurves(float hp, float rpm, qint16 enclosure)
{
    // Types 0 to 2 each get a row with a = 1, while b and c fall back to their default of 0.
    for (qint16 type = 0; type <= 2; ++type)
        AddCurve(hp, rpm, enclosure, type, 1.0f);
}

void MotorDataTest::Exec(const QString& sql, const QVariantList& params)
{
    WorkingConnection->Execute(sql, params);
}

QVariant MotorDataTest::Value(const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    QVariant v;
    if (!rs.Eof())
        v = rs.Fields(0).Value();
    rs.Close();
    return v;
}

MotorNameplate Nameplate(float hp, float rpm, float efficiency, qint16 rewound)
{
    MotorNameplate n;
    n.HP = hp;
    n.RPM = rpm;
    n.Efficiency = efficiency;
    // Enclosure 1 must match the enclosure of the reference rows a test adds.
    n.Enclosure = 1;
    n.Rewound = rewound;
    n.Volts = 460;
    n.Amps = 36;
    n.PowerFactor = 85;
    return n;
}
