// Control, key-filter, list and code-text helpers shared by the pages.
#include "shell/Utils.h"

#include "shell/Page.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include "VornEngineRecords.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// Set while the user types in a box, until the focus leaves it.
constexpr char kTypingProperty[] = "vornTyping";

// A box that shows a text code put into it shows it from its start.
void ShowStartOfCodeText(QLineEdit* box)
{
    // Each test guards a case: setText clears the modified flag, so an unmodified box holds a text
    // set by code; moving the cursor would drop a selection; and the typing flag covers a handler
    // that rewrites the text while the user types, which also clears the modified flag and would
    // otherwise throw the cursor to the start after each key.
    if (box->cursorPosition() > 0 && !box->isModified() && !box->hasSelectedText()
        && !box->property(kTypingProperty).toBool())
        box->setCursorPosition(0);
}

// Ends the typing when the focus leaves a box, and brings the start of a
// text code put into a box back into view before the box is drawn (code that
// puts the same text again moves the cursor to its end without a change).
class TextStartFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Runs before the box handles the event itself. Moving the cursor during a paint asks for
    // another paint, but that one finds the cursor at 0 and does nothing, so the two do not chase
    // each other.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        if (event->type() == QEvent::FocusOut)
            box->setProperty(kTypingProperty, false);
        else if (event->type() == QEvent::Paint && !box->hasFocus())
            ShowStartOfCodeText(box);
        // False lets the box go on with its own handling; true would swallow its painting and
        // focus changes.
        return false;
    }
};

// One filter serves all boxes, since it keeps no state of its own: the typing flag sits on each
// box as a property. It is made at the first call and owned by qApp, so the application object
// must exist by then.
QObject* TextStartKeeper()
{
    static TextStartFilter* filter = new TextStartFilter(qApp);
    return filter;
}

// Adds the named field of every row of a statement of the program's own.
void AddRows(QComboBox* combo, const QString& sql, const QString& field, bool withID = false)
{
    // Appends without clearing, so a filler clears its combo box first. A database error passes to
    // the caller with the rows read so far already in the list; the fillers differ in whether they
    // catch it.
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection);
    while (!rs.Eof()) {
        // Lists of reference rows keep each row's ID as the item's data.
        if (withID)
            combo->addItem(PlainCStr(rs[field].Value()), QVariant(SafeCInt(rs["ID"].Value())));
        else
            combo->addItem(PlainCStr(rs[field].Value()));
        rs.MoveNext();
    }
    rs.Close();
}

// Tells which controls TextOf can be asked about for the emptiness check. A null pointer fails
// each cast and gives false.
bool IsTextBox(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->inputMask().isEmpty(); // a masked field is no plain text box
    return qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

// Reads the three text widgets through one call, as they share no common text accessor; anything
// else gives an empty string.
QString TextOf(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* edit = qobject_cast<const QTextEdit*>(control))
        return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText();
    return QString();
}

} // namespace

void SelectComboItemByText(QComboBox* combo, const QString& text)
{
    // Clearing first means that a text without a match leaves nothing selected. It also makes
    // listeners of currentIndexChanged see two changes, first -1 and then the match, even when the
    // same item ends up selected again. Of duplicate items the first wins.
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

bool IsControlArray(const QWidget* form, const QString& controlName)
{
    return !ArrayElementsOf(form, controlName).isEmpty();
}

// The casts run from the special kinds to the general one, and a control of no known kind, null
// included, falls through to false. A combo box is judged by its index alone, so text typed into
// an editable one without a selected item still counts as empty.
bool IsControlEmpty(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentIndex() == -1;
    if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control))
        return !static_cast<const QAbstractButton*>(control)->isChecked();
    // A marked box holding "0" is empty because 0 is not above 0, while the same "0" in an
    // unmarked box counts as filled in. A marked box with text that is no number is empty too.
    if (IsTextBox(control))
        return TextOf(control).trimmed().isEmpty()
               || (IsNeededAboveZero(control) && !IsNumberAboveZero(TextOf(control)));
    return false;
}

namespace {

// The property name that MarkNeededAboveZero writes and IsNeededAboveZero reads; both go through
// this constant so that they cannot drift apart.
const char* const kNeededAboveZero = "neededAboveZero";

} // namespace

// The mark is a dynamic property, so it lasts as long as the box does and needs no list of marked
// boxes to be kept in step.
void MarkNeededAboveZero(QLineEdit* box)
{
    if (box)
        box->setProperty(kNeededAboveZero, true);
}

bool IsNeededAboveZero(const QWidget* control)
{
    // A box that was not marked has no such property; the invalid QVariant then converts to false.
    return control && control->property(kNeededAboveZero).toBool();
}

bool IsNumberAboveZero(const QString& text)
{
    double value = 0;
    // The value is compared only after the parse succeeded, so text that is no number is refused
    // whatever value holds.
    return EnteredNumber(text.trimmed(), value) && value > 0;
}

void SelectAllText(QLineEdit* textBox)
{
    // Selected from the end back to the start: the cursor stands at the
    // start, so that a text longer than the box shows its start.
    const qsizetype length = textBox->text().size();
    // The negative length is what puts the cursor at the start: for a text of 5 characters the
    // selection begins at 5 and runs back to 0.
    textBox->setSelection(static_cast<int>(length), -static_cast<int>(length));
}

void PrepareTextBoxes(QWidget* form)
{
    if (!form)
        return;
    static const char* const kPrepared = "vornTextBoxPrepared";
    // Tests and marks in one go, so the conditions below call it last: a box skipped for another
    // reason, such as a read-only QTextEdit, stays unmarked and a later call can still prepare it.
    // Without the mark a second call would connect the same handlers again.
    const auto firstTime = [](QWidget* box) {
        if (box->property(kPrepared).isValid())
            return false;
        box->setProperty(kPrepared, true);
        return true;
    };
    const QString oneBlank = QStringLiteral(" ");
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        // The line edit inside a spin box belongs to the spin box, which manages its text and
        // cursor itself.
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || !firstTime(box))
            continue;
        // A text that code puts into a box (or a list into its text box)
        // shows from its start, also where it is longer than the box: code
        // leaves the cursor at its end. The box the user is typing in keeps
        // its cursor where it is.
        QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(kTypingProperty, true); });
        // Depends on QLineEdit sending textEdited before textChanged: the typing flag is already
        // set when a key typed by the user gets here, so the cursor stays put.
        QObject::connect(box, &QLineEdit::textChanged, box, [box] { ShowStartOfCodeText(box); });
        // Covers what the signal cannot: setting a text equal to the present one sends no
        // textChanged, yet leaves the cursor at the end.
        box->installEventFilter(TextStartKeeper());
        // The edit fields inside lists are theirs.
        if (qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        // Text set by code (the box is not modified by typing) that is one blank is shown as empty.
        QObject::connect(box, &QLineEdit::textChanged, box, [box, oneBlank](const QString& text) {
            // A blank typed by the user sets the modified flag and therefore stays. The clear
            // sends textChanged once more, but with an empty text, which fails this test and ends
            // the recursion.
            if (text == oneBlank && !box->isModified())
                box->clear();
        });
    }
    // QPlainTextEdit and QTextEdit have no modified test like the line edit's, so the two loops
    // below tell code from typing by the undo history instead.
    for (QPlainTextEdit* box : form->findChildren<QPlainTextEdit*>()) {
        if (!firstTime(box))
            continue;
        box->setTabChangesFocus(true);
        // Text set by code clears the box's undo history; typing adds to it.
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, oneBlank] {
            // After setPlainText there is nothing to undo, whereas a typed blank can be undone and
            // is kept.
            if (!box->document()->isUndoAvailable() && box->toPlainText() == oneBlank)
                box->clear();
        });
    }
    for (QTextEdit* box : form->findChildren<QTextEdit*>()) {
        // Viewers (read-only) keep Tab for their links.
        if (box->isReadOnly() || !firstTime(box))
            continue;
        // Without this a Tab would be typed into the text rather than move the focus to the next
        // control.
        box->setTabChangesFocus(true);
        QObject::connect(box, &QTextEdit::textChanged, box, [box, oneBlank] {
            if (!box->document()->isUndoAvailable() && box->toPlainText() == oneBlank)
                box->clear();
        });
    }
}

void SetTextBoxEnabled(QWidget* textBox, bool enabled)
{
    textBox->setEnabled(enabled);
    QPalette palette = textBox->palette();
    const QColor background = enabled ? QColor(255, 255, 255) : QColor(128, 128, 128);
    // All three colour groups get the same background, so the colour follows the argument and not
    // the style's own shade for disabled or inactive windows.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    textBox->setPalette(palette);
    textBox->setAutoFillBackground(true);
}

namespace {

// The property that keeps a label's own tooltip while it shows a shortened text.
constexpr char kOwnToolTip[] = "vornOwnToolTip";
// The full text given to SetFittedText, kept because the label itself may hold only the shortened
// one.
constexpr char kWholeText[] = "vornWholeText";
// What SetFittedText last put on the label. FittedText compares it with the label's present text
// to find out whether the whole text still belongs to it.
constexpr char kShownText[] = "vornShownText";

} // namespace

void SetFittedText(QLabel* label, const QString& text)
{
    if (!label)
        return;
    // Saved at the first call only: by a later call the tooltip may be the whole text of an
    // earlier shortening, which must not be taken for the label's own. A label's own tooltip
    // therefore has to be set before its first fitted text.
    if (!label->property(kOwnToolTip).isValid())
        label->setProperty(kOwnToolTip, label->toolTip());
    label->setProperty(kWholeText, text);
    QString shown = text;
    if (!label->wordWrap() && !text.contains(QLatin1Char('\n'))) {
        // The label's text area (a framed label keeps half an x clear of its frame).
        int indent = label->indent();
        // A negative indent is Qt's sign for an automatic one, which depends on whether the label
        // has a frame.
        if (indent < 0)
            indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        // For a contents width of 100, a margin of 2 and an indent of 3 the room is 100 - 4 - 3 =
        // 93. A text 93 wide stays whole; one 94 wide is shortened to fit 92.
        const int room = label->contentsRect().width() - 2 * label->margin() - indent;
        // A shortened text keeps a pixel clear of the label's edge.
        if (label->fontMetrics().size(Qt::TextSingleLine, text).width() > room)
            shown = label->fontMetrics().elidedText(text, Qt::ElideRight, std::max(room - 1, 0));
    }
    label->setText(shown);
    label->setProperty(kShownText, shown);
    // Restoring the saved tooltip here removes the whole text left over from an earlier, longer
    // value.
    label->setToolTip(shown == text ? label->property(kOwnToolTip).toString() : text);
}

QString FittedText(const QLabel* label)
{
    if (!label)
        return QString();
    // A text set on the label since is the label's own.
    if (label->property(kShownText).toString() != label->text() || !label->property(kWholeText).isValid())
        return label->text();
    return label->property(kWholeText).toString();
}

void WidenColumnToText(QTableWidget* grid, const QTableWidgetItem* item)
{
    if (!grid || !item || item->text().isEmpty())
        return;
    // An item may carry a font of its own, bold for example, and measuring with the grid's font
    // would then give a wrong width.
    const QVariant font = item->data(Qt::FontRole);
    const QFontMetrics fm = font.isValid() ? QFontMetrics(font.value<QFont>()) : grid->fontMetrics();
    // The text margins of a cell, as the grid draws them, and a pixel of air.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    // With a focus margin of 2 the margins come to 2 * (2 + 1) + 2 = 8, so a text 60 wide needs
    // 68: a column of 64 grows to 68, one of 80 stays.
    const int need = fm.horizontalAdvance(item->text()) + margins;
    // The item must already be in the grid, as column() is -1 for an item that is in no table.
    if (need > grid->columnWidth(item->column()))
        grid->setColumnWidth(item->column(), need);
}

void MakeShowOnlyGrid(QTableWidget* grid)
{
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Stops only the user's editing; code can still set the texts of the cells.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
}

void FillFixedCells(QTableWidget* grid, int rows, int columns, int headerRows, const QColor& fixedBack)
{
    grid->setColumnCount(columns);
    grid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem;
            // Enabled alone leaves out the selectable and editable flags, and keeps the cell from
            // being drawn greyed out.
            item->setFlags(Qt::ItemIsEnabled);
            if (row < headerRows || column == 0) {
                item->setBackground(fixedBack);
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The grid takes ownership and deletes the item that was in the cell. Filling again
            // thus discards earlier texts, and pointers to the old items must not be used
            // afterwards.
            grid->setItem(row, column, item);
        }
    }
}

void FillStatesCombo(QComboBox* combo)
{
    combo->clear();
    // No order is asked for, so the states come in whatever order the database returns them.
    AddRows(combo, QStringLiteral("SELECT * FROM States"), QStringLiteral("Abbreviation"));
}

void FillWeatherZoneCombo(QComboBox* combo)
{
    combo->clear();
    AddRows(combo, QStringLiteral("SELECT * FROM WeatherZone ORDER BY ID"), QStringLiteral("Name"), true);
}

void FillBuildingTypeCombo(QComboBox* combo)
{
    combo->clear();
    const qint16 custom = LookupInt("ID", "BuildingType", "Name='Custom'", -1);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM BuildingDef ORDER BY ID"), WorkingConnection);
    while (!rs.Eof()) {
        QString name = PlainCStr(rs["Name"].Value());
        if (SafeCLng(rs["BldgType"].Value()) == custom)
            name += QStringLiteral(" (Custom)");
        // The ID goes along as item data, so a selection can be traced to its row without relying
        // on the name, which may carry the added mark.
        combo->addItem(name, QVariant(SafeCInt(rs["ID"].Value())));
        rs.MoveNext();
    }
    rs.Close();
    // Added last and without data: its item data is an invalid QVariant, which sets it apart from
    // the stored definitions above it.
    combo->addItem(QStringLiteral("New Building (Custom)"));
}

void FillBuildingTypeCSCombo(QComboBox* combo, qint32 measureTypeID)
{
    combo->clear();
    // Compared as text with whole entries of the list. For type 2, "1,2,12" splits into "1", "2"
    // and "12" and matches, while "1,12" does not. A null field offers the type for no measure.
    const QString digits = QString::number(measureTypeID);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM BuildingTypeCS ORDER BY ID"), WorkingConnection);
    while (!rs.Eof()) {
        // The types offered are a list of numbers ("1,2,3"): type 12 is not
        // types 1 and 2, nor is type 1 part of 12.
        const QVariant types = rs["MeasureType"].Value();
        const QStringList listed =
            types.isNull() ? QStringList()
                           : types.toString().split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
        if (listed.contains(digits))
            combo->addItem(PlainCStr(rs["Name"].Value()));
        rs.MoveNext();
    }
    rs.Close();
}

void FillLightingTableCSCombo(QComboBox* combo)
{
    combo->clear();
    AddRows(combo, QStringLiteral("SELECT * FROM LightingTableCS ORDER BY ID"), QStringLiteral("Description"));
}

void FillComboFromFlagColumn(const QString& table, QComboBox* combo, qint16 columnNumber)
{
    try {
        combo->clear();
        // Column 1 gives character 65, "A", and column 26 gives "Z"; numbers outside 1 to 26 do
        // not give a capital letter.
        const QString letter = QString(QChar(64 + columnNumber));
        AddRows(combo, "SELECT * FROM " + table + " WHERE " + letter + " > 0 ORDER BY ID",
                QStringLiteral("Description"));
    } catch (const std::exception&) {
        // A table without that flag column lists nothing.
    }
}

void FillCoolSystemTypeCombo(QComboBox* combo)
{
    combo->clear();
    AddRows(combo, QStringLiteral("SELECT * FROM CoolSystemType ORDER BY ID"), QStringLiteral("Name"), true);
}

void FillComboFromQuery(QComboBox* combo, const QString& fields, const QString& table, const QString& clause)
{
    try {
        combo->clear();
        ado::Recordset rs;
        // The parts are joined with blanks, so the clause brings its own keyword, such as WHERE or
        // ORDER BY, and may be empty.
        rs.Open("SELECT " + fields + " FROM " + table + " " + clause, WorkingConnection);
        while (!rs.Eof()) {
            combo->addItem(PlainCStr(rs.Fields(0).Value()));
            rs.MoveNext();
        }
        rs.Close();
    } catch (const std::exception&) {
        // What was listed before the failure stays.
    }
}

QString SubmittalLevelName(qint16 level)
{
    switch (level) {
    case 2: return QStringLiteral("Application");
    case 3: return QStringLiteral("Installation");
    case 4: return QStringLiteral("Operating");
    default: return QString();
    }
}

QString WeekdayName(int day)
{
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Checked before the array is indexed. Days count from 1 and so need the - 1 below, unlike the
    // months, which count from 0.
    if (day < 1 || day > 7)
        return QStringLiteral("Invalid");
    return QString::fromLatin1(names[day - 1]);
}

QString MonthName(int month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    if (month < 0 || month > 11)
        return QStringLiteral("Invalid");
    return QString::fromLatin1(names[month]);
}

QString ExistingProposedName(qint16 flag)
{
    // Any value other than 0 counts as proposed, not just 1.
    return flag == 0 ? QStringLiteral("Existing") : QStringLiteral("Proposed");
}

QString GetCalcMethodName(qint32 calcMethodID)
{
    switch (calcMethodID) {
    case 1: return QStringLiteral("Reference Tables");
    case 2: return QStringLiteral("Estimation Software");
    case 3: return QStringLiteral("Engineering Calculations");
    default: return QString();
    }
}

qint16 GetCalcMethodCode(const QString& methodText)
{
    // Reverses GetCalcMethodName for the codes 1 to 3. Text that is not recognised, empty text
    // included, gives 3, so an unknown ID turned into its name and back comes out as 3.
    if (methodText == QLatin1String("Reference Tables"))
        return 1;
    if (methodText == QLatin1String("Estimation Software"))
        return 2;
    return 3;
}

qint16 SheetCountForMeasureType(qint32 measureTypeID, qint32 /*unused*/)
{
    // Indexed by the measure type ID, 0 to 12: type 3 has 5 sheets. A new type needs an entry here
    // and a higher bound in the test below.
    static const qint16 sheets[] = {3, 4, 4, 5, 3, 4, 3, 5, 4, 3, 3, 3, 2};
    if (measureTypeID < 0 || measureTypeID > 12)
        return 0;
    return sheets[measureTypeID];
}

QString CoolingLabelForYear(qint16 year)
{
    // The doubled ampersand is for widgets that read a single one as a shortcut mark; they show it
    // as "AC&R".
    return year == 2001 ? QStringLiteral("HVAC") : QStringLiteral("AC&&R");
}

qint32 EconomizerCodeToEngine(qint32 economizerCode)
{
    switch (economizerCode) {
    case 1: return INTEGRATED;
    case 2: return NONINTEGRATED;
    default: return NONE;
    }
}

QString BoilerEfficiencyRating(qint32 ratedCapacity)
{
    return ratedCapacity >= 300000 ? QStringLiteral("Thermal") : QStringLiteral("AFUE");
}

qint16 BoilerMinEfficiency(qint32 ratedCapacity, qint16 boilerTypeCode)
{
    // Uses the same limit of 300000 as BoilerEfficiencyRating, so the two have to change together.
    // A capacity of 299999 with type code 1 gives 75; exactly 300000 gives 80 for every type code.
    return (ratedCapacity < 300000 && boilerTypeCode == 1) ? 75 : 80;
}

float SynchronousSpeed(float rpm)
{
    // Goes up to the nearest listed speed: 1750 gives 1800, 1801 gives 3600. Anything up to 900, 0
    // included, gives 900, and speeds above 3600 still give 3600.
    if (rpm <= 900.0f)
        return 900.0f;
    if (rpm <= 1200.0f)
        return 1200.0f;
    if (rpm <= 1800.0f)
        return 1800.0f;
    return 3600.0f;
}

double EfficiencyToCOP(double efficiency, qint32 units)
{
    constexpr double kBtuPerWattHour = 3.413;
    // An EER of 10 gives 10 / 3.413, about 2.93. A SEER of 10 is first taken down to 9 and gives
    // about 2.64. For kW/ton the figure is a divisor, since less power per ton is better: 0.6
    // gives 12 / (0.6 * 3.413), about 5.86, and 0 or less gives 0 instead of a division by zero.
    switch (units) {
    case 1: return efficiency;
    case 2: return efficiency / kBtuPerWattHour;
    case 3: return efficiency * 0.9 / kBtuPerWattHour;
    case 4: return efficiency > 0 ? 12.0 / (efficiency * kBtuPerWattHour) : 0.0;
    default: return 0.0;
    }
}

QString FormatHoursMinutes(double hours)
{
    if (hours < 0)
        return QStringLiteral("0:00");
    const double whole = std::floor(hours);
    // Rounded down, so the minutes stay below 60: 7.75 hours gives "7:45", and 2.999 hours, 59.94
    // minutes, gives "2:59".
    const int minutes = static_cast<int>(std::floor((hours - whole) * 60.0));
    return QString::number(static_cast<qint64>(whole)) + QLatin1Char(':')
           + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
}

void IntegerKeyFilter(const QString& text, qint16& key)
{
    constexpr qint16 kBackspace = 8;
    // Let through first, because Backspace is no digit and the test below would refuse it.
    if (key == kBackspace)
        return;
    const QChar ch(static_cast<ushort>(key));
    double value = 0;
    // The digit test keeps out signs and decimal points that ParseNumber might accept; the limits
    // keep the result within 32 bits. After "214748364" the key 7 passes, giving 2147483647, and 8
    // is refused.
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9') || !ParseNumber(text + ch, value)
        || std::nearbyint(value) > 2147483647.0 || std::nearbyint(value) < -2147483648.0)
        key = 0;
}

void DecimalKeyFilter(const QString& text, qint16& key)
{
    constexpr qint16 kBackspace = 8;
    if (key == kBackspace)
        return;
    const QChar ch(static_cast<ushort>(key));
    double value = 0;
    // Unlike the integer filter it sets no limit on size and leaves the choice of characters to
    // ParseNumber: a key passes when the text with it appended still parses.
    if (ch.category() == QChar::Other_Control || !ParseNumber(text + ch, value))
        key = 0;
}

void ScaleBuildingModel(double targetArea, BLDG_MODEL& bldg, WALL_MODEL& walls, WINDOW_MODEL& windows,
                        DOOR_MODEL& doors, BLDG_HVAC_MODEL& hvac)
{
    // Worked out before the loops, since the first of them overwrites dSqFt. A building without
    // floor area gives 0, which sets all the scaled values to 0. targetArea must not be negative,
    // as the root below would then not be a number.
    const double r = bldg.dSqFt > 0 ? targetArea / bldg.dSqFt : 0.0;
    const double s = std::sqrt(r);
    for (double* area :
         {&bldg.dSqFt, &bldg.dRoofArea, &bldg.dFloorArea, &bldg.dNumPeople, &bldg.dLightLoadOcc, &bldg.dPlugLoadOcc,
          &bldg.dLightLoadUnocc, &bldg.dPlugLoadUnocc, &windows.dSkylightArea, &hvac.dOccVent, &hvac.dUnoccVent})
        *area *= r;
    // At an unchanged height and shape, walls grow with the perimeter, so with the root of the
    // floor area. From 10000 to 40000 r is 4 and s is 2: a roof of 10000 becomes 40000, a north
    // wall of 1000 becomes 2000.
    for (double* area : {&walls.dNArea, &walls.dSArea, &walls.dEArea, &walls.dWArea, &windows.dNArea, &windows.dSArea,
                         &windows.dEArea, &windows.dWArea, &doors.dNArea, &doors.dSArea, &doors.dEArea, &doors.dWArea})
        *area *= s;
}

CALC_RESULTS ClearSavingsRecord()
{
    return CALC_RESULTS{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

QString ExpandPromptTokens(const QString& text, qint16 index)
{
    // The index counts from 0. For index 0, <INDEX> gives 1, <INDEX1> gives -1 and <OP_OPT> gives
    // 15%; each further index adds 5 to the percentage. The closing bracket keeps <INDEX> from
    // matching inside <INDEX1>.
    QString result = text;
    result.replace(QStringLiteral("<INDEX>"), QString::number(index + 1));
    result.replace(QStringLiteral("<INDEX1>"), QString::number(index - 1));
    // The week starts on Monday here while WeekdayName starts on Sunday: index 0 gives 2, Monday,
    // and index 6 gives 7 % 7 + 1 = 1, Sunday.
    result.replace(QStringLiteral("<WEEKDAY>"), WeekdayName(((index + 1) % 7) + 1));
    result.replace(QStringLiteral("<Existing|Proposed>"), ExistingProposedName(index));
    result.replace(QStringLiteral("<MONTH>"), MonthName(index));
    result.replace(QStringLiteral("<OP_OPT>"), QString::number(index * 5 + 15) + QLatin1Char('%'));
    return result;
}

// Reaches nested controls too, and sets them all alike: enabling also turns on buttons the page
// had disabled on purpose. FormButtonsDisabled is the way to disable them for a while and restore
// them.
void EnableFormButtons(QWidget* form, bool enabled)
{
    if (!form)
        return;
    for (QPushButton* button : form->findChildren<QPushButton*>())
        button->setEnabled(enabled);
    for (QComboBox* combo : form->findChildren<QComboBox*>())
        combo->setEnabled(enabled);
}

FormButtonsDisabled::FormButtonsDisabled(QWidget* form)
{
    if (!form)
        return;
    QList<QWidget*> controls;
    for (QPushButton* button : form->findChildren<QPushButton*>())
        controls << button;
    for (QComboBox* combo : form->findChildren<QComboBox*>())
        controls << combo;
    // Each control's own setting, whatever its container's.
    for (QWidget* w : controls)
        m_states.append({QPointer<QWidget>(w), !w->testAttribute(Qt::WA_ForceDisabled)});
    // Only after the states are recorded, or every control would be noted as disabled. Guards may
    // be nested: an inner one finds everything disabled and leaves it so, and the outer one brings
    // back the first states.
    EnableFormButtons(form, false);
}

FormButtonsDisabled::~FormButtonsDisabled()
{
    // A control deleted in the meantime leaves a null QPointer and is passed over. One created in
    // the meantime is not in the list and keeps its state, while a change made to a listed control
    // is overwritten.
    for (const auto& [control, enabled] : m_states)
        if (control)
            control->setEnabled(enabled);
}

// The property counts by being there, whatever its value, so a picture button numbered 0 is
// included. The name test is case-sensitive.
void EnablePictureButtons(QWidget* form, bool enabled)
{
    if (!form)
        return;
    // Picture boxes are named "pic..."; the start screen's picture buttons
    // carry their number in the "pictureButton" property instead.
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("pic")) || w->property("pictureButton").isValid())
            w->setEnabled(enabled);
}
