-- The two M&V plan sheets: their help pages, tooltips, guided-entry prompts
-- and required fields (the responsible person and the approaches a reviewer
-- cannot do without).
INSERT INTO Forms (ID, Name, HelpRef) VALUES (6900, 'frmMnV1', '4.0 Software Instructions.pdf,23');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (6950, 'frmMnV2', '4.0 Software Instructions.pdf,23');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (6901, 6900, 'txtName', 3, 'Enter the name of the person responsible for the measurement and verification of this measure.', '', 1, 'M&V Responsible Name'),
    (6902, 6900, 'txtTitle', 3, 'Enter the title of the person responsible for the M&V.', '', 0, 'M&V Responsible Title'),
    (6903, 6900, 'txtPhone', 3, 'Enter the phone number of the person responsible for the M&V.', '', 1, 'M&V Responsible Phone Number'),
    (6904, 6900, 'cmbLoadVerifApp', 1, 'Choose how the load of the equipment will be verified, or Custom to describe your own approach.', '', 1, 'Load Verification Approach'),
    (6905, 6900, 'txtLoadVerif', 5, 'Describe your approach to the load verification.', '', 0, 'Load Verification Details'),
    (6906, 6900, 'txtLoadVerifNotes', 3, 'Enter any notes on the load verification.', '', 0, 'Load Verification Notes'),
    (6907, 6900, 'cmbHourVerifApp', 1, 'Choose how the operating hours will be verified, or Custom to describe your own approach.', '', 1, 'Verification of Hours Approach'),
    (6908, 6900, 'txtHourVerif', 5, 'Describe your approach to the verification of hours.', '', 0, 'Verification of Hours Details'),
    (6909, 6900, 'txtHourVerifNotes', 3, 'Enter any notes on the verification of hours.', '', 0, 'Verification of Hours Notes'),
    (6951, 6950, 'cmbNumGroups', 1, 'Choose the number of usage groups of the sampling plan (1 to 20). Enter the population of each group in the grid.', '', 1, 'Number of Groups'),
    (6952, 6950, 'txtEquipment', 5, 'Describe the M&V equipment: the meters, loggers and sensors, their accuracy and calibration.', '', 0, 'M&V Equipment'),
    (6953, 6950, 'cmbReportingApp', 1, 'Choose how the M&V results will be reported, or Custom to describe your own approach.', '', 1, 'Reporting Approach'),
    (6954, 6950, 'txtReporting', 5, 'Describe how the M&V results will be reported.', '', 0, 'Reporting Details'),
    (6955, 6950, 'txtSchedule', 5, 'Describe the schedule of the M&V activities: the pre-installation and post-installation measurements and the reports.', '', 0, 'M&V Schedule');
