-- The pages that lead from the start screen to a project: the submittal
-- level page and the project list.
-- HelpRef: a manual file of the year's manual folder, a comma and a page.
INSERT INTO Forms (ID, Name, HelpRef) VALUES (40, 'frmSubmittalLevel', '4.0 Software Instructions.pdf,7');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (41, 'frmProjectSelection', '4.0 Software Instructions.pdf,7');
