#include "stages/MnVSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

const char* const kTag = "Tag";
const QString kReadOnly = QStringLiteral("ReadOnly");
const QString kReadWrite = QStringLiteral("ReadWrite");

bool IsReadOnly(const QWidget* box)
{
    return box->property(kTag).toString() == kReadOnly;
}

} // namespace

MnVSheet::MnVSheet(const QString& formName) : Page(formName) {}

void MnVSheet::BindSection(const Section& section)
{
    m_sections << section;
    section.box->setReadOnly(IsReadOnly(section.box));
    connect(section.list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, section] { ApproachClicked(section); });
    connect(section.box, &QPlainTextEdit::textChanged, this, [this, section] {
        DataChanged = true;
        // A default approach's text is shown, never stored.
        m_plan.*section.detail = IsReadOnly(section.box) ? QString() : section.box->toPlainText();
    });
}

void MnVSheet::ApproachClicked(const Section& section)
{
    QComboBox* list = section.list;
    if (list->currentIndex() < 0)
        return;
    DataChanged = true;
    QPlainTextEdit* box = section.box;
    if (list->currentIndex() == list->count() - 1) {
        box->setProperty(kTag, kReadWrite);
        box->setReadOnly(false);
        box->setPlainText(m_plan.*section.detail);
    } else {
        box->setProperty(kTag, kReadOnly);
        box->setReadOnly(true);
        box->setPlainText(GetMVDefaultDetails(list->currentText(), m_measID, section.sectionID));
    }
}

void MnVSheet::LoadSectionList(const Section& section)
{
    section.list->clear();
    section.list->addItems(GetMVApproachNames(m_measID, section.sectionID));
    section.list->addItem(QStringLiteral("Custom"));
}

void MnVSheet::SelectSectionApproach(const Section& section, qint16 code)
{
    SelectComboItemByText(section.list, GetMVApproachName(code));
}

qint16 MnVSheet::SectionCode(const Section& section) const
{
    const QComboBox* list = section.list;
    if (list->currentIndex() < 0)
        return kMVCustomApproach;
    if (list->currentIndex() == list->count() - 1)
        return kMVCustomApproach;
    return GetMVApproachCode(list->currentText(), m_measID, section.sectionID);
}

void MnVSheet::ShowHeader(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, int sheetsFromEnd)
{
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    const QString title = GetMeasureTypeNameOfMeasure(m_measID).trimmed() + QStringLiteral(" M&V Plan");
    const qint16 method = GetMeasureCalcMethodID(m_measID);
    if (method == 1) {
        // The reference-table wizards count their sheets otherwise: the title alone.
        SetFormHeader(this, title, QString());
        return;
    }
    const int count = method == 3 ? 6 : SheetCountForMeasureType(GetMeasureTypeID(m_measID));
    SetFormHeader(this, title, QStringLiteral("Sheet %1 of %2").arg(count - sheetsFromEnd + 1).arg(count));
}

bool MnVSheet::SavePlan(qint16 part)
{
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    return SaveInOneTransaction(QStringLiteral("The M&V plan"), [this, part, missing] {
        SaveMVPlan(m_measID, m_plan, part);
        UpdateMissingData(FormName(), m_measID, 5, missing);
    });
}

void MnVSheet::ConnectText(QPlainTextEdit* box, QString MVPlan::*field)
{
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, field] {
        DataChanged = true;
        m_plan.*field = box->toPlainText();
    });
}

void MnVSheet::OnSave()
{
    if (!SaveSheet() || !SaveProjectOrReport())
        return;
    const bool changed = DataChanged;
    LoadData();
    DataChanged = changed;
}

void MnVSheet::OnMainPage()
{
    if (!SaveSheet())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}
