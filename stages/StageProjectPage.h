#pragma once
// The stage incentive pages show the incentive of one project; the stage hub
// names that project before it loads or shows the page.

#include <QObject>

class StageProjectPage {
public:
    virtual ~StageProjectPage() = default;
    virtual void SetProjectID(qint16 iProjID) = 0;
};

// Names the project to a page that shows one; other pages ignore it.
inline void SetStageProjectID(QObject* page, qint16 iProjID)
{
    if (auto* stagePage = dynamic_cast<StageProjectPage*>(page))
        stagePage->SetProjectID(iProjID);
}
