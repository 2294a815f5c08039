#pragma once
// The line items of the two lighting measures (retrofit, type 1; controls,
// type 11): the record every lighting page holds, twenty per measure, the
// custom-fixture record behind lamp type 999, and the reading and writing of
// their rows in LightingDetail, LightingDetailCustom, LightingControlDetail
// and LightingControlDetailCustom of the working database.

#include <QString>

#include <array>
#include <cmath>

constexpr qint16 kLightingLineItems = 20;
// The lamp type of a custom fixture.
constexpr qint16 kCustomLampTypeID = 999;
// Sides of a line item: 1 the existing equipment, 2 the proposed.
constexpr qint16 kExistingSide = 1;
constexpr qint16 kProposedSide = 2;

// A per-side field, indexed by side 1 and 2 (index 0 is not used).
template <class T>
using BySide = std::array<T, 3>;

struct LightingLineItem {
    qint16 MeasureType = -1; // retrofit: list position, -1 not in use
    qint16 ControlType = -1; // controls: list position, -1 not in use
    QString AreaDescription; // held trimmed
    QString UsageGroup;      // held trimmed
    BySide<qint16> NumFixtures{};
    BySide<qint16> LampTypeID{};
    BySide<qint16> LampLengthID{};
    BySide<qint16> BallastTypeID{};
    BySide<qint16> LampsPerFixID{};
    BySide<qint16> WattsPerLampID{};
    BySide<double> WattsPerFix{};
    BySide<double> OpHours{};
    double OpHoursP = 0;    // controls: the hours with the control
    qint16 SpaceTypeID = 0; // controls: the space an occupancy sensor serves
};

struct LightingCustomFixture {
    QString LampType;
    QString LampLength;
    QString BallastType;
    qint16 LampsPerFix = 0;
    double WattsPerLamp = 0;
};

// Indexed by line-item number 1 to 20 (index 0 is not used).
using LightingLineItems = std::array<LightingLineItem, kLightingLineItems + 1>;
using LightingCustomFixtures = std::array<LightingCustomFixture, kLightingLineItems + 1>;

// Who reads a retrofit measure's rows: the measure sheet and the savings
// summary read every column as stored; the equipment sheets read OpHoursE
// for both sides and subtract 1 from the stored type in 2001 only.
enum class RetrofitReader { MeasureSheet, EquipmentSheet };

bool RetrofitLineItemInUse(const LightingLineItem& item);
bool ControlLineItemInUse(const LightingLineItem& item);
// Whether a line item holds figures that count in its measure's savings (a
// row of a type no list offers can): fixtures, watts or hours on either side
// (the controls: the existing side and the new hours).
bool RetrofitLineItemHasFigures(const LightingLineItem& item);
bool ControlLineItemHasFigures(const LightingLineItem& item);

// ---- reading (WorkingConnection); a line item without a row is not in use
void LoadRetrofitLineItems(qint16 measureID, LightingLineItems& items,
                           RetrofitReader reader = RetrofitReader::MeasureSheet);
// The custom fixtures of one side of a retrofit measure, texts as stored.
void LoadRetrofitCustomFixtures(qint16 measureID, qint16 side, LightingCustomFixtures& fixtures);
void LoadControlLineItems(qint16 measureID, LightingLineItems& items);
void LoadControlCustomFixtures(qint16 measureID, LightingCustomFixtures& fixtures);

// ---- writing (WorkingConnection). Each save writes all its rows or none:
// on a database failure nothing is changed and the DbError passes on.

// The measure sheet's save: deletes the rows of the line items not in use,
// adds the missing rows of those in use, and writes the type and texts.
// Equipment columns of existing rows are kept.
void SaveRetrofitGeneral(qint16 measureID, const LightingLineItems& items);
void SaveControlGeneral(qint16 measureID, const LightingLineItems& items);

// The retrofit equipment sheet's save of one side: the detail rows of the
// line items in use (added with a blank type and texts when missing), the
// twenty custom rows of that side. Both sides' saves write OpHoursP from
// the existing hours, so the proposed hours never lag behind the existing ones.
void SaveRetrofitSide(qint16 measureID, qint16 side, const LightingLineItems& items,
                      const LightingCustomFixtures& fixtures);
// The controls equipment sheet's save (side 1 only) with its hours rule.
void SaveControlEquipment(qint16 measureID, const LightingLineItems& items, const LightingCustomFixtures& fixtures);

// A kWh value made whole: the nearest whole number, an exact half to the even one.
inline double MakeWhole(double value)
{
    return std::nearbyint(value);
}

// The annual energy of one side of a line item in whole kWh: fixtures times
// watts times hours over 1000, made whole (halves to even). Every line of
// the two savings summaries shows this figure and their totals add these
// figures, so a measure's lines always add up to its total.
double LineItemKWh(qint16 fixtures, double watts, double hours);

// ---- the hours of a controls line item
// The stored control type of an occupancy sensor: its new hours follow from
// the usage factor of its space type.
constexpr qint16 kOccupancySensorType = 3;
// The usage factor of a space type; false when the space type has no row
// or no usage factor (also for ID 0).
bool FindSpaceTypeUsage(qint16 spaceTypeID, double& usage);
// The hours after the control: an occupancy sensor's usage factor times the
// previous hours, or the previous hours while its space type is missing (it
// saves nothing until one is chosen); the typed new hours of the others.
double ControlNewHours(const LightingLineItem& item, bool occupancySensor);
// True when every stored line item of the controls measure is described on
// the equipment sheet: a fixture chosen or custom, a number of fixtures, the
// previous hours and, for an occupancy sensor, a space type with a usage
// factor. A line item added on the measure sheet starts incomplete.
bool ControlEquipmentComplete(qint16 measureID);

// True when every stored line item of the retrofit measure has both sides
// described: a fixture chosen or custom, and a number of fixtures, on each
// side, and the existing hours. A measure without line items is complete
// here; the measure sheet's own check covers it.
bool RetrofitEquipmentComplete(qint16 measureID);
