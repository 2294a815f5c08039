-- The general measure sheets: help pages, tooltips, guided prompts and required fields.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (4100, 'frmGeneral1', '4.0 Software Instructions.pdf,11');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (4101, 4100, 'txtProcessDescription', 5, 'Describe the process and its equipment, and how this measure achieves the savings.', '', 1, 'Process Description'),
    (4102, 4100, 'cmbLoadType', 1, 'Select Constant when the load is steady while the equipment runs, or Variable when it varies and the annual energy use is entered directly.', '', 1, 'Load Type'),
    (4103, 4100, 'cmbMeasureType', 1, 'Select the end use of the energy this measure saves.', '', 1, 'Measure Type'),
    (4104, 4100, 'txtBaseLoadDescription', 5, 'Describe how the baseline load was determined.', '', 1, 'Baseline Load Estimation'),
    (4105, 4100, 'txtBaseLoad', 3, 'Enter the baseline load (kW, or therms per hour for a gas end use).', '', 1, 'Baseline Load'),
    (4106, 4100, 'txtBaseHourDescription', 5, 'Describe how the baseline operating hours were determined.', '', 1, 'Baseline Operating Hours Estimation'),
    (4107, 4100, 'txtBaseHour', 3, 'Enter the baseline operating hours per year.', '', 1, 'Baseline Hours');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (4110, 'frmGeneral2', '4.0 Software Instructions.pdf,11');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (4111, 4110, 'txtPropLoadDescription', 5, 'Describe how the proposed load was determined.', '', 1, 'Proposed Load Estimation'),
    (4112, 4110, 'txtPropLoad', 3, 'Enter the proposed load (kW, or therms per hour for a gas end use).', '', 1, 'Proposed Load'),
    (4113, 4110, 'txtPropHourDescription', 5, 'Describe how the proposed operating hours were determined.', '', 1, 'Proposed Operating Hours Estimation'),
    (4114, 4110, 'txtPropHour', 3, 'Enter the proposed operating hours per year.', '', 1, 'Proposed Hours');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (4120, 'frmGeneral3', '4.0 Software Instructions.pdf,11');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (4121, 4120, 'txtBaseUsage', 3, 'Enter the baseline energy use per year.', '', 1, 'Baseline Annual Usage'),
    (4122, 4120, 'txtPropUsage', 3, 'Enter the proposed energy use per year.', '', 1, 'Proposed Annual Usage');
