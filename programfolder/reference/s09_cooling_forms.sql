-- The cooling-unit and supply-fan drive sheets: their help pages, required
-- fields and guided-entry prompts (which are also the controls' tooltips).
INSERT INTO Forms (ID, Name, HelpRef) VALUES
    (9300, 'frmHVACClgUnit1', '4.0 Software Instructions.pdf,17'),
    (9350, 'frmHVACClgUnit2', '4.0 Software Instructions.pdf,17'),
    (9400, 'frmHvacVSD1', '4.0 Software Instructions.pdf,18'),
    (9450, 'frmHvacVSD2', '4.0 Software Instructions.pdf,18');

INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (9301, 9300, 'txtManufacturer', 3, 'Enter the manufacturer of the cooling units.', '', 0, 'Manufacturer'),
    (9302, 9300, 'txtModelNumber', 3, 'Enter the model number of the cooling units.', '', 0, 'Model Number'),
    (9303, 9300, 'txtSerialNumber', 3, 'Enter the serial number(s) of the cooling units.', '', 0, 'Serial Numbers'),
    (9304, 9300, 'txtNumberofUnits', 3, 'Enter the number of cooling units to be replaced.', '', 1, 'Number of Units'),
    (9305, 9300, 'txtSizeTons', 3, 'Enter the size (tons) per unit.', '', 1, 'Size per Unit'),
    (9306, 9300, 'cboClgSysType', 1, 'Select the type of cooling units.', '', 1, 'Type'),
    (9307, 9300, 'cmbEff', 1, 'Select the efficiency units.', '', 1, 'Efficiency Units'),
    (9308, 9300, 'txtClgUnitEff', 3, 'Enter the efficiency of the cooling units.', '', 1, 'Efficiency'),
    (9309, 9300, 'cboModOnOff', 1, 'Modulating like Chillers or ON/OFF like Package Units', '', 0, 'Control Method'),
    (9310, 9300, 'cboEconoCycExist', 1, 'Select None, Integrated or Non-Integrated Economy Cycle', '', 1, 'Economy Cycle - Existing Equipment'),
    (9311, 9300, 'cboEconoCycNew', 1, 'Select None, Integrated or Non-Integrated', '', 1, 'Economy Cycle - New Equipment'),
    (9401, 9400, 'txtManufacturer', 3, 'Enter the manufacturer of the variable speed drive.', '', 0, 'Manufacturer'),
    (9402, 9400, 'txtModelNum', 3, 'Enter the model number of the variable speed drive.', '', 0, 'Model Number'),
    (9403, 9400, 'txtSerialNum', 3, 'Enter the serial number(s) of the variable speed drive.', '', 0, 'Serial Number(s)'),
    (9404, 9400, 'txtMotorQuantity', 3, 'Enter the number of identical supply fan motors the drive serves.', '', 1, 'Quantity');
