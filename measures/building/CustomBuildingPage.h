#pragma once
// What the two sheets of a custom building definition share: the definition
// and the page that opened it, number boxes tied to the definition's
// records, the display of a sheet, and Main Page and the save question's Yes
// writing the sheet.

#include "measures/building/BuildingPageHelpers.h"
#include "shell/Page.h"

#include "VornEngineRecords.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QComboBox;
class QLineEdit;

class CustomBuildingPage : public Page {
    Q_OBJECT
public:
    void SaveData() override;

protected:
    using Page::Page;

    // The standard frame, OK the default button, Previous and Next on.
    void SetUpSheet();
    // A number box that shows field in format and takes keys of that kind.
    void Bind(QLineEdit* box, double& field, const char* format, NumericKeyRule::Kind kind);
    // The lists start with nothing selected; every change of the lists and of
    // the sheet's text boxes is an edit.
    void MarkChanges(std::initializer_list<QComboBox*> lists);
    // Takes the measure, the definition and the page to return to.
    void TakeDefinition(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar);
    // Loads the sheet (no edit), shows it with its header and, in guided
    // entry, walks its prompts and then presses OK.
    void ShowSheet(const QString& sheetText, bool changed);
    // Reads one record of the definition; a database error leaves it as it was.
    static void ReadPart(const std::function<void()>& read);
    // The bound fields in their boxes.
    void ShowBoundFields();

    // Writes the sheet in one transaction; false when it was not written.
    virtual bool WriteDefinition() = 0;

    void OnMainPage() override;

    struct Binding {
        QLineEdit* box;
        double* field;
        const char* format;
    };

    QList<Binding> m_bindings;
    qint16 m_iProjID = 0;
    qint16 m_iSponID = 0;
    qint16 m_iMeasID = 0;
    qint16 m_iDetailID = 0;
    QPointer<Page> m_frmPar;
    BLDG_MODEL m_bldg{};
};
