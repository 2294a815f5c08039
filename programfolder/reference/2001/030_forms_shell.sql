-- In 2001 the software instructions are section 5 of the manual.
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,2' WHERE Name = 'frmStartScreen';
UPDATE Forms SET HelpRef = '5.0 Software Instructions.pdf,5' WHERE Name = 'frmSubmitViewer';
-- Every other page whose help is a page of the software instructions names
-- section 5's file too (the reference rows of all years are written before
-- these of 2001).
UPDATE Forms SET HelpRef = REPLACE(HelpRef, '4.0 Software Instructions.pdf', '5.0 Software Instructions.pdf')
    WHERE HelpRef LIKE '4.0 Software Instructions.pdf,%';
UPDATE StepByStep SET HelpRef = REPLACE(HelpRef, '4.0 Software Instructions.pdf', '5.0 Software Instructions.pdf')
    WHERE HelpRef LIKE '4.0 Software Instructions.pdf,%';
