#pragma once
// Hand-made bin hours and bins for the per-bin steps.

#include "EngineModel.h"

namespace vorn::engine::fixtures {

// Bin hours with every bin's hours in one block, occupied or not.
inline BinHoursTable HoursInBlock(int block, double occupied, double unoccupied = 0)
{
    BinHoursTable table{};
    for (int i = 0; i < kBinCount; ++i) {
        BIN_HOURS& h = table[i];
        h.OADB = static_cast<std::int16_t>(112 - 5 * i);
        h.blockHours[block] = occupied + unoccupied;
        h.occBlockHours[block] = occupied;
        h.occHours = occupied;
        h.unoccBlockHours[block] = unoccupied;
        h.unoccHours = unoccupied;
    }
    return table;
}

// Cooling bins with the bin dry bulbs set and everything else 0.
inline CoolBins EmptyCoolBins()
{
    CoolBins bins{};
    for (int i = 0; i < kBinCount; ++i)
        bins[i].OADB = static_cast<std::int16_t>(112 - 5 * i);
    return bins;
}

// Index of the bin of a dry bulb.
constexpr int BinOf(int dryBulb)
{
    return (112 - dryBulb) / 5;
}

} // namespace vorn::engine::fixtures
