-- The web addresses that the measure page's eligibility questions name, by
-- utility; shown to the user only, never opened by the program.
INSERT INTO Messages (Code, Message, FormID) VALUES ('WebHalvorProgram', 'http://www.halvorenergy.com/vorn-program', 3200);
INSERT INTO Messages (Code, Message, FormID) VALUES ('WebHalvorHome', 'http://www.halvorenergy.com', 3200);
INSERT INTO Messages (Code, Message, FormID) VALUES ('WebNorvaleHome', 'http://www.norvalepower.com', 3200);
INSERT INTO Messages (Code, Message, FormID) VALUES ('WebKestinHome', 'http://www.kestinutilities.com', 3200);
