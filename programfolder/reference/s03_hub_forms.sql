-- The project hub: its help page and the guided prompts of its count lists
-- (the prompts serve as the lists' tooltips too).
-- HelpRef: a manual file of the year's manual folder, a comma and a page.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (3000, 'frmApplicationScope', '4.0 Software Instructions.pdf,7');

INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (3001, 3000, 'cmbNumCust', 1, 'Select the total number of host customers the project includes.', '', 1, 'Number of customers'),
    (3002, 3000, 'cmbNumSite', 1, 'Select the total number of customer sites the project includes.', '', 1, 'Number of customer sites'),
    (3003, 3000, 'cmbNumMeasure', 1, 'Select the total number of measures the project includes.', '', 1, 'Number of measures');
