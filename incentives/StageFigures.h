#pragma once
// The figures of the three submittal stages, worked out once: one line per
// measure of the project with the figures that line shows, each rounded as
// it is shown, and the Totals row, the sum of the lines as shown. The
// stage's page, its printed table, the totals stamped on the project and the
// stage's incentive statement all read this one result, so that they show,
// print and store the same figures.
//
// The application stage is the measures' own estimate (the application's
// measure summary); the installation stage shows the same estimate, a gas
// measure's savings in therms and any other measure's in kWh; the first year
// shows each measure's first-year figures, crediting no kWh savings to a
// measure whose proposed or actual kWh use is 0.

#include <QList>
#include <QString>

// How the figures are shown, and so rounded: kW to the hundredth, savings in
// whole kWh and therms, money to the cent.
inline const QString kStageKW = QStringLiteral("#,##0.00");
inline const QString kStageWhole = QStringLiteral("###,###,##0");
inline const QString kStageMoney = QStringLiteral("$###,###,##0.00");

// The figures of a line, each as shown, or of the Totals row, each the sum
// of the lines as they show it.
struct StageTotals {
    double kW = 0;
    double kWh = 0;
    double therms = 0;
    // The incentive the stage pays.
    double incentive = 0;
    // First year: what is earned under the 110 % rule, the incentive paid up
    // to 110 % of the incentive estimated; at the other stages the incentive.
    double earned = 0;
    // The peak demand incentive (MeasureDemand).
    double demandIncentive = 0;
    double cost = 0;
};

// One measure's line.
struct StageLine : StageTotals {
    qint16 measureID = 0;
    // The name of the measure's type, trimmed; empty when the type has no row.
    QString typeName;
    // A gas measure (IsGasMeasure): at the installation and first-year stages
    // its savings are therms, and it saves no kWh there.
    bool gas = false;
    // First year: whether the measure has its first-year row.
    bool stageRow = false;
    // First year: false when the measure's kWh savings are credited with none
    // (its proposed or actual kWh use is 0); its line shows "0.0 kWh".
    bool credited = true;
    // The measure's incentive rate (dollars per kWh or per therm); read only
    // where the lines are shown with their rates.
    double rate = 0;
};

struct StageFigures {
    // The project's measures in ascending ID.
    QList<StageLine> lines;
    StageTotals totals;
};

// Whether the lines carry their measures' incentive rates, which only the
// pages and printed tables that show a rate column need.
enum class StageRates { Skipped, Read };

// The figures of the application: every measure's kW, kWh, therms, cost,
// incentive and demand incentive as estimated.
StageFigures GetApplicationFigures(qint16 ProjID);
// The figures of the installation report.
StageFigures GetInstallFigures(qint16 ProjID, StageRates rates = StageRates::Skipped);
// The figures of the first-year operating report.
StageFigures GetY1Figures(qint16 ProjID, StageRates rates = StageRates::Skipped);
