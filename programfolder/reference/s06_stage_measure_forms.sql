-- The installation verification page and the first-year measure savings
-- page: help pages and the guided prompts of each measure's fields
-- (IDs 6400-6419). The list of measures is not prompted: the guided walk
-- moves through the measures itself.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (6400, 'frmInstallMeasure', '4.0 Software Instructions.pdf,12');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (6401, 6400, 'chkVerified', 4, 'Check if the installation of this measure has been verified.', '', 0, 'Installation verified'),
    (6402, 6400, 'chkPeakVerified', 4, 'Check if the peak demand reduction of this measure has been verified.', '', 0, 'Peak reduction verified'),
    (6403, 6400, 'txtVerification', 5, 'Describe how the load of this measure was verified and what the verification found.', '', 0, 'Load verification');

INSERT INTO Forms (ID, Name, HelpRef) VALUES (6410, 'frmYear1Measure', '4.0 Software Instructions.pdf,12');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (6411, 6410, 'txtMeasActKWh', 3, 'Enter the actual annual energy savings of this measure in kWh, as measured over its first year of operation.', '', 0, 'Actual energy savings'),
    (6412, 6410, 'txtVerification', 5, 'Describe how the load of this measure was verified and what the verification found.', '', 0, 'Load verification');
