#pragma once
// The measure a wizard sheet works on: the project, its sponsor, the site and
// the measure, as every sheet of a measure's wizard passes them on to the next.

#include <QtGlobal>

class Page;

struct MeasureContext {
    qint16 projID = 0;
    qint16 sponID = 0;
    qint16 siteID = 0;
    qint16 measID = 0;

    // The page's display (DoFormDisplay) for this measure.
    void DisplayOn(Page* page) const;
};
