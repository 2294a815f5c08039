-- The 2001 manual names its energy savings chapter without the blank.
UPDATE Forms SET HelpRef = '2.0 EnergySavings.pdf,1' WHERE Name IN ('frmInjMolder1', 'frmInjMolder2');
