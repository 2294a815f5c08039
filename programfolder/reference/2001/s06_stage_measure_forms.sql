-- In 2001 the software instructions are section 5 of the manual.
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,12' WHERE Name IN ('frmInstallMeasure', 'frmYear1Measure');
