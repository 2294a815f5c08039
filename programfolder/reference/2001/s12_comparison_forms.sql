-- The reference-table comparison page (reached in 2001 only): its help page.
INSERT INTO Forms (ID, Name, HelpRef) VALUES
    (12300, 'frmCalcSavingsComparison', '5.0 Software Instructions.pdf,14');
