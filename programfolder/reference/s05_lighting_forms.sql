-- The lighting retrofit measure sheet: its help page, tooltips, guided-entry
-- prompts and required fields.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (5000, 'frmLighting1', '4.0 Software Instructions.pdf,8');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (5001, 5000, 'cmbLineItem', 1, 'Choose the line item to describe. A line item is one area of the site with its own fixtures.', '', 0, 'Line Item'),
    (5002, 5000, 'cmbMeasureType', 1, 'Choose the measure type of this line item.', '', 1, 'Measure Type'),
    (5003, 5000, 'txtUsageGroup', 3, 'Enter the usage group of this area (for example Office, Retail or Warehouse).', '', 0, 'Usage Group'),
    (5004, 5000, 'txtDescription', 3, 'Enter a description of the area that these fixtures light.', '', 1, 'Area Description'),
    (5005, 5000, 'cmdExisting', 2, 'Describe the existing fixtures of every line item.', '', 0, 'Edit Existing'),
    (5006, 5000, 'cmdProposed', 2, 'Describe the proposed fixtures of every line item.', '', 0, 'Edit Proposed');

-- The lighting retrofit equipment sheet (both sides) and the savings summary.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (5100, 'frmLighting2', '4.0 Software Instructions.pdf,8');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (5101, 5100, 'txtNumFix', 3, 'Enter the number of fixtures of this line item.', '', 1, 'Num Fixtures'),
    (5102, 5100, 'txtOpHours', 3, 'Enter the annual hours of operation of these fixtures.', '', 1, 'Hours of Operation'),
    (5103, 5100, 'cmbFixType', 1, 'Choose Standard for a fixture of the catalogue or Custom to describe it yourself.', '', 0, 'Fixture Type'),
    (5104, 5100, 'cmbLampType', 1, 'Choose the lamp type.', '', 1, 'Lamp Type'),
    (5105, 5100, 'cmbLength', 1, 'Choose the tube length.', '', 1, 'Tube Length'),
    (5106, 5100, 'cmbBallastType', 1, 'Choose the ballast type.', '', 1, 'Ballast Type'),
    (5107, 5100, 'cmbLampsPerFix', 1, 'Choose the number of lamps per fixture.', '', 1, 'Lamps/Fixture'),
    (5108, 5100, 'cmbWattsPerLamp', 1, 'Choose the watts per lamp.', '', 1, 'Watts/Lamp'),
    (5109, 5100, 'txtLampType', 3, 'Describe the lamp type of the custom fixture.', '', 1, 'Lamp Type'),
    (5110, 5100, 'txtLength', 3, 'Enter the tube length of the custom fixture.', '', 0, 'Tube Length'),
    (5111, 5100, 'txtBallastType', 3, 'Describe the ballast type of the custom fixture.', '', 0, 'Ballast Type'),
    (5112, 5100, 'txtLampsPerFix', 3, 'Enter the number of lamps per fixture of the custom fixture.', '', 1, 'Lamps/Fixture'),
    (5113, 5100, 'txtWattsPerLamp', 3, 'Enter the watts per lamp of the custom fixture.', '', 1, 'Watts/Lamp'),
    (5114, 5100, 'lblWattsPerFix', 2, 'The watts per fixture: from the catalogue, or typed for a custom fixture.', '', 1, 'Watts/Fixture');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (5200, 'frmLighting3', '4.0 Software Instructions.pdf,8');
