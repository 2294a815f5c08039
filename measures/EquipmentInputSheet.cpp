#include "measures/EquipmentInputSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

EquipmentInputSheet::EquipmentInputSheet(const QString& formName) : Page(formName) {}

QString EquipmentInputSheet::SheetCount() const
{
    return QString::number(SheetCountForMeasureType(GetMeasureTypeID(m_measID)));
}

void EquipmentInputSheet::SaveData()
{
    SaveSheet();
}

void EquipmentInputSheet::OpenSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID,
                                    const QString& title, const QString& sheetText)
{
    const bool changed = DataChanged;
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    SetFormHeader(this, title, sheetText.isEmpty() ? QStringLiteral("Sheet 1 of ") + SheetCount() : sheetText);
    ReloadSheet();
    DataChanged = changed;
    ShowForm(this);
}

void EquipmentInputSheet::ShowSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID,
                                    const QString& title, const QString& sheetText, QWidget* firstBox)
{
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID, title, sheetText);
    repaint();
    firstBox->setFocus();
    if (EntryMethod == 1 && StepThroughSheet())
        OnOK();
}

bool EquipmentInputSheet::StepThroughSheet()
{
    QPointer<EquipmentInputSheet> self(this);
    return StepThroughForm(this) == 1 && self && !IsUnloading();
}

void EquipmentInputSheet::ShowSiteAndMeasureNames(QLabel* site, QLabel* measure, bool keepWhenEmpty) const
{
    const QString siteName = RowName(QStringLiteral("Site"), m_siteID);
    if (!keepWhenEmpty || !siteName.isEmpty())
        SetFittedText(site, siteName);
    const QString measureName = RowName(QStringLiteral("Measure"), m_measID);
    if (!keepWhenEmpty || !measureName.isEmpty())
        SetFittedText(measure, measureName);
}

bool EquipmentInputSheet::SaveMeasureRows(const std::function<void()>& body)
{
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    return SaveInTransaction([this, missing, &body] {
        body();
        UpdateMissingData(FormName(), m_measID, 5, missing);
    });
}

Page* EquipmentInputSheet::LeaveFor(const QString& formName)
{
    if (!SaveSheet())
        return nullptr;
    SaveFormCenter(this, false);
    Page* next = GetForm(formName);
    if (!next)
        return nullptr;
    ShowForm(next);
    PushForm(this);
    hide();
    return next;
}

void EquipmentInputSheet::ShowNextSheet(const QString& formName)
{
    if (Page* next = LeaveFor(formName))
        next->DoFormDisplay(m_projID, m_sponID, m_siteID, m_measID);
}

void EquipmentInputSheet::WatchKeys(QLineEdit* box, KeyRule rule)
{
    box->setProperty("keyRule", static_cast<int>(rule));
    box->installEventFilter(this);
    DeclareNumberBox(box);
    static const QRegularExpression whole(QStringLiteral("[0-9]*"));
    static const QRegularExpression decimal(QStringLiteral("[0-9]*\\.?[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(rule == KeyRule::Integer ? whole : decimal, box));
}

void EquipmentInputSheet::WarnWhenAbove(QLineEdit* box, double limit, const QString& message)
{
    connect(box, &QLineEdit::editingFinished, this, [box, limit, message] {
        if (SafeCDbl(box->text()) > limit) {
            MsgBox(message, vbCritical | vbOKOnly, kAppTitle);
            box->setFocus();
        }
    });
}

void EquipmentInputSheet::FillCodeList(QComboBox* list, int count, const std::function<QString(int)>& name)
{
    list->clear();
    for (int code = 1; code <= count; ++code)
        list->addItem(name(code));
}

qint16 EquipmentInputSheet::SelectedCode(const QComboBox* list)
{
    return static_cast<qint16>(list->currentIndex() + 1);
}

void EquipmentInputSheet::SelectCode(QComboBox* list, int code)
{
    list->setCurrentIndex(code >= 1 && code <= list->count() ? code - 1 : -1);
}

bool EquipmentInputSheet::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && e->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(e);
        if (TypesCharacter(keyEvent)) {
            qint16 key = static_cast<qint16>(keyEvent->text().at(0).unicode());
            if (static_cast<KeyRule>(box->property("keyRule").toInt()) == KeyRule::Integer)
                IntegerKeyFilter(TextBeforeTypedCharacter(box), key);
            else
                DecimalKeyFilter(TextBeforeTypedCharacter(box), key);
            if (key == 0)
                return true;
        }
    }
    return Page::eventFilter(watched, e);
}

QString EquipmentInputSheet::RowName(const QString& table, qint16 id)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(id))});
    const QString name = rs.Eof() ? QString() : SafeCStr(rs.Value(QStringLiteral("Name")));
    rs.Close();
    return name;
}

bool EquipmentInputSheet::QuantityInRange(const QString& text, qint16& quantity)
{
    const double value = SafeCDbl(text);
    if (value < 0 || value > 32767) {
        MsgBox(QStringLiteral("Please enter a quantity from 0 to 32767."), vbExclamation | vbOKOnly, kAppTitle);
        return false;
    }
    quantity = SafeCInt(text);
    return true;
}

bool EquipmentInputSheet::SaveInTransaction(const std::function<void()>& body)
{
    if (const std::optional<ado::DbError> error = WriteInOneTransaction(body)) {
        MsgBox(QStringLiteral("The measure could not be saved:\n") + error->Message()
                   + QStringLiteral("\n\nThe stored measure is unchanged."),
               vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
    return true;
}

void EquipmentInputSheet::OnCancel()
{
    const qint16 measID = m_measID;
    SaveFormCenter(this, false);
    GoBack(this);
    if (SubmittalLevel == 1 || SubmittalLevel == 2) {
        if (IsPageRegistered(QStringLiteral("frmMeasureData1"))) {
            if (Page* measurePage = GetForm(QStringLiteral("frmMeasureData1")))
                measurePage->DoFormDisplayID(measID);
        }
    }
}

void EquipmentInputSheet::OnMainPage()
{
    if (!SaveSheet())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void EquipmentInputSheet::OnSave()
{
    if (!SaveSheet() || !SaveProjectOrReport())
        return;
    const bool changed = DataChanged;
    ReloadSheet();
    DataChanged = changed;
}
