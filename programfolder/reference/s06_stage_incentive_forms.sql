-- The installation and first-year incentive pages: their help pages (IDs
-- 6420-6439). The pages have no input fields, so no guided prompts.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (6420, 'frmInstallReport', '4.0 Software Instructions.pdf,12');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (6430, 'frmYear1Report', '4.0 Software Instructions.pdf,12');
