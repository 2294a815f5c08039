-- The air compressor sheets of the estimation worksheet: their help pages,
-- required fields and guided-entry prompts (which are also the controls' tooltips).
INSERT INTO Forms (ID, Name, HelpRef) VALUES
    (11100, 'frmCMAirComp1', '4.0 Software Instructions.pdf,28'),
    (11200, 'frmCMAirComp2', '4.0 Software Instructions.pdf,28'),
    (11300, 'frmCMAirComp3', '4.0 Software Instructions.pdf,28');

INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (11101, 11100, 'txtNumofUnits', 3, 'Enter the number of identical compressors of this measure.', '', 1, 'Number of Units'),
    (11102, 11100, 'txtDescription', 5, 'Describe what the compressed air is used for.', '', 0, 'Equipment Use/Function'),
    (11103, 11100, 'txtManufacturer', 3, 'Enter the compressor''s manufacturer.', '', 0, 'Manufacturer'),
    (11104, 11100, 'txtCompModel', 3, 'Enter the compressor''s model.', '', 0, 'Model'),
    (11105, 11100, 'cboCompStype', 1, 'Select the compressor type.', '', 1, 'Compressor Type'),
    (11106, 11100, 'cboModel', 1, 'Select the compressor''s control method.', '', 1, 'Control Method'),
    (11107, 11100, 'txtStorageSize', 3, 'Enter the air storage (receiver) size in cubic feet.', '', 0, 'Storage Size'),
    (11108, 11100, 'txtPressure', 3, 'Enter the rated full-load pressure in psig.', '', 1, 'Rated Pressure'),
    (11109, 11100, 'txtAirFlow', 3, 'Enter the rated full-load air flow (free air delivery) in ACFM.', '', 1, 'Air Flow'),
    (11110, 11100, 'txtBHP', 3, 'Enter the rated full-load brake horsepower.', '', 1, 'BHP'),
    (11201, 11200, 'txtMotorManufacturer', 3, 'Enter the motor''s manufacturer.', '', 0, 'Motor Manufacturer'),
    (11202, 11200, 'txtMotorModel', 3, 'Enter the motor''s model.', '', 0, 'Motor Model'),
    (11203, 11200, 'cboSelSize', 1, 'Select the motor size in horsepower.', '', 1, 'Motor Size'),
    (11204, 11200, 'cboSelSpeed', 1, 'Select the motor speed in RPM.', '', 1, 'Motor Speed'),
    (11205, 11200, 'cboServFactor', 1, 'Select the motor''s service factor.', '', 1, 'Service Factor'),
    (11206, 11200, 'cboSelType', 1, 'Select the motor''s enclosure type.', '', 1, 'Enclosure Type'),
    (11207, 11200, 'txtNEMA', 3, 'Enter the motor''s NEMA nominal full-load efficiency in percent.', '', 1, 'Nominal Efficiency'),
    (11208, 11200, 'txtOperPressure', 3, 'Enter the system''s operating pressure in psig.', '', 1, 'Operating Pressure'),
    (11209, 11200, 'txtHours', 3, 'Enter the hours one compressor runs in <MONTH>.', '', 0, '<MONTH> Hours');
