#pragma once
// Measurement-and-verification plan services.

#include "incentives/MnVSampleSize.h" // GetSampleSize, shared with the report

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// Approach codes of a plan section besides the MVDefaults IDs.
constexpr qint16 kMVCustomApproach = 9999; // the user's own text
constexpr qint16 kMVMissingApproach = 99;  // the measure has no MVDetail row
// Sections of the approaches offered in MVDefaults.
constexpr qint16 kMVLoadSection = 1;
constexpr qint16 kMVHoursSection = 2;
constexpr qint16 kMVReportingSection = 4;
// Populations slots: slot g holds group g; slot 0 is never used.
constexpr int kMVPopSlots = 26;

// One measure's M&V plan, as kept by an open plan sheet.
struct MVPlan {
    QString Name, Title, Phone;
    qint16 LoadVerifApp = 0;
    QString LoadVerifDetail, LoadVerifNotes;
    qint16 HourVerifApp = 0;
    QString HourVerifDetail, HourVerifNotes;
    qint16 EquipApp = 0;
    QString EquipDetail, EquipNotes;
    qint16 ReportingApp = 0;
    QString ReportingDetail, ReportingNotes;
    qint16 ScheduleApp = 0;
    QString ScheduleDetail, ScheduleNotes;
    qint16 NumGroups = 0;
    std::array<qint16, kMVPopSlots> PopSizes{};
};

// Fills the plan from the measure's MVDetail row (working database). Without
// a row every text is empty, every approach code 99 and every population 0.
void LoadMVPlan(qint16 measureID, MVPlan& plan);
// Writes the plan into the measure's MVDetail row, adding the row when it is
// missing. Part 1 writes only the responsible person and the load and hours
// sections; any other part writes every column.
void SaveMVPlan(qint16 measureID, const MVPlan& plan, qint16 part);

// Populations text as stored: slots 1..groups, each followed by a comma, then
// one blank. Groups beyond the last usable slot are left out.
QString PopSizesText(const std::array<qint16, kMVPopSlots>& pops, qint16 groups);
// Reads a stored populations text into slots 1..25; a part that is no whole
// number within 0..32767 reads as 0; parts beyond slot 25 are dropped (the
// result then says false).
bool ParsePopSizes(const QString& text, std::array<qint16, kMVPopSlots>& pops);

// Sections of a plan hold at most this many usage groups on the plan sheets.
constexpr qint16 kMVMaxGroups = 20;

// The approach names offered to the measure's type and calculation method
// for a section, trimmed, in the order of the reference table; an approach
// of one fuel only where the measure's savings are in that fuel (kWh for
// electricity, therms for gas) or in neither.
QStringList GetMVApproachNames(qint16 measureID, qint16 sectionID);
// The approach code to store for the named approach of a section: the first
// matching MVDefaults ID, or 9999 (custom) when none matches.
qint16 GetMVApproachCode(const QString& approach, qint16 measureID, qint16 sectionID);
// The approach name a stored code stands for, trimmed; "Custom" when the code
// leads to no approach (9999, 99, 0 or an unknown ID).
QString GetMVApproachName(qint16 code);

// The default detail text of the named approach of a section for the
// measure's type and calculation method; empty when none is offered.
QString GetMVDefaultDetails(const QString& approach, qint16 measureID, qint16 sectionID);
