-- Pages of the application shell, and the start screen's texts.
-- HelpRef: a manual file of the year's manual folder, a comma and a page.
UPDATE Forms SET HelpRef = '4.0 Software Instructions.pdf,2' WHERE Name = 'frmStartScreen';
INSERT INTO Forms (ID, Name, HelpRef) VALUES (2, 'frmHelpViewer', '');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (3, 'frmSubmitViewer', '4.0 Software Instructions.pdf,5');

INSERT INTO Messages (Code, Message, FormID) VALUES ('lblProjtitle', 'Keldrane Program', 1);
INSERT INTO Messages (Code, Message, FormID) VALUES ('lblAdministrators',
    'Administered by:' || char(10) || 'Halvor Power and Light' || char(10) || 'Norvale Gas and Electric'
    || char(10) || 'Kestin Energy', 1);
