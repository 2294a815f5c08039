-- The air compressor sheets of the reference-table method (offered in 2001
-- only): their help pages, required fields and guided-entry prompts.
INSERT INTO Forms (ID, Name, HelpRef) VALUES
    (11500, 'frmCSAirComp1', '5.0 Software Instructions.pdf,28'),
    (11600, 'frmCSAirComp2', '5.0 Software Instructions.pdf,28');

INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (11501, 11500, 'txtNumUnits', 3, 'Enter the number of identical compressors of this measure.', '', 1, 'Number of Units'),
    (11502, 11500, 'cboCompStype', 1, 'Select the compressor type.', '', 1, 'Compressor Type'),
    (11503, 11500, 'cboModel', 1, 'Select the compressor''s control method.', '', 1, 'Compressor Model'),
    (11504, 11500, 'cmbSelSize', 1, 'Select the compressor motor''s size in horsepower.', '', 1, 'Motor Size'),
    (11505, 11500, 'txtPressure', 3, 'Enter the system''s operating pressure in psig.', '', 1, 'Operating Pressure'),
    (11506, 11500, 'cmbShifts', 1, 'Select how many 8-8.5 hour work shifts occur in a typical work week.', 'Appendix B - Ref Table 7.pdf,1', 1, 'Shifts per Week');
