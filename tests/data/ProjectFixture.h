#pragma once
// Builds a complete project directly in a database: sponsor, customers,
// sites with meters and energy use, and measures of every type with their
// type rows, detail rows, line items, building details and stage rows.

#include "ado/Ado.h"

#include <QStringList>

struct ProjectShape {
    int customers = 2;
    int sites = 3;
    int metersPerSite = 2;
    int energyRowsPerSite = 2;
    int measures = 13;       // types cycle through 0-12
    int lineItems = 3;       // per lighting measure, both sides
    int customBuildings = 1; // custom definitions (IDs above 17)
};

// Writes project `number` (1, 2, ...) with the given shape; all of its IDs
// are distinct from those of the other numbers. Returns the project's ID.
qint16 BuildProject(const ado::ConnectionPtr& conn, int number, const ProjectShape& shape, const QString& name);

// The largest project the programme allows: 5 customers, 30 sites with 4
// meters and 3 energy-use rows, 50 measures, 20 lighting line items.
ProjectShape LargestProject();

// What a project holds, without the record numbers that an import gives
// anew: one line per row ("Table(Column=value, ...)"), where a key naming
// another row shows what that row holds ("none" when it is not there), the
// rows of each record sorted. Two copies of one project give equal lists.
QStringList ProjectContent(const ado::ConnectionPtr& conn, qint32 projectID);
// The same for one site (its row, meters and energy use) and one measure
// (its rows of every table keyed by the measure, with their detail rows).
QString SiteContent(const ado::ConnectionPtr& conn, qint32 siteID);
QString MeasureContent(const ado::ConnectionPtr& conn, qint32 measureID);
