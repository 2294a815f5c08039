-- The installation and operating report hubs: their help page, the software
-- instructions' page on these two screens.
INSERT INTO Forms (ID, Name, HelpRef) VALUES
    (6000, 'frmInstallScope', '4.0 Software Instructions.pdf,31'),
    (6100, 'frmYear1Scope', '4.0 Software Instructions.pdf,31');
