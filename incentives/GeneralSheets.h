#pragma once
// What the three sheets of the general measure wizard share: their header
// and the way from one sheet to the next.

#include "incentives/GenMeasureFuncs.h"
#include "shell/Page.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The header of sheet n of a general measure: "Engineering Calculations -"
// and the measure type's name (the method's name alone when the type has no
// row), and "Sheet n of" the sheet count of the measure's type.
void SetGeneralSheetHeader(Page* page, qint16 measureID, int sheet);

// Shows the next sheet, pushes this one on the navigation stack, hides it
// and displays the next sheet for the measure.
void OpenNextGeneralSheet(Page* page, const QString& nextSheet, qint16 iProjID, qint16 iSponID, qint16 iSiteID,
                          qint16 iMeasID);

// A sheet of the general measure wizard: the measure's GeneralMeasure
// record, the sheet's frame, Save (which reloads the sheet afterwards), Main
// Page and the save question's Yes.
class GeneralSheet : public Page {
    Q_OBJECT
public:
    void SaveData() override;

protected:
    GeneralSheet(const QString& formName, int sheet);

    // The standard frame (footer at footerTop) with Cancel, OK the default
    // button, Previous and Next off.
    void SetUpSheet(int footerTop = 5640);
    // Takes the measure's IDs, the header of this sheet, loads the sheet (no
    // edit), shows it with the focus in firstBox and, in guided entry, walks
    // its prompts and presses OK.
    void ShowSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, QWidget* firstBox);
    // Every edit of the box goes into that field of the record.
    void WatchText(QPlainTextEdit* box, QString GeneralMeasureRecord::*field);
    void WatchNumber(QLineEdit* box, double GeneralMeasureRecord::*field);
    // Sheets 1 and 2: this sheet's part of the record and the missing-data
    // mark in one transaction; false (the user told) when the write failed.
    bool SaveRecordPart();
    // OK of sheets 1 and 2: checks the required fields, saves and opens nextSheet.
    void GoToNextSheet(const QString& nextSheet);

    // Fills the sheet from the stored rows.
    virtual void LoadSheet() = 0;
    // Writes the sheet; false (the user told) when the write failed.
    virtual bool SaveSheet() = 0;

    void OnSave() override;
    void OnMainPage() override;

    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
    GeneralMeasureRecord m_record;

private:
    int m_sheet;
};

// The general measure's end use description; "0" when the end use has no row.
QString GeneralEndUseDescription(qint16 endUseID);
