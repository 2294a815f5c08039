/*
 * Ties number boxes to fields of the definition's records and carries a sheet from opening to
 * saving. TakeDefinition has to run before ShowDefinition, which opens the sheet with the IDs it
 * stored. Values travel one way here, from the bound fields into the boxes.
 */
#include "measures/building/CustomBuildingPage.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

CustomBuildingPage::CustomBuildingPage(const QString& formName) : WizardSheet(formName, SheetKind::Later) {}

void CustomBuildingPage::SetUpSheet()
{
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    m_cmdPreviousPage->setEnabled(true);
    m_cmdNextPage->setEnabled(true);
}

void CustomBuildingPage::Bind(QLineEdit* box, double& field, const char* format, NumericKeyRule::Kind kind)
{
    // The field's address is kept, so the record has to live as long as the binding.
    m_bindings.append({box, &field, format});
    NumericKeyRule::Apply(box, kind);
}

void CustomBuildingPage::MarkChanges(std::initializer_list<QComboBox*> lists)
{
    for (QComboBox* list : lists) {
        // Cleared before the connect, so the reset itself is not taken for an edit.
        list->setCurrentIndex(-1);
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [] { DataChanged = true; });
    }
    // Finds the boxes that exist at this moment, so it has to run after the sheet's widgets are
    // built.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
}

void CustomBuildingPage::TakeDefinition(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar)
{
    TakeMeasure(iProjID, iSponID, 0, iMeasID);
    m_iDetailID = iDetailID;
    m_frmPar = frmPar;
}

void CustomBuildingPage::ShowDefinition(const QString& sheetText, bool changed)
{
    DataChanged = changed;
    OpenSheet(m_measure.projID, m_measure.sponID, m_measure.siteID, m_measure.measID,
              QStringLiteral("Custom Building Definition"), sheetText);
    repaint();
    RunGuidedEntry();
}

void CustomBuildingPage::ReadPart(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ado::DbError&) {
    }
}

void CustomBuildingPage::ShowBoundFields()
{
    for (const Binding& b : m_bindings)
        b.box->setText(Format(*b.field, QString::fromLatin1(b.format)));
}

void CustomBuildingPage::OnSave()
{
    // A refused or failed sheet ends here, and the project is not saved without it.
    if (SaveAllowed() && SaveSheet())
        SaveProjectOrReport();
}
