-- The record pages of a project: sponsor, customers, sites, meters and the
-- calculator's measure chooser. HelpRef: a manual file of the year's manual
-- folder, a comma and a page.

-- The states offered by the sponsor and customer pages, in the order the lists show them.
INSERT INTO States (Abbreviation, Name) VALUES ('AL', 'Alabama');
INSERT INTO States (Abbreviation, Name) VALUES ('AK', 'Alaska');
INSERT INTO States (Abbreviation, Name) VALUES ('AZ', 'Arizona');
INSERT INTO States (Abbreviation, Name) VALUES ('AR', 'Arkansas');
INSERT INTO States (Abbreviation, Name) VALUES ('CA', 'California');
INSERT INTO States (Abbreviation, Name) VALUES ('CO', 'Colorado');
INSERT INTO States (Abbreviation, Name) VALUES ('CT', 'Connecticut');
INSERT INTO States (Abbreviation, Name) VALUES ('DE', 'Delaware');
INSERT INTO States (Abbreviation, Name) VALUES ('DC', 'District of Columbia');
INSERT INTO States (Abbreviation, Name) VALUES ('FL', 'Florida');
INSERT INTO States (Abbreviation, Name) VALUES ('GA', 'Georgia');
INSERT INTO States (Abbreviation, Name) VALUES ('HI', 'Hawaii');
INSERT INTO States (Abbreviation, Name) VALUES ('ID', 'Idaho');
INSERT INTO States (Abbreviation, Name) VALUES ('IL', 'Illinois');
INSERT INTO States (Abbreviation, Name) VALUES ('IN', 'Indiana');
INSERT INTO States (Abbreviation, Name) VALUES ('IA', 'Iowa');
INSERT INTO States (Abbreviation, Name) VALUES ('KS', 'Kansas');
INSERT INTO States (Abbreviation, Name) VALUES ('KY', 'Kentucky');
INSERT INTO States (Abbreviation, Name) VALUES ('LA', 'Louisiana');
INSERT INTO States (Abbreviation, Name) VALUES ('ME', 'Maine');
INSERT INTO States (Abbreviation, Name) VALUES ('MD', 'Maryland');
INSERT INTO States (Abbreviation, Name) VALUES ('MA', 'Massachusetts');
INSERT INTO States (Abbreviation, Name) VALUES ('MI', 'Michigan');
INSERT INTO States (Abbreviation, Name) VALUES ('MN', 'Minnesota');
INSERT INTO States (Abbreviation, Name) VALUES ('MS', 'Mississippi');
INSERT INTO States (Abbreviation, Name) VALUES ('MO', 'Missouri');
INSERT INTO States (Abbreviation, Name) VALUES ('MT', 'Montana');
INSERT INTO States (Abbreviation, Name) VALUES ('NE', 'Nebraska');
INSERT INTO States (Abbreviation, Name) VALUES ('NV', 'Nevada');
INSERT INTO States (Abbreviation, Name) VALUES ('NH', 'New Hampshire');
INSERT INTO States (Abbreviation, Name) VALUES ('NJ', 'New Jersey');
INSERT INTO States (Abbreviation, Name) VALUES ('NM', 'New Mexico');
INSERT INTO States (Abbreviation, Name) VALUES ('NY', 'New York');
INSERT INTO States (Abbreviation, Name) VALUES ('NC', 'North Carolina');
INSERT INTO States (Abbreviation, Name) VALUES ('ND', 'North Dakota');
INSERT INTO States (Abbreviation, Name) VALUES ('OH', 'Ohio');
INSERT INTO States (Abbreviation, Name) VALUES ('OK', 'Oklahoma');
INSERT INTO States (Abbreviation, Name) VALUES ('OR', 'Oregon');
INSERT INTO States (Abbreviation, Name) VALUES ('PA', 'Pennsylvania');
INSERT INTO States (Abbreviation, Name) VALUES ('RI', 'Rhode Island');
INSERT INTO States (Abbreviation, Name) VALUES ('SC', 'South Carolina');
INSERT INTO States (Abbreviation, Name) VALUES ('SD', 'South Dakota');
INSERT INTO States (Abbreviation, Name) VALUES ('TN', 'Tennessee');
INSERT INTO States (Abbreviation, Name) VALUES ('TX', 'Texas');
INSERT INTO States (Abbreviation, Name) VALUES ('UT', 'Utah');
INSERT INTO States (Abbreviation, Name) VALUES ('VT', 'Vermont');
INSERT INTO States (Abbreviation, Name) VALUES ('VA', 'Virginia');
INSERT INTO States (Abbreviation, Name) VALUES ('WA', 'Washington');
INSERT INTO States (Abbreviation, Name) VALUES ('WV', 'West Virginia');
INSERT INTO States (Abbreviation, Name) VALUES ('WI', 'Wisconsin');
INSERT INTO States (Abbreviation, Name) VALUES ('WY', 'Wyoming');

INSERT INTO Forms (ID, Name, HelpRef) VALUES (3400, 'frmProjSponsor1', '4.0 Software Instructions.pdf,13');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (3401, 'frmCustomerData1', '4.0 Software Instructions.pdf,13');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (3402, 'frmSiteData1', '4.0 Software Instructions.pdf,13');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (3403, 'frmSiteData2', '4.0 Software Instructions.pdf,13');
INSERT INTO Forms (ID, Name, HelpRef) VALUES (3404, 'frmMeasureSelection', '4.0 Software Instructions.pdf,15');

-- Guided prompts, tool tips and required fields. FieldType 1 list, 3 text,
-- 4 check box, 5 several lines, 6 masked phone or fax. Required marks the
-- fields the page designs mark "Mandatory".
INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) VALUES
    (3400, 3400, 'txtSponsorCompName', 3, 'Enter the sponsor''s company name.', '', 1, 'Sponsor''s Company Name'),
    (3401, 3400, 'txtSponsorFedTaxID', 3, 'Enter the sponsor''s federal tax ID number.', '', 1, 'Sponsor''s Federal Tax ID #'),
    (3402, 3400, 'txtSponsorContName', 3, 'Enter the name of the sponsor''s contact person.', '', 1, 'Sponsor''s Contact Name'),
    (3403, 3400, 'txtStreetAddress1', 3, 'Enter the sponsor''s street address.', '', 1, 'Street Address'),
    (3404, 3400, 'txtStreetAddress2', 3, 'Enter the second line of the sponsor''s address, if any.', '', 0, 'Street Address (second line)'),
    (3405, 3400, 'txtSponsorCity', 3, 'Enter the sponsor''s city.', '', 1, 'City'),
    (3406, 3400, 'cmbState', 1, 'Select the sponsor''s state.', '', 0, 'State'),
    (3407, 3400, 'txtSponsorZip', 3, 'Enter the sponsor''s zip code.', '', 1, 'Zip Code'),
    (3408, 3400, 'mskPhone', 6, 'Enter the sponsor''s phone number.', '', 0, 'Phone'),
    (3409, 3400, 'mskFax', 6, 'Enter the sponsor''s fax number.', '', 0, 'FAX'),
    (3410, 3400, 'txtSponsorContEmail', 3, 'Enter the sponsor contact''s e-mail address.', '', 0, 'E-mail'),
    (3411, 3400, 'txtCABusLisc', 3, 'Enter the sponsor''s California business license number.', '', 1, 'Sponsor''s California Business License #'),
    (3412, 3400, 'txtSponsorCorpParName', 3, 'Enter the name of the sponsor''s corporate parent. If there is none, enter N/A.', '', 1, 'Sponsor''s Corporate Parent Name'),
    (3413, 3400, 'txtCorpParFedTaxID', 3, 'Enter the federal tax ID number of the sponsor''s corporate parent. If there is none, enter N/A.', '', 1, 'Sponsor''s Corporate Parent Fed Tax ID#'),
    (3500, 3401, 'txtHostCustName', 3, 'Enter the customer''s company name.', '', 1, 'Customer Company Name'),
    (3501, 3401, 'txtHostCustFedTaxID', 3, 'Enter the customer''s federal tax ID number.', '', 1, 'Customer Fed Tax ID #'),
    (3502, 3401, 'txtHostCustContactName', 3, 'Enter the name of the customer''s contact person.', '', 1, 'Customer Contact Name'),
    (3503, 3401, 'txtStreetAddress1', 3, 'Enter the customer''s street address.', '', 1, 'Street Address'),
    (3504, 3401, 'txtStreetAddress2', 3, 'Enter the second line of the customer''s address, if any.', '', 0, 'Street Address (second line)'),
    (3505, 3401, 'txtHostCustContCity', 3, 'Enter the customer''s city.', '', 1, 'City'),
    (3506, 3401, 'cmbState', 1, 'Select the customer''s state.', '', 0, 'State'),
    (3507, 3401, 'txtHostCustContZip', 3, 'Enter the customer''s zip code.', '', 1, 'Zip Code'),
    (3508, 3401, 'mskPhone', 6, 'Enter the customer''s phone number.', '', 0, 'Phone'),
    (3509, 3401, 'mskFax', 6, 'Enter the customer''s fax number.', '', 0, 'FAX'),
    (3510, 3401, 'txtHostCustEMail', 3, 'Enter the customer contact''s e-mail address.', '', 0, 'E-Mail'),
    (3511, 3401, 'txtHostCustCorpParentName', 3, 'Enter the name of the customer''s corporate parent. If there is none, enter N/A.', '', 1, 'Customer Corporate Parent Name'),
    (3512, 3401, 'txtHostCustCorpFedTaxID', 3, 'Enter the federal tax ID number of the customer''s corporate parent. If there is none, enter N/A.', '', 1, 'Customer Corporate Parent Fed Tax ID #'),
    (3513, 3401, 'ckVornParticipant', 4, 'Is this customer a first-time participant entitled to the small customer incentive?', '', 0, 'First Time Vorn Participant'),
    (3600, 3402, 'cmbSelCust', 1, 'Select the customer at this site.', '', 1, 'Site Customer Name'),
    (3601, 3402, 'txtSiteName', 3, 'Enter the name of the site.', '', 1, 'Site Name'),
    (3602, 3402, 'txtStreetAddress1', 3, 'Enter the site''s street address.', '', 1, 'Site Address'),
    (3603, 3402, 'txtStreetAddress2', 3, 'Enter the second line of the site''s address, if any.', '', 0, 'Site Address (second line)'),
    (3604, 3402, 'txtSiteCity', 3, 'Enter the site''s city.', '', 1, 'City'),
    (3605, 3402, 'cmbState', 1, 'Select the site''s state.', '', 1, 'State'),
    (3606, 3402, 'txtSiteZip', 3, 'Enter the site''s zip code.', '', 1, 'Zip Code'),
    (3607, 3402, 'txtSiteContactName', 3, 'Enter the name of the contact person at the site.', '', 1, 'Site Contact Name'),
    (3608, 3402, 'mskPhone', 6, 'Enter the site contact''s phone number.', '', 0, 'Site Phone'),
    (3609, 3402, 'txtSiteDescrip', 5, 'Briefly describe the site and what it is used for.', '', 1, 'Brief Site Description'),
    (3610, 3402, 'txtBldgArea', 3, 'Enter the building area in square feet (total facility).', '', 0, 'Building Area'),
    (3611, 3402, 'txtBldgAge', 3, 'Enter the building age in years.', '', 0, 'Building Age'),
    (3612, 3402, 'txtNoFloors', 3, 'Enter the number of floors.', '', 0, 'Number of Floors'),
    (3700, 3403, 'txtEnergySupplier', 3, 'Enter the energy supplier of energy-use row <INDEX>.', '', 0, 'Energy Supplier (row <INDEX>)'),
    (3701, 3403, 'txtElectUsage', 3, 'Enter the electric usage of energy-use row <INDEX> in kWh per year.', '', 0, 'Electric Usage (row <INDEX>)'),
    (3702, 3403, 'txtPeakkW', 3, 'Enter the electric peak of energy-use row <INDEX> in kW.', '', 0, 'Electric Peak (row <INDEX>)'),
    (3703, 3403, 'txtTherms', 3, 'Enter the gas usage of energy-use row <INDEX> in therms per year.', '', 0, 'Gas Usage (row <INDEX>)'),
    (3704, 3403, 'cboEnergySupplierOut', 1, 'Select the energy distribution company of meter <INDEX>.', '', 0, 'Energy Distribution Company (meter <INDEX>)'),
    (3705, 3403, 'txtRateSched', 3, 'Enter the rate schedule of meter <INDEX>.', '', 0, 'Rate Schedule (meter <INDEX>)'),
    (3706, 3403, 'txtMeterNumber', 3, 'Enter the energy supplier''s meter number of meter <INDEX>.', '', 0, 'Meter Number (meter <INDEX>)'),
    (3707, 3403, 'txtAcctNumber', 3, 'Enter the account or service agreement number of meter <INDEX>.', '', 0, 'Account Number (meter <INDEX>)'),
    (3800, 3404, 'lstMeasures', 2, 'Select the measure you would like to edit. The Delete key removes it from the calculator.', '', 0, 'Measures'),
    (3801, 3404, 'cmdNewProject', 2, 'Makes a new project whose first measure is the selected one.', '', 0, 'Make New Project');
