-- In 2001 the energy savings section of the manual has its own file name.
UPDATE Forms SET HelpRef = '2.0 EnergySavings.pdf,1' WHERE Name = 'frmMotorDetails';
