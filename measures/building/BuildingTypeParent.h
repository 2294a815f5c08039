#pragma once
// The building description page, to which the custom building sheets
// return the building they saved.

#include <QtGlobal>

class BuildingTypeParent {
public:
    virtual ~BuildingTypeParent() = default;
    virtual void UpdateBuildingType(qint16 iBldgID) = 0;
};
