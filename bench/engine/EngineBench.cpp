// Median time of one full engine calculation (SetBldgParams, SetBaselineParams,
// SetProposedParams, CalcResults) per engine class, on a prototype office
// building, with the objects created through component activation.
//
// Usage: bench_engine [REGISTRATION_FILE] [RUNS]
// By default the build's program folder registration and 2,000 runs per class.

#include "ComActivation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A 10,000 ft2 office in Fresno: DX plant, gas heat, constant-volume fan, economizer.
struct Office {
    // The records are filled by position, so the values must follow the member order of the
    // engine's declarations; a member inserted there shifts the values after it.
    BLDG_MODEL bldg{SMALLOFFICE, FRESNO, 10000,           10000, 19,    MEDIUM, 0.7,  SUSPEND,
                    10000,       10,     MODERATE_OFFICE, 50,    15000, 7500,   1500, 2000};
    WALL_MODEL walls{1200, 11, 1200, 11, 800, 11, 800, 11, 12};
    WINDOW_MODEL windows{300, 0.6, 0.7, 300, 0.6, 0.7, 200, 0.6, 0.7, 200, 0.6, 0.7, 100, STRANSPARENT};
    DOOR_MODEL doors{40, 2, 40, 2, 0, 0, 0, 0};
    BLDG_HVAC_MODEL hvac{DX, 3,  30,   INTEGRATED, 65,          50, CONSTANT, 10, 90,
                         75, 85, 1500, 0,          NATURAL_GAS, 80, 400000,   70, 60};
};

template <class Record>
Record OfficeHours(Record r)
{
    // Entries 0 to 4 run from 7 to 18, entry 5 from 9 to 13 and entry 6 from 0 to 0, which makes 5
    // x 11 + 4 = 59 hours in all.
    for (int d = 0; d < 7; ++d) {
        r.dOnTime[d] = d < 5 ? 7 : (d == 5 ? 9 : 0);
        r.dOffTime[d] = d < 5 ? 18 : (d == 5 ? 13 : 0);
    }
    return r;
}

double g_sink = 0; // keeps the results alive

template <class Iface, class Record>
double MedianMicroseconds(Iface* engine, const Record& baseline, const Record& proposed, int runs)
{
    const Office office;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    // With 2,000 runs i starts at -200, so 2,200 calculations run and the last 2,000 are kept;
    // below 10 runs the integer division gives 0 and nothing warms up.
    for (int i = -runs / 10; i < runs; ++i) { // the first tenth warms up
        CALC_RESULTS results{};
        const auto start = std::chrono::steady_clock::now();
        engine->lpVtbl->SetBldgParams(engine, &office.bldg, &office.walls, &office.windows, &office.doors,
                                      &office.hvac);
        engine->lpVtbl->SetBaselineParams(engine, &baseline);
        engine->lpVtbl->SetProposedParams(engine, &proposed);
        engine->lpVtbl->CalcResults(engine, &results);
        const auto stop = std::chrono::steady_clock::now();
        g_sink += results.dBaselineKWH + results.dBaselineTherms;
        if (i >= 0)
            times.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    // Only the middle element has to be in place, so a full sort is not needed. For an even count
    // it is the upper of the two middle times (index 1,000 of 2,000). The index needs at least one
    // run, which main ensures.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

template <class Iface, class Record>
bool Bench(const char* name, const CLSID& clsid, const IID& iid, const Record& baseline, const Record& proposed,
           int runs)
{
    com::ComPtr<Iface> engine;
    // Activation happens once and before the clock starts, so the median covers the four engine
    // calls alone.
    const HRESULT hr = com::CreateInstance(clsid, iid, engine);
    if (FAILED(hr)) {
        std::printf("%-14s activation failed (0x%08X)\n", name, static_cast<unsigned>(hr));
        return false;
    }
    const double median = MedianMicroseconds(engine.Get(), OfficeHours(baseline), OfficeHours(proposed), runs);
    std::printf("%-14s median %8.2f us per full calculation (%d runs)\n", name, median, runs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    com::SetRegistrationFile(argc > 1 ? argv[1] : VORN_PROGRAM_REGISTRATION);
    // Text that is not a number becomes 0 in atoi and is raised to 1, so it means a single run,
    // not the default.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;

    bool ok = true;
    // On a bool, &= still evaluates its right side when ok is false, so a class that fails to
    // activate does not stop the later ones from being timed.
    ok &= Bench<IVorn2K_Boiler>(
        "Vorn2K_Boiler", CLSID_Vorn2K_Boiler, IID_IVorn2K_Boiler,
        BOILER_MODEL{ON_OFF, WATER, 500000, 0, 0, 75, 0, 0, 80, 0, 0, 0, {}, {}},
        BOILER_MODEL{MODULATING, WATER, 500000, 250000, 125000, 88, 90, 89, 80, 0, 0, 0, {}, {}}, runs);
    ok &= Bench<IVorn2K_HVAC>("Vorn2K_HVAC", CLSID_Vorn2K_HVAC, IID_IVorn2K_HVAC, HVAC_MODEL{DX, 2.6, 30, {}, {}},
                              HVAC_MODEL{DX, 3.5, 30, {}, {}}, runs);
    ok &= Bench<IVorn2K_VSD>("Vorn2K_VSD", CLSID_Vorn2K_VSD, IID_IVorn2K_VSD, VSD_MODEL{INLETVANE, 90, 7.5, {}, {}},
                             VSD_MODEL{VSD, 90, 7.5, {}, {}}, runs);
    // Success also needs a nonzero sum, so engines that activate but return only zeros end with
    // exit code 1.
    return ok && g_sink != 0 ? 0 : 1;
}
