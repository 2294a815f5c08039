-- The lighting retrofit measure sheet: its help page, tooltips, guided-entry
-- prompts and required fields.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (5000, 'frmLighting1', '4.0 Software Instructions.pdf,8');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (5001, 5000, 'cmbLineItem', 1, 'Choose the line item to describe. A line item is one area of the site with its own fixtures.', '', 0, 'Line Item'),
    (5002, 5000, 'cmbMeasureType', 1, 'Choose the measure type of this line item.', '', 1, 'Measure Type'),
    (5003, 5000, 'txtUsageGroup', 3, 'Enter the usage group of this area (for example Office, Retail or Warehouse).', '', 0, 'Usage Group'),
    (5004, 5000, 'txtDescription', 3, 'Enter a description of the area that these fixtures light.', '', 1, 'Area Description'),
    (5005, 5000, 'cmdExisting', 2, 'Describe the existing fixtures of every line item.', '', 0, 'Edit Existing'),
    (5006, 5000, 'cmdProposed', 2, 'Describe the proposed fixtures of every line item.', '', 0, 'Edit Proposed');
