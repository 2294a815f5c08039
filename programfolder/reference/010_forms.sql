-- Pages of the application. HelpRef: a manual file of the year's manual folder, a comma and a page.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (1, 'frmStartScreen', '');
