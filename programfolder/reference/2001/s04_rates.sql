-- Incentive rates of programme year 2001: dollars per kWh (per therm for
-- gas) a year; Calc columns for calculated savings, L columns for large
-- customers; demand rates in dollars per kW of qualified peak reduction.
INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL, DemandIncentive, DemandIncentiveL) VALUES
    (1, 'Lighting', 0.06, 0.05, 0.05, 0.04, 200, 150),
    (2, 'Cooling', 0.16, 0.14, 0.14, 0.12, 200, 150),
    (3, 'Gas', 1.00, 0.80, 0.80, 0.60, 0, 0),
    (4, 'Other Electric', 0.10, 0.08, 0.08, 0.06, 200, 150);
