-- The reference-table calculator sheets (offered in 2001 only): their help
-- pages, required fields and guided-entry prompts.
INSERT INTO Forms (ID, Name, HelpRef) VALUES
    (12100, 'frmCalcSavings1', '5.0 Software Instructions.pdf,14'),
    (12200, 'frmCalcSavings2', '5.0 Software Instructions.pdf,14');

INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (12101, 12100, 'cmbBldgType', 1, 'Select the type of building the equipment serves.', '', 1, 'Building Type'),
    (12102, 12100, 'cmbCity', 1, 'Select the city nearest to the site.', '', 1, 'City'),
    (12103, 12100, 'cmbEquipTypeEx', 1, 'Select the existing equipment of this line item.', '', 1, 'Existing Equipment'),
    (12104, 12100, 'txtQuantityEx', 3, 'Enter the quantity of the existing equipment.', '', 1, 'Existing Quantity'),
    (12105, 12100, 'cmbEquipTypePr', 1, 'Select the proposed equipment of this line item.', '', 1, 'Proposed Equipment'),
    (12106, 12100, 'txtQuantityPr', 3, 'Enter the quantity of the proposed equipment.', '', 1, 'Proposed Quantity');
