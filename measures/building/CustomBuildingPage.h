#pragma once
// What the two sheets of a custom building definition share: the definition
// and the page that opened it, number boxes tied to the definition's
// records, the display of a sheet, and Save writing the sheet as it stands
// (the other buttons are the wizard sheet's).

#include "measures/building/BuildingPageHelpers.h"
#include "shell/WizardSheet.h"

#include "VornEngineRecords.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QComboBox;
class QLineEdit;

class CustomBuildingPage : public WizardSheet {
    Q_OBJECT
protected:
    explicit CustomBuildingPage(const QString& formName);

    // The standard frame, OK the default button, Previous and Next on.
    void SetUpSheet();
    // A number box that shows field in format and takes keys of that kind.
    void Bind(QLineEdit* box, double& field, const char* format, NumericKeyRule::Kind kind);
    // The lists start with nothing selected; every change of the lists and of
    // the sheet's text boxes is an edit.
    void MarkChanges(std::initializer_list<QComboBox*> lists);
    // Takes the measure, the definition and the page to return to.
    void TakeDefinition(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar);
    // Loads the sheet, shows it with its header (changed: whether the
    // project stays marked changed) and, in guided entry, walks its prompts
    // and then presses OK.
    void ShowDefinition(const QString& sheetText, bool changed);
    // Reads one record of the definition; a database error leaves it as it was.
    static void ReadPart(const std::function<void()>& read);
    // The bound fields in their boxes.
    void ShowBoundFields();

    // Whether Save may write the sheet; the user is told why not.
    virtual bool SaveAllowed() { return true; }
    // Save writes the sheet and the project; the sheet shows what it wrote.
    void OnSave() override;

    struct Binding {
        QLineEdit* box;
        double* field;
        const char* format;
    };

    QList<Binding> m_bindings;
    qint16 m_iDetailID = 0;
    QPointer<Page> m_frmPar;
    BLDG_MODEL m_bldg{};
};
