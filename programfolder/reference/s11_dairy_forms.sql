-- The dairy vacuum pump sheets: their help pages, required fields and
-- guided-entry prompts (which are also the controls' tooltips).
INSERT INTO Forms (ID, Name, HelpRef) VALUES
    (11700, 'frmCSDairyPumps1', '4.0 Software Instructions.pdf,29'),
    (11800, 'frmCSDairyPumps2', '4.0 Software Instructions.pdf,29');

INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (11701, 11700, 'txtLocation', 3, 'Enter where the vacuum pumps are.', '', 0, 'Location'),
    (11702, 11700, 'txtDescription', 5, 'Describe the milking system''s vacuum pumps.', '', 0, 'Description'),
    (11703, 11700, 'cboExPrimaryPumpSize', 1, 'Select the size of the existing primary vacuum pump motor (hp).', '', 1, 'Existing Primary Pump Size'),
    (11704, 11700, 'cboExTypeofMotor', 1, 'Select the type of the existing primary motor.', '', 1, 'Existing Motor Type'),
    (11705, 11700, 'cboExVacuumType', 1, 'Select the type of the existing vacuum pump.', '', 1, 'Existing Vacuum Pump Type'),
    (11706, 11700, 'txtExOperatingHours', 3, 'Enter the hours a day the existing pump runs (at most 24).', '', 1, 'Existing Operating Hours per Day'),
    (11707, 11700, 'txtExAdditionPumpNum', 3, 'Enter the number of additional vacuum pump motors, if any.', '', 0, 'Number of Additional Motors'),
    (11708, 11700, 'cboExAdditionalPumpSize', 1, 'Select the size of each additional motor (hp); 0 when there are none.', '', 0, 'Additional Motor Size'),
    (11709, 11700, 'cboPrPrimaryPumpSize', 1, 'Select the size of the proposed replacement motor (1800 RPM, 3 Phase).', '', 1, 'Proposed Primary Pump Size'),
    (11710, 11700, 'cboPrTypeofMotor', 1, 'Select the type of the proposed primary motor.', '', 1, 'Proposed Motor Type'),
    (11711, 11700, 'cboPrVacuumType', 1, 'Select the type of the proposed vacuum pump.', '', 1, 'Proposed Vacuum Pump Type'),
    (11712, 11700, 'chkASDinstalled', 4, 'Check this box if an ASD is installed on the replacement motor.', '', 0, 'VSD Installed'),
    (11713, 11700, 'txtPrOperatingHours', 3, 'Enter the hours a day the proposed pump runs (at most 24).', '', 1, 'Proposed Operating Hours per Day'),
    (11714, 11700, 'cboPrTypeofService', 1, 'Select what becomes of the additional motors.', '', 0, 'Additional Motors Service');
