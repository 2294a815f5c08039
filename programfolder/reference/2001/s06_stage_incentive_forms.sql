-- The 2001 software manual has its own file name.
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,12' WHERE Name IN ('frmInstallReport', 'frmYear1Report');
