/*
 * Fills the outdoor conditions and the occupied-hour loads of the cooling bins. LoadOutdoorAir has
 * to come first, since the load steps read the bin temperature, and CalcCoolingLoad last, since it
 * adds up the people, shell, roof and solar results. The shell and roof steps also leave their
 * conductances in the model, where the heating loss needs them. Roof, solar and total loads are 0
 * in a bin without occupied hours.
 */
#include "Loads.h"

#include <algorithm>

namespace vorn::engine {

namespace {

// Columns are the 8-hour blocks; the row order must match the index formed by RoofCLTDRow.
constexpr double RoofCLTDTable[6][3] = {
    {-3.5, 40, 33}, // non-suspended, light
    {9, 29, 50},    // non-suspended, medium
    {15, 30, 44},   // non-suspended, heavy
    {13, 30, 46},   // suspended, light
    {19, 21, 48},   // suspended, medium
    {25, 26, 36},   // suspended, heavy
};

// The shares are averaged over the occupied hours of the three blocks, and the multiplier turns
// that average into a gain.
struct SolarFactor {
    double blockShare[3];
    double multiplier; // Btu/h per ft2 of glass
};

// Rows: north, east, south, west windows and the skylight.
constexpr SolarFactor SolarFactorTable[5] = {
    {{0.23, 0.74, 0.48}, 32.1},  {{0.15, 0.41, 0.12}, 203.9}, {{0.07, 0.5, 0.23}, 162.8},
    {{0.08, 0.25, 0.36}, 203.9}, {{0.1, 0.62, 0.31}, 233.1},
};

// Glass gain on the design day, Btu/h per ft2, in the rows of SolarFactorTable.
constexpr double DesignSolarTable[5] = {24.42, 88.15, 85.5, 53.75, 151.28};

// The order must match the rows of both solar tables, which are read with the same index.
void GlassAreas(const CALC_MODEL& m, double (&areas)[5])
{
    areas[0] = m.dWinAreaN;
    areas[1] = m.dWinAreaE;
    areas[2] = m.dWinAreaS;
    areas[3] = m.dWinAreaW;
    areas[4] = m.dSkylightArea;
}

} // namespace

int RoofCLTDRow(std::int32_t suspendCeil, std::int32_t roofWeight)
{
    // Clamping keeps any code inside the table: suspended 1 with weight 7 counts as weight 2 and
    // gives row 5.
    return std::clamp<std::int32_t>(suspendCeil, 0, 1) * 3 + std::clamp<std::int32_t>(roofWeight, 0, 2);
}

double RoofCLTD(int row, int block)
{
    return RoofCLTDTable[row][block];
}

void LoadOutdoorAir(const CALC_MODEL& model, const BinRows& rows, CoolBins& bins)
{
    for (int i = 0; i < kBinCount; ++i) {
        // Bins start with the hottest, so the weather rows are read backwards: bin 0 takes row 22.
        const double* row = rows[kBinCount - 1 - i];
        COOL_BIN& b = bins[i];
        b.OADB = static_cast<std::int16_t>(row[0]);
        b.OAW = row[6];
        // With a limit of 55, the 52 F bin has the economizer on and the 57 F bin has it off.
        b.EconomizerOn = (b.OADB <= model.iEconLowLimit && model.iEconType != NONE) ? 1 : 0;
    }
}

void CalcPeopleGains(CALC_MODEL& model)
{
    model.dPeopleSens = model.dSensPerPerson * model.dNumPeople;
    model.dPeopleLat = model.dLatPerPerson * model.dNumPeople;
}

void CalcShellLoad(CALC_MODEL& model, const BinHoursTable&, CoolBins& bins)
{
    const CALC_MODEL& m = model;
    model.dShellUA = m.dFloorU * m.dFloorArea + m.dWallUN * m.dWallAreaN + m.dWallUS * m.dWallAreaS
                     + m.dWallUE * m.dWallAreaE + m.dWallUW * m.dWallAreaW + m.dWinUN * m.dWinAreaN
                     + m.dWinUE * m.dWinAreaE + m.dWinUS * m.dWinAreaS + m.dWinUW * m.dWinAreaW
                     + m.dSkylightU * m.dSkylightArea + m.dDoorUN * m.dDoorAreaN + m.dDoorUS * m.dDoorAreaS
                     + m.dDoorUE * m.dDoorAreaE + m.dDoorUW * m.dDoorAreaW;
    // Bins colder than the setpoint get a negative load, which later offsets gains in the total.
    for (COOL_BIN& b : bins)
        b.ShellLoad = (b.OADB - m.dOccCoolSetpt) * model.dShellUA;
}

void CalcRoofLoad(CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins)
{
    model.dRoofUA = model.dRoofU * model.dRoofArea;
    const int row = RoofCLTDRow(model.iSuspendCeil, model.iRoofWeight);
    const double t = model.dOccCoolSetpt;
    for (int i = 0; i < kBinCount; ++i) {
        const BIN_HOURS& h = hours[i];
        COOL_BIN& b = bins[i];
        // Without occupied hours the average below would be 0 / 0.
        if (h.occHours == 0) {
            b.RoofLoad = 0;
            continue;
        }
        double weighted = 0;
        for (int block = 0; block < 3; ++block)
            weighted += RoofCLTD(row, block) * h.occBlockHours[block];
        // Average weighted by occupied hours: row 1 with 0, 300 and 100 hours gives (29 * 300 + 50
        // * 100) / 400 = 34.25.
        const double cltd = weighted / h.occHours;
        // The two temperature corrections vanish at a 78 F setpoint and 85 F outdoors.
        b.RoofLoad = ((cltd - 6.5) * model.dRoofAbsorb + (78 - t) + (b.OADB - 85)) * 0.75 * model.dRoofUA;
    }
}

void CalcSolarGlassGain(int mode, const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins,
                        double& designGain)
{
    double areas[5];
    GlassAreas(model, areas);
    // Any mode but 1 writes only designGain and leaves the bins alone; mode 1 fills the bins and
    // leaves designGain alone.
    if (mode != 1) {
        double sum = 0;
        for (int g = 0; g < 5; ++g)
            sum += areas[g] * DesignSolarTable[g];
        designGain = model.dShadeCoef * sum;
        return;
    }
    for (int i = 0; i < kBinCount; ++i) {
        const BIN_HOURS& h = hours[i];
        if (h.occHours == 0) {
            bins[i].SolarGlassGain = 0;
            continue;
        }
        double sum = 0;
        for (int g = 0; g < 5; ++g) {
            const SolarFactor& f = SolarFactorTable[g];
            // North glass with 0, 300 and 100 hours has a share of (0.74 * 300 + 0.48 * 100) / 400
            // = 0.675, or about 21.7 Btu/h per ft2 before shading.
            const double share = (f.blockShare[0] * h.occBlockHours[0] + f.blockShare[1] * h.occBlockHours[1]
                                  + f.blockShare[2] * h.occBlockHours[2])
                                 / h.occHours;
            sum += share * areas[g] * f.multiplier;
        }
        bins[i].SolarGlassGain = model.dShadeCoef * sum;
    }
}

void CalcCoolingLoad(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins)
{
    const double t = model.dOccCoolSetpt;
    for (int i = 0; i < kBinCount; ++i) {
        COOL_BIN& b = bins[i];
        if (hours[i].occHours == 0) {
            b.TotalCoolingLoad = 0;
            continue;
        }
        // Ventilation and shell terms are negative in cold bins and are not cut off at 0, so the
        // total can be negative too.
        b.TotalCoolingLoad = (model.dPlugOcc + model.dLightOcc) * 3.413 + (b.OADB - t) * model.dOccVent * 1.08
                             + b.SolarGlassGain + model.dPeopleSens + b.ShellLoad + b.RoofLoad;
    }
}

} // namespace vorn::engine
