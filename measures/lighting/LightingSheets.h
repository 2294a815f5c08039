#pragma once
// What the lighting measure sheets call on the equipment sheets they open by
// name (frmLighting2, frmLightingControl2): the display of one side.

#include <QString>

class LightingEquipmentSheet {
public:
    virtual ~LightingEquipmentSheet() = default;
    // Fills and shows the sheet for one side of the measure: bProposed False
    // the existing equipment, True the proposed; sTitle and sSheet go into
    // the page header.
    virtual void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, bool bProposed, const QString& sTitle,
                               const QString& sSheet) = 0;
};
