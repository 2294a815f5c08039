-- The 2001 manual numbers the software instructions 5.0.
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,7' WHERE Name = 'frmApplicationScope';
