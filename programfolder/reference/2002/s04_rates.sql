-- Incentive rates of programme year 2002: dollars per kWh (per therm for
-- gas) a year; Calc columns for calculated savings, L columns for large
-- customers; demand rates in dollars per kW.
INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL, DemandIncentive, DemandIncentiveL) VALUES
    (1, 'Lighting', 0.05, 0.05, 0.04, 0.04, 150, 100),
    (2, 'Cooling', 0.15, 0.15, 0.12, 0.12, 150, 100),
    (3, 'Gas', 1.00, 1.00, 0.70, 0.70, 0, 0),
    (4, 'Other Electric', 0.09, 0.09, 0.07, 0.07, 150, 100);
