-- The 2001 software manual has its own file name.
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,7' WHERE Name IN ('frmSubmittalLevel', 'frmProjectSelection');
