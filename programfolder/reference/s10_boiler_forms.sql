-- The boiler pages: their help pages, guided-entry prompts (also the
-- controls' tooltips) and required fields (IDs 10000-10999).
INSERT INTO Forms (ID, Name, HelpRef) VALUES (10000, 'frmBoiler1', '4.0 Software Instructions.pdf,21');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (10001, 10000, 'txtBoilerManufacturer', 3, 'Enter the manufacturer of the <Existing|Proposed> boiler.', '', 0, 'Manufacturer (<Existing|Proposed>)'),
    (10002, 10000, 'txtBoilerBrandName', 3, 'Enter the brand name of the <Existing|Proposed> boiler.', '', 0, 'Brand Name (<Existing|Proposed>)'),
    (10003, 10000, 'txtBoilerModelNumber', 3, 'Enter the model number of the <Existing|Proposed> boiler.', '', 0, 'Model # (<Existing|Proposed>)'),
    (10004, 10000, 'txtBoilerSerialNumber', 3, 'Enter the serial number of the <Existing|Proposed> boiler.', '', 0, 'Serial # (<Existing|Proposed>)'),
    (10005, 10000, 'cmbApplication', 1, 'Select what the boilers serve: space heating or domestic hot water.', '', 1, 'Application'),
    (10006, 10000, 'cmbBoilerOutput', 1, 'Select whether the <Existing|Proposed> boiler makes steam or hot water.', '', 1, 'Boiler Output (<Existing|Proposed>)'),
    (10007, 10000, 'cmbControlsBoiler', 1, 'Select how the firing of the <Existing|Proposed> boiler is controlled.', '', 1, 'Control Method (<Existing|Proposed>)'),
    (10008, 10000, 'txtPressure', 3, 'Enter the operating pressure of the <Existing|Proposed> boiler.', '', 0, 'Pressure (<Existing|Proposed>)'),
    (10009, 10000, 'txtTemperature', 3, 'Enter the operating temperature of the <Existing|Proposed> boiler.', '', 0, 'Temperature (<Existing|Proposed>)');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (10100, 'frmBoiler2', '4.0 Software Instructions.pdf,21');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (10101, 10100, 'txtRatedCap', 3, 'Enter the fuel input of the <Existing|Proposed> boiler at rated (full) fire, in Btu/hr.', '', 1, 'Rated Cap (<Existing|Proposed>)'),
    (10102, 10100, 'txtMidPtCap', 3, 'Enter the fuel input of the <Existing|Proposed> boiler at its mid-point firing rate, in Btu/hr.', '', 1, 'Mid-Point Cap (<Existing|Proposed>)'),
    (10103, 10100, 'txtMinCap', 3, 'Enter the fuel input of the <Existing|Proposed> boiler at its minimum firing rate, in Btu/hr.', '', 1, 'Minimum Cap (<Existing|Proposed>)'),
    (10104, 10100, 'txtRatdCapEff', 3, 'Enter the efficiency of the <Existing|Proposed> boiler at rated fire, in percent.', '', 1, 'Rated Cap Efficiency (<Existing|Proposed>)'),
    (10105, 10100, 'txtmidPtEff', 3, 'Enter the efficiency of the <Existing|Proposed> boiler at its mid-point firing rate, in percent.', '', 1, 'Mid-Point Cap Efficiency (<Existing|Proposed>)'),
    (10106, 10100, 'txtMinCapEff', 3, 'Enter the efficiency of the <Existing|Proposed> boiler at its minimum firing rate, in percent.', '', 1, 'Minimum Cap Efficiency (<Existing|Proposed>)'),
    (10107, 10100, 'txtHrsRatdCap', 3, 'Enter the hours a year the <Existing|Proposed> boiler runs at rated capacity.', '', 1, 'Hours at Rated Capacity (<Existing|Proposed>)'),
    (10108, 10100, 'txtHrsMidCap', 3, 'Enter the hours a year the <Existing|Proposed> boiler runs at its mid-point capacity.', '', 1, 'Hours at Mid-Point Capacity (<Existing|Proposed>)'),
    (10109, 10100, 'txtHrsMinCap', 3, 'Enter the hours a year the <Existing|Proposed> boiler runs at its minimum capacity.', '', 1, 'Hours at Minimum Capacity (<Existing|Proposed>)');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (10200, 'frmBoiler3', '4.0 Software Instructions.pdf,21');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (10300, 'frmNewBoiler1', '4.0 Software Instructions.pdf,22');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (10301, 10300, 'cmbApplication', 1, 'Select the application: replace process boilers, add an economizer to a process boiler, or replace space heating boilers.', '', 1, 'Application'),
    (10302, 10300, 'txtExManufacturer', 3, 'Enter the manufacturer of the existing boiler.', '', 0, 'Manufacturer (Existing)'),
    (10303, 10300, 'txtExModelNumber', 3, 'Enter the model number of the existing boiler.', '', 0, 'Model # (Existing)'),
    (10304, 10300, 'txtExNumofBoilers', 3, 'Enter the number of existing boilers.', '', 1, 'Number of Boilers (Existing)'),
    (10305, 10300, 'txtExInput', 3, 'Enter the input rating of one existing boiler in Btu/hr.', '', 1, 'Input (Existing)'),
    (10306, 10300, 'txtExOutput', 3, 'Enter the output rating of one existing boiler in Btu/hr.', '', 1, 'Output (Existing)'),
    (10307, 10300, 'cmbExOutput', 1, 'Select whether the existing boiler makes steam or hot water.', '', 1, 'Boiler Output (Existing)'),
    (10308, 10300, 'txtExSteam', 3, 'Enter the steam pressure of the existing boiler in psig.', '', 0, 'Steam Pressure (Existing)'),
    (10309, 10300, 'txtExWater1', 3, 'Enter the supply water temperature of the existing boiler in degrees F.', '', 0, 'Supply Water Temperature (Existing)'),
    (10310, 10300, 'txtExWater2', 3, 'Enter the return water temperature of the existing boiler in degrees F.', '', 0, 'Return Water Temperature (Existing)'),
    (10311, 10300, 'txtPropManufacturer', 3, 'Enter the manufacturer of the proposed boiler.', '', 0, 'Manufacturer (Proposed)'),
    (10312, 10300, 'txtPropModelNumber', 3, 'Enter the model number of the proposed boiler.', '', 0, 'Model # (Proposed)'),
    (10313, 10300, 'txtPropNumofBoilers', 3, 'Enter the number of proposed boilers.', '', 1, 'Number of Boilers (Proposed)'),
    (10314, 10300, 'txtPropInput', 3, 'Enter the input rating of one proposed boiler in Btu/hr.', '', 1, 'Input (Proposed)'),
    (10315, 10300, 'txtPropOutput', 3, 'Enter the output rating of one proposed boiler in Btu/hr.', '', 1, 'Output (Proposed)'),
    (10316, 10300, 'cmbPrOutput', 1, 'Select whether the proposed boiler makes steam or hot water.', '', 1, 'Boiler Output (Proposed)'),
    (10317, 10300, 'txtPrSteam', 3, 'Enter the steam pressure of the proposed boiler in psig.', '', 0, 'Steam Pressure (Proposed)'),
    (10318, 10300, 'txtPrWater1', 3, 'Enter the supply water temperature of the proposed boiler in degrees F.', '', 0, 'Supply Water Temperature (Proposed)'),
    (10319, 10300, 'txtPrWater2', 3, 'Enter the return water temperature of the proposed boiler in degrees F.', '', 0, 'Return Water Temperature (Proposed)'),
    (10320, 10300, 'txtEconMan', 3, 'Enter the manufacturer of the economizer.', '', 1, 'Economizer Manufacturer'),
    (10321, 10300, 'txtEconModel', 3, 'Enter the model number of the economizer.', '', 0, 'Economizer Model #');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (10400, 'frmNewBoiler2a', '4.0 Software Instructions.pdf,22');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (10401, 10400, 'txtEfficiency', 3, 'Enter the efficiency of the existing boiler in percent (1 to 100).', '', 1, 'Boiler Efficiency (Existing)'),
    (10402, 10400, 'txtPrEfficiency', 3, 'Enter the efficiency of the proposed boiler in percent (1 to 100).', '', 1, 'Boiler Efficiency (Proposed)'),
    (10403, 10400, 'txtAnnualLoad', 3, 'Enter the average annual load of the boilers in percent of their output (up to 100).', '', 1, 'Average Annual Load'),
    (10404, 10400, 'txtAnnualHours', 3, 'Enter the annual operating hours of the boilers (up to 8760).', '', 1, 'Annual Operating Hours');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (10500, 'frmNewBoiler2b', '4.0 Software Instructions.pdf,22');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (10501, 10500, 'txtEnteringGasTemp', 3, 'Enter the flue gas temperature entering the economizer in degrees F (260 to 2560).', '', 1, 'Flue Gas Temperature (Entering Econ)'),
    (10502, 10500, 'txtLeavingGasTemp', 3, 'Enter the flue gas temperature leaving the economizer in degrees F (260 to 2560).', '', 1, 'Flue Gas Temperature (Leaving Econ)'),
    (10503, 10500, 'txtEnteringWaterTemp', 3, 'Enter the water temperature entering the economizer in degrees F.', '', 0, 'Water Temperature (Entering Econ)'),
    (10504, 10500, 'txtLeavingWaterTemp', 3, 'Enter the water temperature leaving the economizer in degrees F.', '', 0, 'Water Temperature (Leaving Econ)'),
    (10505, 10500, 'txtFlueGasFlow', 3, 'Enter the flue gas flow in lbs/hr.', '', 0, 'Flue Gas Flow'),
    (10506, 10500, 'txtWaterFlow', 3, 'Enter the water flow in gpm.', '', 0, 'Water Flow'),
    (10507, 10500, 'txtEnergyTransferred', 3, 'Enter the energy the economizer transfers from the gas to the water in Btu/hr.', '', 0, 'Energy Transferred'),
    (10508, 10500, 'txtAnnualLoad', 3, 'Enter the average annual load of the boiler in percent of its output (up to 100).', '', 1, 'Average Annual Load'),
    (10509, 10500, 'txtAnnualHours', 3, 'Enter the annual operating hours of the boiler (up to 8760).', '', 1, 'Annual Operating Hours');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (10600, 'frmNewBoiler2c', '4.0 Software Instructions.pdf,22');
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (10601, 10600, 'txtEfficiencyExisting', 3, 'Enter the efficiency of the existing boiler in percent (1 to 100).', '', 1, 'Boiler Efficiency (Existing)'),
    (10602, 10600, 'txtEfficiencyProposed', 3, 'Enter the efficiency of the proposed boiler in percent (1 to 100).', '', 1, 'Boiler Efficiency (Proposed)'),
    (10603, 10600, 'cmbBuildingType', 1, 'Select the type of the building the boilers heat.', '', 1, 'Building Type'),
    (10604, 10600, 'txtBuildingSize', 3, 'Enter the heated floor area of the building in square feet.', '', 1, 'Building Size'),
    (10605, 10600, 'cmbBldgConstructionYear', 1, 'Select when the building was built.', '', 1, 'Building Construction Year'),
    (10606, 10600, 'cmbSetback', 1, 'Is the heating set back when the building is not occupied?', '', 1, 'Setback'),
    (10607, 10600, 'cmbOccupancySchedule', 1, 'Select the occupancy schedule of the building.', '', 1, 'Occupancy Schedule'),
    (10608, 10600, 'cmbCity', 1, 'Select the city nearest to the building.', '', 1, 'City');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (10700, 'frmNewBoiler3', '4.0 Software Instructions.pdf,22');
