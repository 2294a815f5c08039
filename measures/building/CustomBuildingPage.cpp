#include "measures/building/CustomBuildingPage.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void CustomBuildingPage::SaveData()
{
    WriteDefinition();
}

void CustomBuildingPage::SetUpSheet()
{
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    m_cmdPreviousPage->setEnabled(true);
    m_cmdNextPage->setEnabled(true);
}

void CustomBuildingPage::Bind(QLineEdit* box, double& field, const char* format, NumericKeyRule::Kind kind)
{
    m_bindings.append({box, &field, format});
    NumericKeyRule::Apply(box, kind);
}

void CustomBuildingPage::MarkChanges(std::initializer_list<QComboBox*> lists)
{
    for (QComboBox* list : lists) {
        list->setCurrentIndex(-1);
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [] { DataChanged = true; });
    }
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
}

void CustomBuildingPage::TakeDefinition(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar)
{
    m_iProjID = iProjID;
    m_iSponID = iSponID;
    m_iMeasID = iMeasID;
    m_iDetailID = iDetailID;
    m_frmPar = frmPar;
}

void CustomBuildingPage::ShowSheet(const QString& sheetText, bool changed)
{
    SetFormHeader(this, QStringLiteral("Custom Building Definition"), sheetText);
    LoadData();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    if (EntryMethod == 1 && StepThroughForm(this) == 1)
        OnOK();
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

void CustomBuildingPage::OnMainPage()
{
    SaveData();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
