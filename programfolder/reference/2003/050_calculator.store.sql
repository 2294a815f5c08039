-- The holding project of the Energy Savings Calculator's measures: project 0,
-- named "Project", in the 2003 project store only. Every column has a value,
-- as in the rows the program creates.
INSERT INTO Project (ID, Name, SponsorID, UtilityID, GlobalID, Type,
    AppSubmitDate, AppSavedKW, AppSavedKWh, AppSavedTherm, AppIncentive,
    InstallSubmitDate, InstallSavedKW, InstallSavedKWh, InstallSavedTherm, InstallIncentive,
    Year1SubmitDate, Year1SavedKW, Year1SavedKWh, Year1SavedTherm, Year1Incentive, MissingData)
VALUES (0, 'Project', 0, 0, ' ', 0, ' ', 0, 0, 0, 0, ' ', 0, 0, 0, 0, ' ', 0, 0, 0, 0, ' ');
