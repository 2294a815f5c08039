-- The programme's three utilities.
INSERT INTO Utility (ID, FullName, Name) VALUES (1, 'Halvor Power and Light', 'Halvor');
INSERT INTO Utility (ID, FullName, Name) VALUES (2, 'Norvale Gas and Electric', 'Norvale');
INSERT INTO Utility (ID, FullName, Name) VALUES (3, 'Kestin Energy', 'Kestin');
