-- The lighting controls measure sheet: its help page, tooltips, guided-entry
-- prompts and required fields.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (5300, 'frmLightingControl1', '4.0 Software Instructions.pdf,24');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (5301, 5300, 'cmbLineItem', 1, 'Choose the line item to describe. A line item is one area of the site whose lights one control switches.', '', 0, 'Line Item'),
    (5302, 5300, 'cmbControlType', 1, 'Choose the control of this line item: an energy management system (EMS), a time clock or an occupancy sensor.', '', 1, 'Control Type'),
    (5303, 5300, 'txtUsageGroup', 3, 'Enter the usage group of this area (for example Office, Retail or Warehouse).', '', 0, 'Usage Group'),
    (5304, 5300, 'txtDescription', 3, 'Enter a description of the area whose lights the control switches.', '', 1, 'Area Description'),
    (5305, 5300, 'cmdEditEquipment', 2, 'Describe the fixtures and the hours of every line item.', '', 0, 'Edit Equipment');

-- The lighting controls equipment sheet and the savings summary.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (5400, 'frmLightingControl2', '4.0 Software Instructions.pdf,24');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (5401, 5400, 'txtNumFix', 3, 'Enter the number of fixtures that this control switches.', '', 1, 'Num Fixtures'),
    (5402, 5400, 'txtPreviousOpHours', 3, 'Enter the annual hours of operation of these fixtures before the control is installed.', '', 1, 'Previous Op Hours'),
    (5403, 5400, 'txtNewOpHours', 3, 'Enter the annual hours of operation of these fixtures with the control.', '', 1, 'New Op Hours'),
    (5404, 5400, 'cmbSpaceType', 1, 'Choose the kind of space that the occupancy sensor serves; its usage factor gives the new hours.', '', 1, 'Space Type'),
    (5405, 5400, 'cmbFixType', 1, 'Choose Standard for a fixture of the catalogue or Custom to describe it yourself.', '', 0, 'Fixture Type'),
    (5406, 5400, 'cmbLampType', 1, 'Choose the lamp type.', '', 1, 'Lamp Type'),
    (5407, 5400, 'cmbLength', 1, 'Choose the tube length.', '', 1, 'Tube Length'),
    (5408, 5400, 'cmbBallastType', 1, 'Choose the ballast type.', '', 1, 'Ballast Type'),
    (5409, 5400, 'cmbLampsPerFix', 1, 'Choose the number of lamps per fixture.', '', 1, 'Lamps/Fixture'),
    (5410, 5400, 'cmbWattsPerLamp', 1, 'Choose the watts per lamp.', '', 1, 'Watts/Lamp'),
    (5411, 5400, 'txtLampType', 3, 'Describe the lamp type of the custom fixture.', '', 1, 'Lamp Type'),
    (5412, 5400, 'txtLength', 3, 'Enter the tube length of the custom fixture.', '', 0, 'Tube Length'),
    (5413, 5400, 'txtBallastType', 3, 'Describe the ballast type of the custom fixture.', '', 0, 'Ballast Type'),
    (5414, 5400, 'txtLampsPerFix', 3, 'Enter the number of lamps per fixture of the custom fixture.', '', 1, 'Lamps/Fixture'),
    (5415, 5400, 'txtWattsPerLamp', 3, 'Enter the watts per lamp of the custom fixture.', '', 1, 'Watts/Lamp'),
    (5416, 5400, 'lblWattsPerFix', 2, 'The watts per fixture: from the catalogue, or typed for a custom fixture.', '', 1, 'Watts/Fixture');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (5480, 'frmLightingControl3', '4.0 Software Instructions.pdf,24');
