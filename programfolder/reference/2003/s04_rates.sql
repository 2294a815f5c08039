-- Incentive rates of programme year 2003: dollars per kWh (per therm for
-- gas) a year; Calc columns for calculated savings, L columns for large
-- customers; demand rates in dollars per kW.
INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL, DemandIncentive, DemandIncentiveL) VALUES
    (1, 'Lighting', 0.05, 0.05, 0.03, 0.03, 100, 75),
    (2, 'Cooling', 0.14, 0.14, 0.09, 0.09, 100, 75),
    (3, 'Gas', 1.00, 1.00, 0.50, 0.50, 0, 0),
    (4, 'Other Electric', 0.08, 0.08, 0.05, 0.05, 100, 75);
