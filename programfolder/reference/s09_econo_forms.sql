-- The economizer measure's sheets: their help pages, tooltips, guided-entry
-- prompts and required fields.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (9500, 'frmEconoCycle1', '4.0 Software Instructions.pdf,19');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (9550, 'frmEconoCycle2', '4.0 Software Instructions.pdf,19');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (9501, 9500, 'txtNumberofUnits', 3, 'Enter the number of cooling units or air handling units that receive the new economizer.', '', 0, 'Number of Units'),
    (9502, 9500, 'txtSizeTons', 3, 'Enter the total cooling capacity of all these units in tons.', '', 1, 'Total Tons'),
    (9503, 9500, 'cboEffUnits', 1, 'Choose the units in which the cooling efficiency is given.', '', 1, 'Efficiency Units'),
    (9504, 9500, 'txtEffciency', 3, 'Enter the efficiency of the cooling equipment in the units chosen.', '', 1, 'Efficiency'),
    (9505, 9500, 'cboClgSysType', 1, 'Choose the type of the cooling system.', '', 1, 'Cooling System Type'),
    (9506, 9500, 'cboModOnOff', 1, 'Does the cooling equipment modulate (like a chiller) or cycle on and off (like a package unit)?', '', 0, 'Modulating or On/Off'),
    (9507, 9500, 'cboEconoType', 1, 'Choose whether the compressor can run while the new economizer cools.', '', 1, 'New Economy Cycle');
