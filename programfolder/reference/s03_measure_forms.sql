-- The measure page: help page, tooltips, guided prompts and required fields.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (3200, 'frmMeasureData1', '4.0 Software Instructions.pdf,9');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (3201, 3200, 'txtName', 3, 'Enter a short name for this measure.', '', 1, 'Measure Name'),
    (3202, 3200, 'cmbSelSite', 1, 'Select the customer site where this measure is installed.', '', 1, 'Customer Site'),
    (3203, 3200, 'cmbMeter', 1, 'Select the utility meter that serves the equipment of this measure.', '', 0, 'Meter ID'),
    (3204, 3200, 'cmbMeasureType', 1, 'Select the type of this measure.', '', 1, 'Measure Type'),
    (3205, 3200, 'cmbApproach', 1, 'Select whether the savings are calculated or measured.', '', 1, 'Approach'),
    (3206, 3200, 'cmbCalcMethod', 1, 'Select how the savings of this measure are calculated.', '', 1, 'Calculation Method'),
    (3207, 3200, 'txtCost', 3, 'Enter the cost of this measure (parts && labor) in dollars.', '', 1, 'Cost of Measure'),
    (3208, 3200, 'cmbLife', 1, 'Select the expected life of this measure in years.', '', 1, 'Life of Measure'),
    (3209, 3200, 'txtDescription', 5, 'Describe the existing equipment and what this measure changes.', '', 1, 'Description');
