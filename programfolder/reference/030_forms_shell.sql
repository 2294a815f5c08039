-- Pages of the application shell, and the start screen's texts.
-- HelpRef: a manual file of the year's manual folder, a comma and a page.
UPDATE Forms SET HelpRef = '4.0 Software Instructions.pdf,2' WHERE Name = 'frmStartScreen';
INSERT INTO Forms (ID, Name, HelpRef) VALUES (2, 'frmHelpViewer', '');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (3, 'frmSubmitViewer', '4.0 Software Instructions.pdf,5');

INSERT INTO Messages (Code, Message, FormID) VALUES ('lblProjtitle', 'Keldrane Program', 1);
INSERT INTO Messages (Code, Message, FormID) VALUES ('lblAdministrators',
    'Administered by:' || char(10) || 'Halvor Power and Light' || char(10) || 'Norvale Gas and Electric'
    || char(10) || 'Kestin Energy', 1);

-- The start screen's guided-entry rows serve as the tooltips of its picture
-- buttons; their field type 2 keeps them out of the guided walk.
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (101, 1, 'cmdFirstTimeUsers', 2, 'New to the program? Open the guide for first-time users.', '', 0, 'First-Time Users'),
    (102, 1, 'cmdCreateEditApp', 2, 'Start a new project or open one of your projects.', '', 0, 'Create or Edit Applications'),
    (103, 1, 'cmdHelpManual', 2, 'Read a section of the Program Procedures Manual.', '', 0, 'Program Procedures Manual'),
    (104, 1, 'cmdEnergySavCalc', 2, 'Compute the savings of single measures outside any project.', '', 0, 'Energy Savings Calculator');
