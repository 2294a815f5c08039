-- The injection molder sheets: their help pages, required fields and
-- guided-entry prompts (which are also the controls' tooltips). Each data
-- row of sheet 1 is a pair: the existing machine, then the proposed one.
INSERT INTO Forms (ID, Name, HelpRef) VALUES
    (11400, 'frmInjMolder1', '4.0 Software Instructions.pdf,30'),
    (11450, 'frmInjMolder2', '4.0 Software Instructions.pdf,30');

INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (11401, 11400, 'txtManufacturer', 3, 'Enter the manufacturer of the <Existing|Proposed> machine.', '', 0, 'Manufacturer'),
    (11402, 11400, 'txtModelNum', 3, 'Enter the model number of the <Existing|Proposed> machine.', '', 0, 'Model Number'),
    (11403, 11400, 'txtSerialNum', 3, 'Enter the serial number of the <Existing|Proposed> machine.', '', 0, 'Serial Number'),
    (11404, 11400, 'txtQtyMachine', 3, 'Enter the number of <Existing|Proposed> machines.', '', 1, 'Quantity of Machine'),
    (11405, 11400, 'cboMachineType', 1, 'Select the type of the <Existing|Proposed> machine.', '', 1, 'Type of Machine'),
    (11406, 11400, 'txtMachCapacity', 3, 'Enter the capacity of the <Existing|Proposed> machine in tons.', '', 1, 'Machine Capacity (tons)'),
    (11407, 11400, 'txtAverageRate', 3, 'Enter the average production rate of the <Existing|Proposed> machine in lb/hr.', '', 1, 'Average Production Rate (lb/hr)'),
    (11408, 11400, 'txtAnnOperating', 3, 'Enter the annual operating hours of the <Existing|Proposed> machine (at most 8760).', '', 1, 'Annual Operating Hours');
