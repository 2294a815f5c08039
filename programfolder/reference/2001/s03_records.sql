-- The 2001 software manual has its own file name.
UPDATE Forms SET HelpRef = REPLACE(HelpRef, '4.0 Software Instructions.pdf', '5.0 Software Instructions.pdf')
    WHERE Name IN ('frmProjSponsor1', 'frmCustomerData1', 'frmSiteData1', 'frmSiteData2', 'frmMeasureSelection');
