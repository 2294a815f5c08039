-- In 2001 the software instructions are section 5 of the manual.
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,11' WHERE Name IN ('frmGeneral1', 'frmGeneral2', 'frmGeneral3');
