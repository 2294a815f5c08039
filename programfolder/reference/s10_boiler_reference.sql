-- Reference rows of the 2003 boiler results.
--
-- CombustionEfficiency: combustion efficiency of natural gas at 15 % excess
-- air (3 % O2 in the flue gas) by the flue gas temperature rise above the
-- combustion air. The rises 200 to 600 F are the values of the combustion
-- efficiency table for natural gas in the US DOE steam tip sheet "Improve
-- Your Boiler's Combustion Efficiency"; 150 F continues the same line
-- downwards, and above 600 F the rows continue the table's stack-loss trend
-- (our extension, losing about 2.6 points per 100 F and slowly more). The
-- last row, 2550 F, lies above the economizer sheet's highest flue gas
-- temperature (2560 F, a rise of 2500 F), so that every temperature the
-- sheet accepts lies between two rows.

INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (1, 150, 86.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (2, 200, 85.2);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (3, 250, 84.0);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (4, 300, 82.8);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (5, 350, 81.6);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (6, 400, 80.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (7, 450, 79.2);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (8, 500, 77.9);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (9, 550, 76.7);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (10, 600, 75.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (11, 650, 74.1);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (12, 700, 72.8);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (13, 750, 71.5);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (14, 800, 70.2);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (15, 850, 68.9);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (16, 900, 67.6);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (17, 950, 66.2);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (18, 1000, 64.9);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (19, 1050, 63.5);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (20, 1100, 62.2);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (21, 1150, 60.8);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (22, 1200, 59.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (23, 1250, 58.0);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (24, 1300, 56.6);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (25, 1350, 55.2);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (26, 1400, 53.7);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (27, 1450, 52.3);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (28, 1500, 50.8);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (29, 1550, 49.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (30, 1600, 47.9);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (31, 1650, 46.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (32, 1700, 44.9);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (33, 1750, 43.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (34, 1800, 41.9);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (35, 1850, 40.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (36, 1900, 38.9);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (37, 1950, 37.3);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (38, 2000, 35.8);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (39, 2050, 34.2);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (40, 2100, 32.7);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (41, 2150, 31.1);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (42, 2200, 29.5);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (43, 2250, 27.9);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (44, 2300, 26.3);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (45, 2350, 24.7);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (46, 2400, 23.0);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (47, 2450, 21.4);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (48, 2500, 19.7);
INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES (49, 2550, 18.0);

-- BoilerUsageRate: our own plausible rates. For the office group the rate
-- follows each station's heating degree days (base 65 F) at 1.1e-6 per
-- degree day, so that a typical office at 80 % efficiency uses about 0.25
-- therm per square foot and year in Sacramento; occupancy low 0.85, medium 1,
-- high 1.25; setback 0.85; retail 0.9 and education 1.1 times the office rate.

INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (1, 0, 1, 0, 0.00421, 0.00379, 0.00463);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (2, 0, 1, 1, 0.00358, 0.00322, 0.00393);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (3, 0, 2, 0, 0.00495, 0.00446, 0.00545);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (4, 0, 2, 1, 0.00421, 0.00379, 0.00463);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (5, 0, 3, 0, 0.00619, 0.00557, 0.00681);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (6, 0, 3, 1, 0.00526, 0.00473, 0.00579);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (7, 1, 1, 0, 0.00271, 0.00244, 0.00298);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (8, 1, 1, 1, 0.00230, 0.00207, 0.00254);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (9, 1, 2, 0, 0.00319, 0.00287, 0.00351);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (10, 1, 2, 1, 0.00271, 0.00244, 0.00298);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (11, 1, 3, 0, 0.00399, 0.00359, 0.00439);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (12, 1, 3, 1, 0.00339, 0.00305, 0.00373);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (13, 2, 1, 0, 0.00262, 0.00236, 0.00288);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (14, 2, 1, 1, 0.00223, 0.00200, 0.00245);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (15, 2, 2, 0, 0.00308, 0.00277, 0.00339);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (16, 2, 2, 1, 0.00262, 0.00236, 0.00288);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (17, 2, 3, 0, 0.00385, 0.00347, 0.00424);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (18, 2, 3, 1, 0.00327, 0.00295, 0.00360);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (19, 3, 1, 0, 0.00243, 0.00219, 0.00267);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (20, 3, 1, 1, 0.00207, 0.00186, 0.00227);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (21, 3, 2, 0, 0.00286, 0.00257, 0.00315);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (22, 3, 2, 1, 0.00243, 0.00219, 0.00267);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (23, 3, 3, 0, 0.00358, 0.00322, 0.00393);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (24, 3, 3, 1, 0.00304, 0.00273, 0.00334);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (25, 4, 1, 0, 0.00280, 0.00252, 0.00309);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (26, 4, 1, 1, 0.00238, 0.00215, 0.00262);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (27, 4, 2, 0, 0.00330, 0.00297, 0.00363);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (28, 4, 2, 1, 0.00280, 0.00252, 0.00309);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (29, 4, 3, 0, 0.00413, 0.00371, 0.00454);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (30, 4, 3, 1, 0.00351, 0.00316, 0.00386);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (31, 5, 1, 0, 0.00131, 0.00118, 0.00144);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (32, 5, 1, 1, 0.00111, 0.00100, 0.00122);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (33, 5, 2, 0, 0.00154, 0.00139, 0.00169);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (34, 5, 2, 1, 0.00131, 0.00118, 0.00144);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (35, 5, 3, 0, 0.00193, 0.00173, 0.00212);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (36, 5, 3, 1, 0.00164, 0.00147, 0.00180);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (37, 6, 1, 0, 0.00122, 0.00109, 0.00134);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (38, 6, 1, 1, 0.00103, 0.00093, 0.00114);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (39, 6, 2, 0, 0.00143, 0.00129, 0.00157);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (40, 6, 2, 1, 0.00122, 0.00109, 0.00134);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (41, 6, 3, 0, 0.00179, 0.00161, 0.00197);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (42, 6, 3, 1, 0.00152, 0.00137, 0.00167);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (43, 7, 1, 0, 0.00140, 0.00126, 0.00154);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (44, 7, 1, 1, 0.00119, 0.00107, 0.00131);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (45, 7, 2, 0, 0.00165, 0.00148, 0.00182);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (46, 7, 2, 1, 0.00140, 0.00126, 0.00154);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (47, 7, 3, 0, 0.00206, 0.00186, 0.00227);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (48, 7, 3, 1, 0.00175, 0.00158, 0.00193);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (49, 8, 1, 0, 0.00159, 0.00143, 0.00175);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (50, 8, 1, 1, 0.00135, 0.00122, 0.00149);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (51, 8, 2, 0, 0.00187, 0.00168, 0.00206);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (52, 8, 2, 1, 0.00159, 0.00143, 0.00175);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (53, 8, 3, 0, 0.00234, 0.00210, 0.00257);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (54, 8, 3, 1, 0.00199, 0.00179, 0.00219);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (55, 9, 1, 0, 0.00168, 0.00151, 0.00185);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (56, 9, 1, 1, 0.00143, 0.00129, 0.00157);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (57, 9, 2, 0, 0.00198, 0.00178, 0.00218);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (58, 9, 2, 1, 0.00168, 0.00151, 0.00185);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (59, 9, 3, 0, 0.00247, 0.00223, 0.00272);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (60, 9, 3, 1, 0.00210, 0.00189, 0.00231);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (61, 10, 1, 0, 0.00252, 0.00227, 0.00278);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (62, 10, 1, 1, 0.00215, 0.00193, 0.00236);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (63, 10, 2, 0, 0.00297, 0.00267, 0.00327);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (64, 10, 2, 1, 0.00252, 0.00227, 0.00278);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (65, 10, 3, 0, 0.00371, 0.00334, 0.00408);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (66, 10, 3, 1, 0.00316, 0.00284, 0.00347);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (67, 11, 1, 0, 0.00252, 0.00227, 0.00278);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (68, 11, 1, 1, 0.00215, 0.00193, 0.00236);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (69, 11, 2, 0, 0.00297, 0.00267, 0.00327);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (70, 11, 2, 1, 0.00252, 0.00227, 0.00278);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (71, 11, 3, 0, 0.00371, 0.00334, 0.00408);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (72, 11, 3, 1, 0.00316, 0.00284, 0.00347);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (73, 12, 1, 0, 0.00243, 0.00219, 0.00267);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (74, 12, 1, 1, 0.00207, 0.00186, 0.00227);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (75, 12, 2, 0, 0.00286, 0.00257, 0.00315);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (76, 12, 2, 1, 0.00243, 0.00219, 0.00267);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (77, 12, 3, 0, 0.00358, 0.00322, 0.00393);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (78, 12, 3, 1, 0.00304, 0.00273, 0.00334);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (79, 13, 1, 0, 0.00215, 0.00194, 0.00237);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (80, 13, 1, 1, 0.00183, 0.00165, 0.00201);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (81, 13, 2, 0, 0.00253, 0.00228, 0.00278);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (82, 13, 2, 1, 0.00215, 0.00194, 0.00237);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (83, 13, 3, 0, 0.00316, 0.00285, 0.00348);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (84, 13, 3, 1, 0.00269, 0.00242, 0.00296);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (85, 14, 1, 0, 0.00094, 0.00084, 0.00103);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (86, 14, 1, 1, 0.00079, 0.00072, 0.00087);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (87, 14, 2, 0, 0.00110, 0.00099, 0.00121);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (88, 14, 2, 1, 0.00094, 0.00084, 0.00103);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (89, 14, 3, 0, 0.00138, 0.00124, 0.00151);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (90, 14, 3, 1, 0.00117, 0.00105, 0.00129);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (91, 15, 1, 0, 0.00542, 0.00488, 0.00597);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (92, 15, 1, 1, 0.00461, 0.00415, 0.00507);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (93, 15, 2, 0, 0.00638, 0.00574, 0.00702);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (94, 15, 2, 1, 0.00542, 0.00488, 0.00597);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (95, 15, 3, 0, 0.00797, 0.00718, 0.00877);
INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, EducationalFacility) VALUES (96, 15, 3, 1, 0.00678, 0.00610, 0.00746);

-- BoilerCorrectionFactor: construction-year classes after the editions of
-- the state's energy standards for buildings; the factors are our own
-- plausible values (older envelopes lose more heat).

INSERT INTO BoilerCorrectionFactor (ID, Year, Office, Retail, EducationalFacility) VALUES (1, 'Before 1978', 1.3, 1.25, 1.3);
INSERT INTO BoilerCorrectionFactor (ID, Year, Office, Retail, EducationalFacility) VALUES (2, '1978 - 1991', 1.15, 1.1, 1.15);
INSERT INTO BoilerCorrectionFactor (ID, Year, Office, Retail, EducationalFacility) VALUES (3, '1992 - 2000', 1.0, 1.0, 1.0);
INSERT INTO BoilerCorrectionFactor (ID, Year, Office, Retail, EducationalFacility) VALUES (4, '2001 or later', 0.9, 0.9, 0.92);
