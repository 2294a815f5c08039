-- The building description page and the two custom building sheets: their
-- help pages, tooltips, guided-entry prompts and required fields.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (9000, 'frmBuildingDef1', '4.0 Software Instructions.pdf,16');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (9100, 'frmCustomBldg1', '4.0 Software Instructions.pdf,16');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (9200, 'frmCustomBldg2', '4.0 Software Instructions.pdf,16');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (9001, 9000, 'cboBuildingType', 1, 'Choose the building definition that best describes the building served by this equipment, or a custom building.', '', 1, 'Building Type'),
    (9002, 9000, 'cboCity', 1, 'Choose the city nearest to the building; its weather is used for the savings estimate.', '', 1, 'Location (City)'),
    (9003, 9000, 'txtCondArea', 3, 'Enter the conditioned floor area of the building in square feet.', '', 1, 'Conditioned Area'),
    (9004, 9000, 'cmb24Hour', 1, 'Does the system operate 24 hours per day, every day of the week?', '', 0, '24 Hour Operation'),
    (9005, 9000, 'txtOnTime', 1, 'Choose the time the system starts on <WEEKDAY>.', '', 0, 'System On Time (<WEEKDAY>)'),
    (9006, 9000, 'txtOffTime', 1, 'Choose the time the system stops on <WEEKDAY>; a day that stops at its start time or earlier counts as a day off.', '', 0, 'System Off Time (<WEEKDAY>)'),
    (9101, 9100, 'txtBldgName', 3, 'Enter a name for this custom building.', '', 1, 'Building Name'),
    (9102, 9100, 'txtCondArea', 3, 'Enter the conditioned floor area of the building in square feet.', '', 1, 'Conditioned Area'),
    (9103, 9100, 'txtRoofArea', 3, 'Enter the roof area in square feet.', '', 0, 'Roof Area'),
    (9104, 9100, 'txtRoofRval', 3, 'Enter the R-value of the roof (h ft2 F/Btu).', '', 0, 'Roof R-Value'),
    (9105, 9100, 'cmbRoofWeight', 1, 'Choose the weight of the roof construction.', '', 0, 'Roof Weight'),
    (9106, 9100, 'cmbAbsorption', 1, 'Choose the solar absorption of the roof surface.', '', 0, 'Roof Absorption'),
    (9107, 9100, 'cmbSuspended', 1, 'Does the building have a suspended ceiling?', '', 0, 'Suspended Ceiling'),
    (9108, 9100, 'txtFloorArea', 3, 'Enter the ground floor area in square feet.', '', 0, 'Ground Floor Area'),
    (9109, 9100, 'txtWallHeight', 3, 'Enter the height of the walls in feet.', '', 0, 'Wall Height'),
    (9201, 9200, 'txtNumPeople', 3, 'Enter the number of people in the building when it is occupied.', '', 0, 'Number of People'),
    (9202, 9200, 'cmbActivity', 1, 'Choose the typical activity of the occupants.', '', 0, 'Activity'),
    (9203, 9200, 'txtOccLight', 3, 'Enter the lighting load in watts per square foot during occupied hours.', '', 0, 'Occupied Light Load'),
    (9204, 9200, 'txtOccPlug', 3, 'Enter the plug load in watts per square foot during occupied hours.', '', 0, 'Occupied Plug Load'),
    (9205, 9200, 'cmbEconType', 1, 'Choose the economizer of the building''s air system.', '', 0, 'Economizer Type'),
    (9206, 9200, 'cmbFanType', 1, 'Choose how the supply fan is controlled.', '', 0, 'Fan Control Type'),
    (9207, 9200, 'txtMotorHP', 3, 'Enter the size of the supply fan motor in horsepower.', '', 0, 'Supply Fan Motor'),
    (9208, 9200, 'txtMotorEff', 3, 'Enter the efficiency of the supply fan motor in percent.', '', 0, 'Supply Fan Motor Efficiency');
