-- In 2001 the software instructions are section 5 of the manual.
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,9' WHERE Name = 'frmMeasureData1';
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,10' WHERE Name = 'frmPeak';
