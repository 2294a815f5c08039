#pragma once
// What the two M&V plan sheets share: the plan record, the header, the
// approach lists with their detail boxes, and a save that writes the plan row
// in one transaction.

#include "shell/WizardSheet.h"
#include "stages/MnVFuncs.h"

#include <QList>

class QComboBox;
class QPlainTextEdit;

class MnVSheet : public WizardSheet {
    Q_OBJECT
public:
    // The plan record as the sheet holds it.
    const MVPlan& Plan() const { return m_plan; }

protected:
    explicit MnVSheet(const QString& formName);

    // One approach section: its list, its detail box and the record's detail
    // field. The list's Click and the box's Change and key handling are bound
    // here: a default approach shows its default text locked ("ReadOnly"),
    // "Custom" (the last item) the record's own text for editing ("ReadWrite").
    struct Section {
        QComboBox* list = nullptr;
        QPlainTextEdit* box = nullptr;
        QString MVPlan::*detail = nullptr;
        qint16 sectionID = 0;
    };
    void BindSection(const Section& section);
    // Fills the section's list with the offered approaches and "Custom".
    void LoadSectionList(const Section& section);
    // Selects the approach the stored code stands for.
    void SelectSectionApproach(const Section& section, qint16 code);
    // The code to store for the section's selection.
    qint16 SectionCode(const Section& section) const;

    // OpenSheet with the header of the measure's plan: the measure type's
    // plan title and "Sheet n of m" counted back from the wizard's last sheet
    // (sheetsFromEnd 1 for the plan's last sheet); the title alone for a
    // reference-table measure.
    void OpenPlanSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, int sheetsFromEnd);
    // The lists of the approaches offered, then the plan.
    void ReloadSheet() override;
    virtual void LoadCombos() = 0;

    // Writes the plan (the sheet-1 columns for part 1, every column else) and
    // the page's missing-data entry in one transaction; false after a message.
    bool SavePlan(qint16 part);

    // Every change of a text box that is always editable goes into its field of the record.
    void ConnectText(QPlainTextEdit* box, QString MVPlan::*field);

    MVPlan m_plan;

private:
    void ApproachClicked(const Section& section);
    QList<Section> m_sections;
};
