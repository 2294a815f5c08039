/*
 * Rates a boiler by output type and input size, and warns when a boiler's output is small for its
 * building. BandOf sorts the input rating into one of three bands, which both rating functions
 * then combine with the output type. The warning is split in two: GetBoilerSizeWarning reads the
 * measure's row, and BoilerSizeWarningText judges plain numbers and can be used without a
 * database.
 */
#include "incentives/BoilerRules.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include "ado/Ado.h"

namespace {

enum class SizeBand { Small, Middle, Large };

// Tested from the largest band down, so 300,000 is Middle and 2,500,000 is Large.
SizeBand BandOf(double inputBtu)
{
    if (inputBtu >= 2500000)
        return SizeBand::Large;
    if (inputBtu >= 300000)
        return SizeBand::Middle;
    return SizeBand::Small;
}

} // namespace

double GetBoilerStdEfficiency(qint16 outputType, double inputBtu)
{
    const SizeBand band = BandOf(inputBtu);
    switch (outputType) {
    // Steam is held to 80 in the Large band alone, hot water to 75 in the Middle band alone. Hot
    // water at 400,000 Btu/h gives 75, at 3,000,000 it gives 80.
    case 1: return band == SizeBand::Large ? 80 : 75;
    case 2: return band == SizeBand::Middle ? 75 : 80;
    default: return 0;
    }
}

QString GetBoilerEffTypeName(qint16 outputType, double inputBtu)
{
    // Checked up front because the switch below looks at size alone and would name a rating for an
    // unknown type.
    if (outputType != 1 && outputType != 2)
        return QString();
    switch (BandOf(inputBtu)) {
    case SizeBand::Small: return QStringLiteral("AFUE");
    case SizeBand::Middle: return QStringLiteral("Thermal Efficiency");
    default: return QStringLiteral("Combustion Efficiency");
    }
}

QString BoilerSizeWarningText(double totalOutputBtu, qint32 buildingSize)
{
    // The negated comparisons also turn away NaN. 400,000 Btu/h over 50,000 sq ft is 8 and warns;
    // exactly 10 does not.
    if (!(totalOutputBtu > 0) || buildingSize <= 0 || !(totalOutputBtu / buildingSize < 10))
        return QString();
    return QStringLiteral("WARNING: It appears that the designated boiler (")
           + Format(totalOutputBtu, QStringLiteral("#,##0")) + QStringLiteral(" Btu/hr)")
           + QStringLiteral(" is undersized for the indicated building size (")
           + Format(static_cast<double>(buildingSize), QStringLiteral("#,##0")) + QStringLiteral(" sq.ft.).")
           + QStringLiteral(" This may result in overestimated energy savings.");
}

QString GetBoilerSizeWarning(qint16 measureID)
{
    qint16 application = 0;
    double totalOutput = 0;
    qint32 size = 0;
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("BoilerDetail"), measureID);
    if (!rs.Eof()) {
        application = SafeCInt(rs.Value(QStringLiteral("Application")));
        const qint16 count = SafeCInt(rs.Value(QStringLiteral("NumOfBoilerP")));
        // The stored output is per boiler, so it is multiplied by the number proposed.
        totalOutput = SafeCDbl(rs.Value(QStringLiteral("OutputBtuP"))) * count;
        size = SafeCLng(rs.Value(QStringLiteral("BuildingSize")));
    }
    rs.Close();
    // A measure without a row still has application 0 and leaves here as well.
    if (application != 3)
        return QString();
    return BoilerSizeWarningText(totalOutput, size);
}
