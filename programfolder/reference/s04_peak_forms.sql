-- The peak demand worksheet: help page, tooltip, guided prompt and required field.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (4000, 'frmPeak', '4.0 Software Instructions.pdf,10');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (4001, 4000, 'txtQualRed', 3, 'Enter the demand reduction in kW that occurs between 12:00 PM and 6:00 PM from June through August.', '', 1, 'Qualified Demand Reduction');
