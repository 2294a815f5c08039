-- The cool-roof measure's sheets: their help pages, tooltips, guided-entry
-- prompts and required fields (every input of the cool-roof model).
INSERT INTO Forms (ID, Name, HelpRef) VALUES (9600, 'frmCoolRoof1', '4.0 Software Instructions.pdf,20');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (9650, 'frmCoolRoof2', '4.0 Software Instructions.pdf,20');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (9601, 9600, 'cmbCity', 1, 'Choose the city nearest to the building.', '', 1, 'City'),
    (9602, 9600, 'txtRValue', 3, 'Enter the R-value of the roof insulation (5 to 32 h ft2 F/Btu).', '', 1, 'R-Value'),
    (9603, 9600, 'txtSolarReflectanceEx', 3, 'Enter the solar reflectance of the existing roof surface in percent (5 to 85).', '', 1, 'Existing Solar Reflectance'),
    (9604, 9600, 'txtSolarReflectancePr', 3, 'Enter the solar reflectance of the proposed roof surface in percent (5 to 85).', '', 1, 'Proposed Solar Reflectance'),
    (9605, 9600, 'txtInfraredEmittanceEx', 3, 'Enter the infrared emittance of the existing roof surface in percent (5 to 95).', '', 1, 'Existing Infrared Emittance'),
    (9606, 9600, 'txtInfraredEmittancePr', 3, 'Enter the infrared emittance of the proposed roof surface in percent (5 to 95).', '', 1, 'Proposed Infrared Emittance'),
    (9607, 9600, 'cmbAirCondEfficiencyUnits', 1, 'Choose the units of the air conditioner''s efficiency.', '', 1, 'Air Conditioner Efficiency Units'),
    (9608, 9600, 'txtAirConditionerEfficiency', 3, 'Enter the efficiency of the air conditioner in the units chosen.', '', 1, 'Air Conditioner Efficiency'),
    (9609, 9600, 'cmbHeatSource', 1, 'Choose the energy source of the heating system.', '', 1, 'Heating Source'),
    (9610, 9600, 'txtHeatingEfficiency', 3, 'Enter the efficiency of the heating system in percent (1 to 100).', '', 1, 'Heating System Efficiency'),
    (9611, 9600, 'txtBldgSize', 3, 'Enter the area of the roof in square feet.', '', 1, 'Roof Area');
