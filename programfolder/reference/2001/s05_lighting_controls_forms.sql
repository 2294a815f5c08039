-- In 2001 the software instructions are section 5 of the manual.
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,24' WHERE Name = 'frmLightingControl1';
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,24' WHERE Name = 'frmLightingControl2';
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,24' WHERE Name = 'frmLightingControl3';
