-- The motor nameplate and field-measurement page: its help page, required
-- fields and guided-entry prompts (which are also the controls' tooltips).
INSERT INTO Forms (ID, Name, HelpRef) VALUES (8000, 'frmMotorDetails', '4.0 Software Instructions.pdf,26');

INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (8001, 8000, 'cboRewound', 1, 'Has this motor been rewound?', '', 0, 'Rewound'),
    (8002, 8000, 'cboHPsize', 1, 'Select the motor''s rated horsepower from its nameplate.', '', 1, 'HP (size)'),
    (8003, 8000, 'txtFLRPM', 3, 'Enter the full-load speed (RPM) from the motor''s nameplate.', '', 1, 'FL RPM'),
    (8004, 8000, 'txtSerFactor', 3, 'Enter the service factor from the motor''s nameplate.', '', 0, 'Service Factor'),
    (8005, 8000, 'cboVolts', 1, 'Select the rated voltage from the motor''s nameplate.', '', 0, 'Volts'),
    (8006, 8000, 'txtFlamps', 3, 'Enter the full-load current that corresponds to the nominal, line to line voltage.', '', 0, 'FL Amps'),
    (8007, 8000, 'txtPwFactor', 3, 'Enter nameplate power factor number in the field.  Use percent, not the decimal value, e.g. 86.7 not 0.867.', '', 0, 'FL Power Factor'),
    (8008, 8000, 'cboLeterCode', 1, 'Select the efficiency letter code from the motor''s nameplate, or "N/A" to type the efficiency in.', '', 0, 'Letter Code'),
    (8009, 8000, 'txtFLEffcy', 3, 'Enter the full-load efficiency in percent from the motor''s nameplate.', '', 1, 'FL Efficiency'),
    (8010, 8000, 'txtManufacturer', 3, 'Enter the motor''s manufacturer.', '', 0, 'Manufacturer'),
    (8011, 8000, 'txtModel', 3, 'Enter the motor''s model number.', '', 0, 'Model'),
    (8012, 8000, 'txtSerial', 3, 'Enter the motor''s serial number.', '', 0, 'Serial #'),
    (8013, 8000, 'cboNemaClass', 1, 'Select the NEMA design class of the motor.', '', 0, 'NEMA Class Design'),
    (8014, 8000, 'cboEnclosure', 1, 'Select the motor''s enclosure: open drip-proof (ODP) or totally enclosed (TEFC/TXPL).', '', 1, 'Enclosure'),
    (8015, 8000, 'txtFrame', 3, 'Enter the motor''s frame designation.', '', 0, 'Frame'),
    (8016, 8000, 'txtDate', 3, 'Enter Date as format MM/DD/YY.', '', 0, 'Measurement Date'),
    (8017, 8000, 'txtTime', 3, 'Enter time as format HH:MM', '', 0, 'Measurement Time'),
    (8018, 8000, 'cboNormalLoad', 1, 'Was the motor running at its normal load when it was measured?', '', 0, 'Normal Load'),
    (8019, 8000, 'txtkW', 3, 'Enter the measured input power in kW (leave empty when only volts and amps were measured).', '', 0, 'Measured kW'),
    (8020, 8000, 'txtPFactor', 3, 'Enter the measured power factor in percent.', '', 0, 'Measured Power Factor'),
    (8021, 8000, 'txtPhaseab', 3, 'Enter the measured line voltage between phases a and b.', '', 0, 'Volts phase ab'),
    (8022, 8000, 'txtPhasebc', 3, 'Enter the measured line voltage between phases b and c.', '', 0, 'Volts phase bc'),
    (8023, 8000, 'txtPhaseca', 3, 'Enter the measured line voltage between phases c and a.', '', 0, 'Volts phase ca'),
    (8024, 8000, 'txtPhasea', 3, 'Enter the measured current of phase a.', '', 0, 'Amps phase a'),
    (8025, 8000, 'txtPhaseb', 3, 'Enter the measured current of phase b.', '', 0, 'Amps phase b'),
    (8026, 8000, 'txtPhasec', 3, 'Enter the measured current of phase c.', '', 0, 'Amps phase c');
