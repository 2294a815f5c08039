// The fixture catalogue cascade and the custom fixtures of the lighting
// equipment sheets.
#include "measures/lighting/FixtureCatalogue.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/KeyFilters.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

#include <cmath>

namespace {

// Drives the five linked fixture lists and the entry boxes beside them. A choice at one step is
// turned into a catalogue ID, stored in the shown line item, copied to its grid row and used to
// refill the next list, so one change runs down to watts per lamp, where the watts per fixture are
// looked up. The entry boxes write to the same records through their change rules. The sheet's
// iCurLineItem and iSide pick the record, so both must be set before a control is filled, and
// bFillingControls tells a display from a user's choice.
constexpr int kFixStandard = 0;
constexpr int kFixCustom = 1;

// Indexed by FixtureStep, so the order must match that enum. The names go straight into the SQL
// text and must stay plain column names.
const char* const kStepColumns[kFixtureSteps] = {"LampTypeID", "TubeLengthID", "BallastTypeID", "LampsPerFixID",
                                                 "WattsPerLampID"};

const QString kRangeMessage = QStringLiteral("Please enter a number no greater than 32,767.");

template <class T>
T* Find(QWidget* form, const char* name)
{
    return form->findChild<T*>(QLatin1String(name));
}

// True when text is a number whose whole value leaves the 16-bit range.
bool BeyondInt16(const QString& text)
{
    // Text that is no number passes as in range here and is left to the later conversion. The
    // value is rounded before the test, halves going to the even number in the default rounding
    // mode: 32767.4 becomes 32767 and fits, while 32767.5 becomes 32768 and does not.
    double value = 0;
    if (!ParseNumber(text, value))
        return false;
    const double whole = std::nearbyint(value);
    return whole > 32767.0 || whole < -32768.0;
}

} // namespace

QString FixtureStepColumn(int step)
{
    // A step outside 0 to 4 gives a null string instead of reading past the array.
    return step >= 0 && step < kFixtureSteps ? QLatin1String(kStepColumns[step]) : QString();
}

FixtureCascade::FixtureCascade(QWidget* form, FixtureSheet& sheet, Options options)
    : QObject(form), m_sheet(sheet), m_options(options)
{
    m_cmbFixType = Find<QComboBox>(form, "cmbFixType");
    const char* lists[kFixtureSteps] = {"cmbLampType", "cmbLength", "cmbBallastType", "cmbLampsPerFix",
                                        "cmbWattsPerLamp"};
    const char* boxes[kFixtureSteps] = {"txtLampType", "txtLength", "txtBallastType", "txtLampsPerFix",
                                        "txtWattsPerLamp"};
    for (int step = 0; step < kFixtureSteps; ++step) {
        m_lists[step] = Find<QComboBox>(form, lists[step]);
        m_customBoxes[step] = Find<QLineEdit>(form, boxes[step]);
        Q_ASSERT(m_lists[step] && m_customBoxes[step]);
        // The step is captured by value, so each list keeps its own number after the loop ends.
        // Watts per lamp has no list below it to refill and therefore gets its own handler.
        connect(m_lists[step], &QComboBox::currentIndexChanged, this, [this, step] {
            if (step == kStepWattsPerLamp)
                OnWattsPerLampChosen();
            else
                OnListChosen(step);
        });
    }
    m_wattsPerFix = Find<QLineEdit>(form, "lblWattsPerFix");
    Q_ASSERT(m_cmbFixType && m_wattsPerFix);
    connect(m_cmbFixType, &QComboBox::currentIndexChanged, this, [this](int index) { OnFixTypeChanged(index); });
    // Connecting does not report the index the switch already has, so the look is set once by
    // hand.
    SetFixtureLook(m_cmbFixType->currentIndex() == kFixCustom);

    // The custom fixture's texts are kept exactly as typed.
    m_customBoxes[kStepLampType]->setMaxLength(98);
    m_customBoxes[kStepTubeLength]->setMaxLength(18);
    m_customBoxes[kStepBallastType]->setMaxLength(98);
    // The record is looked up at each change, not once here, so the boxes follow iCurLineItem from
    // one line item to the next.
    auto custom = [this]() -> LightingCustomFixture& { return m_sheet.CustomFixtures[m_sheet.iCurLineItem]; };
    ConnectTextBox(m_customBoxes[kStepLampType], kColLampType, [custom]() -> QString& { return custom().LampType; });
    ConnectTextBox(m_customBoxes[kStepTubeLength], kColTubeLength,
                   [custom]() -> QString& { return custom().LampLength; });
    ConnectTextBox(m_customBoxes[kStepBallastType], kColBallastType,
                   [custom]() -> QString& { return custom().BallastType; });
    ConnectInt16Box(m_customBoxes[kStepLampsPerFix], true, kColLampsPerFix,
                    [custom]() -> qint16& { return custom().LampsPerFix; });
    // Watts per lamp of a custom fixture is a float: no 16-bit conversion.
    ConnectNumberBox(m_customBoxes[kStepWattsPerLamp], false, kColWattsPerLamp,
                     [custom]() -> double& { return custom().WattsPerLamp; });

    ConnectNumberBox(m_wattsPerFix, true, kColWattsPerFix,
                     [this]() -> double& { return Item().WattsPerFix[m_sheet.iSide]; });
    if (auto* numFix = Find<QLineEdit>(form, "txtNumFix"))
        ConnectInt16Box(numFix, true, kColNumFixtures,
                        [this]() -> qint16& { return Item().NumFixtures[m_sheet.iSide]; });
    // The hours box goes by one of two names depending on the sheet, and both fill OpHours of the
    // current side. A sheet with neither simply gets no rule.
    QLineEdit* hours = Find<QLineEdit>(form, "txtOpHours");
    if (!hours)
        hours = Find<QLineEdit>(form, "txtPreviousOpHours");
    if (hours)
        ConnectNumberBox(hours, true, kColHours, [this]() -> double& { return Item().OpHours[m_sheet.iSide]; });
    if (auto* newHours = Find<QLineEdit>(form, "txtNewOpHours"))
        ConnectNumberBox(newHours, true, kColNewHours, [this]() -> double& { return Item().OpHoursP; });
}

bool FixtureCascade::LineItemShown() const
{
    return m_sheet.iCurLineItem >= 1 && m_sheet.iCurLineItem <= kLightingLineItems;
}

LightingLineItem& FixtureCascade::Item() const
{
    // With no line item shown this refers to entry 0, so the reference is valid even then. Callers
    // check LineItemShown first, which keeps entry 0 from being written as if it were a real line
    // item.
    return m_sheet.LineItems[LineItemShown() ? m_sheet.iCurLineItem : 0];
}

qint16& FixtureCascade::SideField(int step) const
{
    LightingLineItem& item = Item();
    const qint16 s = m_sheet.iSide;
    switch (step) {
    case kStepLampType: return item.LampTypeID[s];
    case kStepTubeLength: return item.LampLengthID[s];
    case kStepBallastType: return item.BallastTypeID[s];
    case kStepLampsPerFix: return item.LampsPerFixID[s];
    default: return item.WattsPerLampID[s];
    }
}

void FixtureCascade::SetGridCell(int column, const QString& text) const
{
    if (LineItemShown())
        m_sheet.SetGridCell(m_sheet.iCurLineItem, column, text);
}

// ---------------------------------------------------------------- the lists

void FixtureCascade::FillLampTypeList()
{
    QComboBox* list = m_lists[kStepLampType];
    // Adding the first entry to an empty combo box selects it. The blocker keeps that from running
    // the cascade, and the index is put back to -1 at the end.
    const QSignalBlocker blocker(list);
    list->clear();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Description FROM LightingTableDefs WHERE ID IN "
                           "(SELECT DISTINCT LampTypeID FROM LightingTable) ORDER BY ID"),
            WorkingConnection);
    for (; !rs.Eof(); rs.MoveNext())
        list->addItem(SafeCStr(rs.Fields(0).Value()));
    list->setCurrentIndex(-1);
}

void FixtureCascade::FillList(int step)
{
    QComboBox* list = m_lists[step];
    {
        // The blocker lives only in this inner block. The selection made after it must send its
        // signal, or the lists further down would not be refilled.
        const QSignalBlocker blocker(list);
        list->clear();
        QStringList conditions;
        QVariantList ids;
        // One condition and one bound ID are added together for each step above, which keeps
        // placeholders and values in the same order. For the ballast type (step 2) this gives
        // "LampTypeID=? AND TubeLengthID=?" with m_sel[0] and m_sel[1]. The step must be 1 or
        // more, since step 0 would leave the WHERE clause empty.
        for (int above = 0; above < step; ++above) {
            conditions << FixtureStepColumn(above) + QStringLiteral("=?");
            ids << m_sel[above];
        }
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Description FROM LightingTableDefs WHERE ID IN (SELECT DISTINCT ")
                    + FixtureStepColumn(step) + QStringLiteral(" FROM LightingTable WHERE ")
                    + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(") ORDER BY ID"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, ids);
        for (; !rs.Eof(); rs.MoveNext())
            list->addItem(SafeCStr(rs.Fields(0).Value()));
        list->setCurrentIndex(-1);
    }
    // A single entry is chosen at once; otherwise the choice starts over.
    if (list->count() == 1)
        list->setCurrentIndex(0);
    else if (step == kStepWattsPerLamp)
        OnWattsPerLampChosen();
    else
        OnListChosen(step);
}

void FixtureCascade::ClearList(int step)
{
    QComboBox* list = m_lists[step];
    // Setting -1 on a list that already has no selection sends no signal, so in that case the
    // handler is called directly. Either way the ID is reset and the lists below start over.
    if (list->currentIndex() != -1)
        list->setCurrentIndex(-1);
    else if (step == kStepWattsPerLamp)
        OnWattsPerLampChosen();
    else
        OnListChosen(step);
}

void FixtureCascade::OnListChosen(int step)
{
    DataChanged = true;
    QComboBox* list = m_lists[step];
    const QString text = list->currentIndex() >= 0 ? list->currentText() : QString();
    m_sel[step] = GetLightingTableDefID(text, FixtureStepColumn(step));
    // Runs after the new ID is known but before it is stored, so the record still holds the
    // earlier lamp type while the rule decides.
    if (step == kStepLampType && m_options.proposedEquipmentRules)
        RunCombinationRule();
    // During a display the stored IDs are the source and must survive. Selecting the lamp type
    // empties the lists below for a moment, and without this test each emptied list would
    // overwrite the stored ID that ShowStoredFixture has yet to read.
    if (LineItemShown() && !m_sheet.bFillingControls)
        SideField(step) = m_sel[step];
    // The rule may have put the previous lamp type back.
    SetGridCell(kColLampType + step, list->currentIndex() >= 0 ? list->currentText() : QString());
    // Calls back into this handler for the next step, by a signal or directly, until watts per
    // lamp ends the chain. The step here is therefore at most 3, and a new lamp type refills all
    // four lists below it.
    FillList(step + 1);
}

void FixtureCascade::OnWattsPerLampChosen()
{
    DataChanged = true;
    QComboBox* list = m_lists[kStepWattsPerLamp];
    const QString text = list->currentIndex() >= 0 ? list->currentText() : QString();
    m_sel[kStepWattsPerLamp] = GetLightingTableDefID(text, FixtureStepColumn(kStepWattsPerLamp));
    if (!LineItemShown())
        return;
    LightingLineItem& item = Item();
    const qint16 s = m_sheet.iSide;
    if (!m_sheet.bFillingControls)
        item.WattsPerLampID[s] = m_sel[kStepWattsPerLamp];
    // Also while a line item is shown: its stored combination gives its watts.
    item.WattsPerFix[s] = GetWattsPerFixture(item.LampTypeID[s], item.LampLengthID[s], item.BallastTypeID[s],
                                             item.LampsPerFixID[s], item.WattsPerLampID[s]);
    SetGridCell(kColWattsPerLamp, text);
    const QString watts = SafeCStr(item.WattsPerFix[s]);
    SetGridCell(kColWattsPerFix, watts);
    // If the text differs from what the box shows, this runs the box's own change rule, which
    // converts it to a whole number, stores that and rewrites the grid cell.
    m_wattsPerFix->setText(watts);
    if (m_options.proposedEquipmentRules)
        RunEligibilityTest();
}

// ---------------------------------------------------------------- standard or custom

void FixtureCascade::ShowStoredFixture()
{
    if (!LineItemShown())
        return;
    const LightingLineItem& item = Item();
    const qint16 s = m_sheet.iSide;
    const qint16 lampType = item.LampTypeID[s];
    if (lampType == kCustomLampTypeID) {
        // The type switch comes before the boxes so that the right set of controls is visible. As
        // bFillingControls is set, OnFixTypeChanged returns before calling ShowLineItem, which
        // would otherwise start this display again.
        m_cmbFixType->setCurrentIndex(kFixCustom);
        const LightingCustomFixture& custom = m_sheet.CustomFixtures[m_sheet.iCurLineItem];
        m_customBoxes[kStepLampType]->setText(custom.LampType);
        m_customBoxes[kStepTubeLength]->setText(custom.LampLength);
        m_customBoxes[kStepBallastType]->setText(custom.BallastType);
        m_customBoxes[kStepLampsPerFix]->setText(SafeCStr(custom.LampsPerFix));
        m_customBoxes[kStepWattsPerLamp]->setText(SafeCStr(custom.WattsPerLamp));
        m_wattsPerFix->setText(SafeCStr(item.WattsPerFix[s]));
        return;
    }
    m_cmbFixType->setCurrentIndex(kFixStandard);
    // An ID of 0 or less means nothing was chosen, so every list is cleared from the top down.
    if (lampType <= 0) {
        for (int step = 0; step < kFixtureSteps; ++step)
            ClearList(step);
        return;
    }
    // The order matters: each selection refills the list below, so a description can only be found
    // once the steps above it are set.
    SelectComboItemByText(m_lists[kStepLampType], GetLightingTableDefDescription(lampType, FixtureStepColumn(0)));
    for (int step = kStepTubeLength; step < kFixtureSteps; ++step) {
        // Read afresh: the cascade above may not change the stored IDs.
        const qint16 id = SideField(step);
        if (id <= 0) {
            ClearList(step);
            continue;
        }
        const QString text = GetLightingTableDefDescription(id, FixtureStepColumn(step));
        QComboBox* list = m_lists[step];
        // A list with a single entry has already been selected by FillList. Selecting it again is
        // skipped unless the sheet asks for it through alwaysReselect.
        const bool shown = list->currentIndex() >= 0 && list->currentText() == text;
        if (!shown || m_options.alwaysReselect)
            SelectComboItemByText(list, text);
    }
}

void FixtureCascade::OnFixTypeChanged(int index)
{
    if (index != m_iLastFixType) {
        m_iLastFixType = index;
        DataChanged = true;
    }
    const bool custom = index == kFixCustom;
    if (LineItemShown()) {
        const qint16 s = m_sheet.iSide;
        qint16& lampType = Item().LampTypeID[s];
        qint16& saved = m_savedLampTypeID[m_sheet.iCurLineItem][s];
        // Switching to Custom overwrites only the lamp type ID, so putting that one back restores
        // the standard fixture. A lamp type of 5 is saved as 5, replaced by kCustomLampTypeID, and
        // returns as 5. If none was saved for this line item and side, 0 comes back and the lists
        // are shown empty.
        if (!custom) {
            // Back to the lamp type this line item had on this side.
            if (!m_sheet.bFillingControls && lampType == kCustomLampTypeID)
                lampType = saved;
        } else {
            // Without this test a second pass on a fixture that is already custom would save the
            // custom ID itself and lose the lamp type to return to.
            if (lampType != kCustomLampTypeID)
                saved = lampType;
            lampType = kCustomLampTypeID;
        }
    }
    SetFixtureLook(custom);
    QCoreApplication::processEvents();
    // While a line item is being filled in, the running display finishes the work itself. Only a
    // user's switch needs the record shown again and its grid row rewritten.
    if (m_sheet.bFillingControls || !LineItemShown())
        return;
    m_sheet.ShowLineItem();
    m_sheet.UpdateGridRow(m_sheet.ListedLineItem());
}

void FixtureCascade::SetFixtureLook(bool custom)
{
    for (int step = 0; step < kFixtureSteps; ++step) {
        m_lists[step]->setVisible(!custom);
        m_customBoxes[step]->setVisible(custom);
    }
    // Watts per fixture can be typed only for a custom fixture. For a standard one they follow
    // from the catalogue choices.
    m_wattsPerFix->setReadOnly(!custom);
    m_wattsPerFix->setFrame(custom);
    QPalette palette = m_wattsPerFix->palette();
    palette.setColor(QPalette::Base, custom ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xE0, 0xE0, 0xE0));
    m_wattsPerFix->setPalette(palette);
    m_wattsPerFix->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- entry boxes

bool FixtureCascade::GuardLineItem() const
{
    // textChanged is also sent when code sets a box's text, so filling a box before iCurLineItem
    // is set brings up this message too.
    if (LineItemShown())
        return true;
    MsgBox(kLightingInternalError, vbCritical | vbOKOnly, kAppTitle);
    return false;
}

bool FixtureCascade::AcceptRange(QLineEdit* box, const QString& storedText)
{
    if (!BeyondInt16(box->text()))
        return true;
    Warn(kRangeMessage);
    // setText runs the box's change rule again before it returns. The flag lets that inner run
    // skip the range test, so there is no second warning. With 12 stored and 40000 pasted, the
    // user is warned, the box goes back to 12, and the inner run finds nothing to store.
    m_restoringBox = true;
    box->setText(storedText);
    m_restoringBox = false;
    return false;
}

void FixtureCascade::ConnectNumberBox(QLineEdit* box, bool whole, int column, std::function<double&()> field)
{
    // Whole-number boxes get the decimal key filter as well, so a fraction can be typed and is
    // made whole by the conversion.
    m_decimalBoxes << box;
    if (whole)
        m_int16Boxes << box;
    box->installEventFilter(this);
    DeclareNumberBox(box);
    connect(box, &QLineEdit::textChanged, this, [this, box, column, field, whole] {
        if (!GuardLineItem())
            return;
        if (whole && !m_restoringBox && !AcceptRange(box, SafeCStr(field())))
            return;
        const double value = whole ? static_cast<double>(SafeCInt(box->text())) : SafeCDbl(box->text());
        double& stored = field();
        // Storing only a real difference keeps DataChanged untouched when a display puts the
        // stored value into the box.
        if (value != stored) {
            DataChanged = true;
            stored = value;
        }
        // The grid shows the converted value, not the text as typed.
        SetGridCell(column, SafeCStr(stored));
    });
}

void FixtureCascade::ConnectInt16Box(QLineEdit* box, bool integerFilter, int column, std::function<qint16&()> field)
{
    (integerFilter ? m_integerBoxes : m_decimalBoxes) << box;
    m_int16Boxes << box;
    box->installEventFilter(this);
    DeclareNumberBox(box);
    connect(box, &QLineEdit::textChanged, this, [this, box, column, field] {
        if (!GuardLineItem())
            return;
        if (!m_restoringBox && !AcceptRange(box, SafeCStr(field())))
            return;
        const qint16 value = SafeCInt(box->text());
        qint16& stored = field();
        if (value != stored) {
            DataChanged = true;
            stored = value;
        }
        SetGridCell(column, SafeCStr(stored));
    });
}

void FixtureCascade::ConnectTextBox(QLineEdit* box, int column, std::function<QString&()> field)
{
    connect(box, &QLineEdit::textChanged, this, [this, box, column, field] {
        if (!GuardLineItem())
            return;
        QString& stored = field();
        if (box->text() != stored) {
            DataChanged = true;
            stored = box->text();
        }
        SetGridCell(column, stored);
    });
}

// Judges a key before the box receives it; returning true swallows the key. Pasted text does not
// come through here, which is why the change rules test the range again.
bool FixtureCascade::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Only typed characters are judged: navigation, editing keys and
    // shortcuts (Ctrl+A and the like) go on.
    if (!box || !TypesCharacter(keyEvent))
        return false;
    // The filters take the key by reference and refuse it by setting it to 0.
    qint16 key = static_cast<qint16>(keyEvent->text().at(0).unicode());
    if (m_integerBoxes.contains(box))
        IntegerKeyFilter(TextBeforeTypedCharacter(box), key);
    else if (m_decimalBoxes.contains(box))
        DecimalKeyFilter(TextBeforeTypedCharacter(box), key);
    else
        return false;
    if (key == 0)
        return true;
    // The range is judged on the text the key makes, where the caret is.
    QString result = box->text();
    // A typed character replaces the selection, so the result is built the same way. With "3276"
    // and the caret at the end, 7 gives 32767 and passes while 8 gives 32768 and is refused. With
    // "32767" fully selected, typing 9 gives just 9.
    if (box->hasSelectedText())
        result.replace(box->selectionStart(), box->selectedText().size(), keyEvent->text().at(0));
    else
        result.insert(box->cursorPosition(), keyEvent->text().at(0));
    if (m_int16Boxes.contains(box) && BeyondInt16(result)) {
        Warn(kRangeMessage);
        return true;
    }
    return false;
}
