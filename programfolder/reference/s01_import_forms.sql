-- The project import page: its help page, the software instructions' page on
-- importing projects.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (1100, 'frmImport', '4.0 Software Instructions.pdf,32');
