/*
 * Drives the approach sections of an M&V plan sheet: the choice in a section's list decides
 * whether its box shows a locked default text or the user's own text for editing. The box's "Tag"
 * property carries that state between the two signal handlers. Box edits flow straight into
 * m_plan, while approach codes are worked out from the lists only when SectionCode is called.
 */
#include "stages/MnVSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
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

QString PlanSheetText(qint16 measureID, int sheetsFromEnd)
{
    const qint16 method = GetMeasureCalcMethodID(measureID);
    // The reference-table wizards count their sheets otherwise: the title alone.
    if (method == 1)
        return QString();
    // With 6 sheets, sheetsFromEnd 1 gives "Sheet 6 of 6" and 2 gives "Sheet 5 of 6".
    const int count = method == 3 ? 6 : SheetCountForMeasureType(GetMeasureTypeID(measureID));
    return QStringLiteral("Sheet %1 of %2").arg(count - sheetsFromEnd + 1).arg(count);
}

} // namespace

MnVSheet::MnVSheet(const QString& formName) : WizardSheet(formName, SheetKind::Later) {}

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
        // The tag must change before the text: setPlainText fires textChanged, whose handler reads
        // the tag to decide whether to store the text or blank the detail field.
        box->setProperty(kTag, kReadWrite);
        box->setReadOnly(false);
        box->setPlainText(m_plan.*section.detail);
    } else {
        box->setProperty(kTag, kReadOnly);
        box->setReadOnly(true);
        box->setPlainText(GetMVDefaultDetails(list->currentText(), m_measure.measID, section.sectionID));
    }
}

void MnVSheet::LoadSectionList(const Section& section)
{
    section.list->clear();
    section.list->addItems(GetMVApproachNames(m_measure.measID, section.sectionID));
    // ApproachClicked and SectionCode know this entry by its last position, not by its text, so
    // nothing may be added after it.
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
    return GetMVApproachCode(list->currentText(), m_measure.measID, section.sectionID);
}

void MnVSheet::OpenPlanSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, int sheetsFromEnd)
{
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID,
              GetMeasureTypeNameOfMeasure(iMeasID).trimmed() + QStringLiteral(" M&V Plan"),
              PlanSheetText(iMeasID, sheetsFromEnd));
}

void MnVSheet::ReloadSheet()
{
    // Filling a list changes its current item, and ApproachClicked may then blank a detail field
    // in m_plan, so the lists come before the plan is loaded.
    LoadCombos();
    LoadData();
}

bool MnVSheet::SavePlan(qint16 part)
{
    // The record is written as it stands; ApproachClicked does not update the approach codes, so
    // they must be put into m_plan beforehand.
    return SaveMeasureRows(QStringLiteral("The M&V plan"),
                           [this, part] { SaveMVPlan(m_measure.measID, m_plan, part); });
}

void MnVSheet::ConnectText(QPlainTextEdit* box, QString MVPlan::*field)
{
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, field] {
        DataChanged = true;
        m_plan.*field = box->toPlainText();
    });
}
