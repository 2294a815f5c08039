#pragma once
// What the three sheets of the general measure wizard share: the measure's
// GeneralMeasure record, their frame and header, and the save of a sheet's
// part of the record.

#include "incentives/GenMeasureFuncs.h"
#include "shell/WizardSheet.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// The title of a general measure's sheets: "Engineering Calculations -" and
// the measure type's name (the method's name alone when the type has no row).
QString GeneralSheetTitle(qint16 measureID);

// A sheet of the general measure wizard.
class GeneralSheet : public WizardSheet {
    Q_OBJECT
protected:
    GeneralSheet(const QString& formName, int sheet);

    // The standard frame (footer at footerTop) with Cancel, OK the default
    // button, Previous and Next off.
    void SetUpSheet(int footerTop = 5640);
    // The display of sheets 1 and 2: the header, the record, the focus in
    // firstBox and, in guided entry, the walk and OK.
    void ShowGeneralSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, QWidget* firstBox);
    // Every edit of the box goes into that field of the record.
    void WatchText(QPlainTextEdit* box, QString GeneralMeasureRecord::*field);
    void WatchNumber(QLineEdit* box, double GeneralMeasureRecord::*field);
    // Sheets 1 and 2: this sheet's part of the record and the missing-data
    // mark in one transaction; false (the user told) when the write failed.
    bool SaveSheet() override;

    GeneralMeasureRecord m_record;

private:
    int m_sheet;
};

// The general measure's end use description; "0" when the end use has no row.
QString GeneralEndUseDescription(qint16 endUseID);
