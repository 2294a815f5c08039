// The fixture catalogue cascade, custom fixtures, the entry boxes and the
// rules on proposed equipment, on a sheet of the tests' own that holds the
// controls an equipment sheet gives the cascade.
#include "measures/lighting/FixtureCatalogue.h"

#include "data/GlobalVars.h"
#include "shell/Page.h"
#include "shell/Utils.h"

#include "LightingFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace {

// A choice in a list goes through the cascade into LineItems[iCurLineItem] for side iSide, and the
// cascade reports back through SetGridCell, UpdateGridRow and ShowLineItem, which this class
// records or carries out. The tests then read the line items, the controls and the recorded grid.
// The controls' object names are part of the arrangement, since the cascade is handed the sheet
// and no pointers to single controls.
class TestSheet : public Page, public FixtureSheet {
public:
    explicit TestSheet(qint16 side, bool rules = true) : Page(QStringLiteral("frmTestSheet"))
    {
        // The side, the controls and the initial "Standard" are all in place before the cascade is
        // built on them, so none of this set-up is taken for a user's choice.
        iSide = side;
        auto* fixType = Add<QComboBox>("cmbFixType");
        fixType->addItems({QStringLiteral("Standard"), QStringLiteral("Custom")});
        for (const char* name : {"cmbLampType", "cmbLength", "cmbBallastType", "cmbLampsPerFix", "cmbWattsPerLamp"})
            Add<QComboBox>(name);
        for (const char* name : {"txtLampType", "txtLength", "txtBallastType", "txtLampsPerFix", "txtWattsPerLamp",
                                 "lblWattsPerFix", "txtNumFix", "txtOpHours"})
            Add<QLineEdit>(name);
        fixType->setCurrentIndex(0);
        FixtureCascade::Options options;
        // Tests of the plain cascade pass false to keep the eligibility and combination rules out
        // of their way; the rule tests use the default.
        options.proposedEquipmentRules = rules;
        cascade = new FixtureCascade(this, *this, options);
        cascade->FillLampTypeList();
    }

    // Each control is a child of the sheet, which deletes it, and gets the object name by which
    // List and Box find it again.
    template <class T>
    T* Add(const char* name)
    {
        auto* w = new T(this);
        w->setObjectName(QLatin1String(name));
        return w;
    }
    // Returns null when the name is wrong or belongs to a text box, so a mistyped name crashes the
    // test rather than failing it.
    QComboBox* List(const char* name) const { return findChild<QComboBox*>(QLatin1String(name)); }
    QLineEdit* Box(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }
    QString Shown(const char* list) const
    {
        QComboBox* c = List(list);
        return c->currentIndex() < 0 ? QStringLiteral("<none>") : c->currentText();
    }

    // Shows line item n as a sheet's line-item display does.
    void Select(qint16 n)
    {
        // The number is set first because ShowLineItem reads it to pick the line item.
        iCurLineItem = n;
        ShowLineItem();
    }
    void ShowLineItem() override
    {
        // Filling the boxes fires the same change signals as typing. bFillingControls marks them
        // as display, and the saved DataChanged is put back so that showing a line item never
        // counts as an edit, while an earlier edit stays marked.
        const bool wasChanged = DataChanged;
        bFillingControls = true;
        Box("txtNumFix")->setText(SafeCStr(LineItems[iCurLineItem].NumFixtures[iSide]));
        Box("txtOpHours")->setText(SafeCStr(LineItems[iCurLineItem].OpHours[iSide]));
        cascade->ShowStoredFixture();
        bFillingControls = false;
        DataChanged = wasChanged;
        ++displays;
    }
    // Keyed by line item and column, with the latest text kept. A cell never written reads as an
    // empty string.
    void SetGridCell(qint16 lineItem, int column, const QString& text) override { grid[{lineItem, column}] = text; }
    // Keeps every call in order, repeats included, so tests ask whether a row is contained rather
    // than how often.
    void UpdateGridRow(qint16 lineItem) override { updatedRows << lineItem; }
    qint16 ListedLineItem() const override { return iCurLineItem; }

    FixtureCascade* cascade = nullptr;
    QMap<QPair<int, int>, QString> grid;
    QList<qint16> updatedRows;
    int displays = 0;
};

class CascadeTest : public LightingTest {
protected:
    // Picks an entry by its exact text, as a user would. Choosing the entry already selected fires
    // no change signal, so the cascade does not run. A missing text ends only this helper, not the
    // calling test.
    static void Choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }
    static QStringList Entries(QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    // Types a key into a box as a user does; true when the box took it.
    static bool Type(QLineEdit* box, QChar ch)
    {
        const QString before = box->text();
        // For the letters, digits and point typed here, the Qt key code equals the upper-case
        // character code, while the event's text keeps the case typed: 'w' is sent as Key_W with
        // the text "w".
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
        // sendEvent delivers at once, so the text can be compared straight away. A key that leaves
        // the text as it was counts as refused.
        return box->text() != before;
    }
    // Empties the box, then sends one key at a time so that each passes the key filter. A refused
    // key is skipped without failing the test.
    static void TypeText(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        box->del();
        for (QChar ch : text)
            Type(box, ch);
    }
    // Counts the boxes since the test began, so expected values climb from 1 to 2 to 3 within one
    // test.
    static int Messages() { return DialogScript::Instance().MsgBoxes().size(); }
};

TEST_F(CascadeTest, SingleEntriesAreChosenAtOnceAndAnApostropheFindsItsID)
{
    TestSheet sheet(kExistingSide, false);
    sheet.Select(1);
    EXPECT_EQ(Entries(sheet.List("cmbLampType")),
              (QStringList{"Fluorescent T12", "Fluorescent T8", "Incandescent", "Owner's Special"}));
    // One choice is enough here: each list below has a single entry, and picking it fills the next
    // list down to the watts.
    Choose(sheet.List("cmbLampType"), QStringLiteral("Owner's Special"));
    EXPECT_EQ(sheet.Shown("cmbLength"), QStringLiteral("N/A"));
    EXPECT_EQ(sheet.Shown("cmbBallastType"), QStringLiteral("Electronic"));
    EXPECT_EQ(sheet.Shown("cmbLampsPerFix"), QStringLiteral("1"));
    EXPECT_EQ(sheet.Shown("cmbWattsPerLamp"), QStringLiteral("33.5"));
    const LightingLineItem& item = sheet.LineItems[1];
    // Index 1 is the existing side, the one this sheet was made for.
    EXPECT_EQ(item.LampTypeID[1], 4);
    EXPECT_EQ(item.LampLengthID[1], 22);
    EXPECT_EQ(item.BallastTypeID[1], 31);
    EXPECT_EQ(item.LampsPerFixID[1], 41);
    EXPECT_EQ(item.WattsPerLampID[1], 56);
    // The catalogue's 33.5 W goes through the Watts/Fixture box: held whole.
    EXPECT_EQ(sheet.Box("lblWattsPerFix")->text(), QStringLiteral("33.5"));
    // The box keeps showing 33.5 while the line item and the grid hold the rounded 34, the even
    // neighbour.
    EXPECT_EQ(item.WattsPerFix[1], 34.0);
    EXPECT_EQ(sheet.grid.value({1, kColWattsPerFix}), QStringLiteral("34"));
    EXPECT_EQ(sheet.grid.value({1, kColLampType}), QStringLiteral("Owner's Special"));
    // A choice by the user marks the data changed, unlike the display of a line item.
    EXPECT_TRUE(DataChanged);

    // 32.5 W is made 32 (a half goes to the even neighbour).
    Choose(sheet.List("cmbLampType"), QStringLiteral("Fluorescent T8"));
    Choose(sheet.List("cmbLength"), QStringLiteral("4 ft"));
    EXPECT_EQ(sheet.Shown("cmbBallastType"), QStringLiteral("Electronic"));
    Choose(sheet.List("cmbLampsPerFix"), QStringLiteral("1"));
    EXPECT_EQ(sheet.Shown("cmbWattsPerLamp"), QStringLiteral("32"));
    EXPECT_EQ(item.WattsPerFix[1], 32.0);
}

TEST_F(CascadeTest, AChoiceOfSeveralStartsTheListsBelowOver)
{
    TestSheet sheet(kExistingSide, false);
    sheet.Select(1);
    Choose(sheet.List("cmbLampType"), QStringLiteral("Fluorescent T8"));
    EXPECT_EQ(Entries(sheet.List("cmbLength")), (QStringList{"4 ft", "8 ft"}));
    // With two lengths on offer nothing is chosen for the user, and the lists further down stay
    // empty until a length is picked.
    EXPECT_EQ(sheet.Shown("cmbLength"), QStringLiteral("<none>"));
    EXPECT_EQ(sheet.List("cmbBallastType")->count(), 0);
    EXPECT_EQ(sheet.List("cmbWattsPerLamp")->count(), 0);
    const LightingLineItem& item = sheet.LineItems[1];
    EXPECT_EQ(item.LampTypeID[1], 2);
    // The IDs below the choice and the watts go to 0, so a half-chosen fixture carries no leftover
    // load.
    EXPECT_EQ(item.LampLengthID[1], 0);
    EXPECT_EQ(item.WattsPerLampID[1], 0);
    EXPECT_EQ(item.WattsPerFix[1], 0.0);
    EXPECT_EQ(sheet.grid.value({1, kColWattsPerFix}), QStringLiteral("0"));

    // A complete fixture, then another ballast: the choices below start over.
    Choose(sheet.List("cmbLampType"), QStringLiteral("Fluorescent T12"));
    Choose(sheet.List("cmbLength"), QStringLiteral("4 ft"));
    Choose(sheet.List("cmbBallastType"), QStringLiteral("Magnetic"));
    Choose(sheet.List("cmbLampsPerFix"), QStringLiteral("2"));
    Choose(sheet.List("cmbWattsPerLamp"), QStringLiteral("40"));
    // The watts are the catalogue's figure for the whole fixture, not lamps times watts per lamp,
    // which would be 2 x 40 = 80.
    EXPECT_EQ(item.WattsPerFix[1], 94.0);
    Choose(sheet.List("cmbBallastType"), QStringLiteral("Electronic"));
    EXPECT_EQ(sheet.Shown("cmbLampsPerFix"), QStringLiteral("2")); // the single entry
    // The electronic ballast has more than one wattage for two lamps, so none is selected. The
    // earlier 94 W must go as well, or the item would keep the load of a fixture no longer chosen.
    EXPECT_EQ(sheet.Shown("cmbWattsPerLamp"), QStringLiteral("<none>"));
    EXPECT_EQ(item.WattsPerLampID[1], 0);
    EXPECT_EQ(item.WattsPerFix[1], 0.0);
}

TEST_F(CascadeTest, AStoredFixtureIsShownWithoutChangingItsIDs)
{
    TestSheet sheet(kExistingSide, false);
    LightingLineItem& item = sheet.LineItems[2];
    item.MeasureType = 0;
    item.LampTypeID[1] = 1;
    item.LampLengthID[1] = 20;
    item.BallastTypeID[1] = 30;
    item.LampsPerFixID[1] = 44;
    item.WattsPerLampID[1] = 51;
    // A deliberately wrong figure: showing the item replaces it with the catalogue's 148, so a
    // stale stored value does not survive. Lamps times watts, 4 x 34 = 136, would not give that
    // number.
    item.WattsPerFix[1] = 12; // recomputed from the catalogue
    sheet.Select(2);
    EXPECT_EQ(sheet.Shown("cmbLampType"), QStringLiteral("Fluorescent T12"));
    EXPECT_EQ(sheet.Shown("cmbLength"), QStringLiteral("4 ft"));
    EXPECT_EQ(sheet.Shown("cmbBallastType"), QStringLiteral("Magnetic"));
    EXPECT_EQ(sheet.Shown("cmbLampsPerFix"), QStringLiteral("4"));
    EXPECT_EQ(sheet.Shown("cmbWattsPerLamp"), QStringLiteral("34"));
    EXPECT_EQ(item.WattsPerFix[1], 148.0);
    EXPECT_EQ(item.LampsPerFixID[1], 44);
    // The watts were corrected in memory, but merely showing a line item must not ask the user to
    // save.
    EXPECT_FALSE(DataChanged);

    // An ID no longer in the catalogue: no selection, the ID kept.
    item.WattsPerLampID[1] = 99;
    sheet.Select(2);
    EXPECT_EQ(sheet.Shown("cmbWattsPerLamp"), QStringLiteral("<none>"));
    EXPECT_EQ(item.WattsPerLampID[1], 99);
    // No catalogue row matches the unknown ID, so the watts fall to 0 although the ID stays for
    // the record.
    EXPECT_EQ(item.WattsPerFix[1], 0.0);

    // No fixture chosen: Standard and no selection anywhere.
    sheet.Select(3);
    EXPECT_EQ(sheet.Shown("cmbFixType"), QStringLiteral("Standard"));
    EXPECT_EQ(sheet.Shown("cmbLampType"), QStringLiteral("<none>"));
    EXPECT_EQ(sheet.Shown("cmbWattsPerLamp"), QStringLiteral("<none>"));
}

TEST_F(CascadeTest, EachLineItemSwitchedBackToStandardGetsItsOwnLampType)
{
    TestSheet sheet(kExistingSide, false);
    for (qint16 n : {qint16(1), qint16(2)}) {
        sheet.Select(n);
        Choose(sheet.List("cmbLampType"), n == 1 ? QStringLiteral("Incandescent") : QStringLiteral("Owner's Special"));
        // Both lamp types lead to single entries, so this wattage is already selected and the call
        // only confirms that it is in the list.
        Choose(sheet.List("cmbWattsPerLamp"), QString::fromLatin1(n == 1 ? "100" : "33.5"));
    }
    sheet.Select(1);
    Choose(sheet.List("cmbFixType"), QStringLiteral("Custom"));
    // The custom ID overwrites the lamp type in the line item, so the way back needs the former
    // type remembered separately for each line item.
    EXPECT_EQ(sheet.LineItems[1].LampTypeID[1], kCustomLampTypeID);
    // The sheet is never shown in this test, so isVisible would be false for every control.
    // isVisibleTo tells whether the control would appear with its sheet.
    EXPECT_TRUE(sheet.Box("txtLampType")->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.List("cmbLampType")->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.Box("lblWattsPerFix")->isReadOnly());
    EXPECT_EQ(sheet.LineItems[1].WattsPerFix[1], 100.0); // kept until typed over
    // Line item 2 goes to Custom before line item 1 returns. A single remembered lamp type would
    // by then hold 4, and line item 1 would come back with that instead of 3.
    sheet.Select(2);
    Choose(sheet.List("cmbFixType"), QStringLiteral("Custom"));
    sheet.Select(1);
    Choose(sheet.List("cmbFixType"), QStringLiteral("Standard"));
    // Line item 1 gets back its own lamp type, not line item 2's.
    EXPECT_EQ(sheet.LineItems[1].LampTypeID[1], 3);
    EXPECT_EQ(sheet.Shown("cmbLampType"), QStringLiteral("Incandescent"));
    EXPECT_EQ(sheet.Shown("cmbWattsPerLamp"), QStringLiteral("100"));
    EXPECT_EQ(sheet.LineItems[1].WattsPerFix[1], 100.0);
    EXPECT_TRUE(sheet.Box("lblWattsPerFix")->isReadOnly());
    EXPECT_TRUE(sheet.updatedRows.contains(1));
    sheet.Select(2);
    Choose(sheet.List("cmbFixType"), QStringLiteral("Standard"));
    EXPECT_EQ(sheet.LineItems[2].LampTypeID[1], 4);

    // A line item stored as custom, switched to Standard on a fresh page: no lamp type.
    TestSheet fresh(kExistingSide, false);
    fresh.LineItems[5].LampTypeID[1] = kCustomLampTypeID;
    fresh.CustomFixtures[5].LampType = QStringLiteral("Cove strip");
    fresh.Select(5);
    EXPECT_EQ(fresh.Shown("cmbFixType"), QStringLiteral("Custom"));
    EXPECT_EQ(fresh.Box("txtLampType")->text(), QStringLiteral("Cove strip"));
    Choose(fresh.List("cmbFixType"), QStringLiteral("Standard"));
    EXPECT_EQ(fresh.LineItems[5].LampTypeID[1], 0);
    EXPECT_EQ(fresh.Shown("cmbLampType"), QStringLiteral("<none>"));
}

TEST_F(CascadeTest, EntryBoxesStoreWholeValuesInRangeAndFilterKeys)
{
    TestSheet sheet(kExistingSide, false);
    // Set before Select, since the watts box is read-only for a Standard fixture and could not be
    // typed into.
    sheet.LineItems[1].LampTypeID[1] = kCustomLampTypeID;
    sheet.Select(1);
    QLineEdit* watts = sheet.Box("lblWattsPerFix");
    struct Case {
        const char* typed;
        double stored;
    };
    // Halves go to the even neighbour: 32.5 is stored as 32 and 33.5 as 34. The box keeps the text
    // as typed, and only the line item and the grid get the whole number.
    for (const Case& c : {Case{"32.5", 32}, Case{"33.5", 34}, Case{"250", 250}}) {
        TypeText(watts, QLatin1String(c.typed));
        EXPECT_EQ(watts->text(), QLatin1String(c.typed));
        EXPECT_EQ(sheet.LineItems[1].WattsPerFix[1], c.stored) << c.typed;
        EXPECT_EQ(sheet.grid.value({1, kColWattsPerFix}), SafeCStr(c.stored));
    }
    // A decimal point after 8760 changes nothing and marks nothing changed.
    QLineEdit* hours = sheet.Box("txtOpHours");
    TypeText(hours, QStringLiteral("8760"));
    // Typing 8760 marked the data changed, so the flag is cleared to watch the point alone.
    // "8760." is still the same number.
    DataChanged = false;
    EXPECT_TRUE(Type(hours, QLatin1Char('.')));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(sheet.LineItems[1].OpHours[1], 8760.0);

    // Keys: letters refused everywhere, a decimal point in whole-number boxes.
    QLineEdit* count = sheet.Box("txtNumFix");
    TypeText(count, QStringLiteral("12"));
    EXPECT_FALSE(Type(count, QLatin1Char('x')));
    EXPECT_FALSE(Type(count, QLatin1Char('.')));
    EXPECT_FALSE(Type(sheet.Box("txtLampsPerFix"), QLatin1Char('.')));
    EXPECT_FALSE(Type(watts, QLatin1Char('w')));
    // The lamp type box takes text, so the letter refused in the number boxes is accepted here.
    EXPECT_TRUE(Type(sheet.Box("txtLampType"), QLatin1Char('w')));
    EXPECT_EQ(sheet.LineItems[1].NumFixtures[1], 12);
    // Backspace arrives with a control character as its text. A filter that lets through only
    // digits must still pass it.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    // Puts the cursor at the end without selecting, so the backspace removes the 2 of "12" and
    // leaves 1.
    count->end(false);
    QApplication::sendEvent(count, &backspace);
    EXPECT_EQ(sheet.LineItems[1].NumFixtures[1], 1);
    EXPECT_TRUE(Type(count, QLatin1Char('2')));

    // A count beyond 32,767 is refused with a message, never stored as 0.
    TypeText(count, QStringLiteral("3276"));
    // Queued first, because the box opens while the key is being delivered.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // The 8 would make 32768, one more than a 16-bit count can hold, so the stored 3276 stays.
    EXPECT_FALSE(Type(count, QLatin1Char('8')));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Please enter a number no greater than 32,767."));
    EXPECT_EQ(sheet.LineItems[1].NumFixtures[1], 3276);
    EXPECT_TRUE(Type(count, QLatin1Char('7')));
    // The limit itself is allowed; only numbers above it are refused.
    EXPECT_EQ(sheet.LineItems[1].NumFixtures[1], 32767);
    // Pasted or set beyond the range: the message, and the stored value back in the box.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // setText bypasses the key filter, so the range has to be checked when the text changes as
    // well.
    count->setText(QStringLiteral("40000"));
    EXPECT_EQ(count->text(), QStringLiteral("32767"));
    EXPECT_EQ(sheet.LineItems[1].NumFixtures[1], 32767);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    watts->setText(QStringLiteral("40000"));
    // The 250 is left from the last typed case above, as the refused 40000 did not replace it.
    EXPECT_EQ(sheet.LineItems[1].WattsPerFix[1], 250.0);

    // Custom texts are kept as typed, within their lengths.
    sheet.Box("txtLampType")->setText(QStringLiteral("  Cove strip "));
    EXPECT_EQ(sheet.CustomFixtures[1].LampType, QStringLiteral("  Cove strip "));
    EXPECT_EQ(sheet.Box("txtLampType")->maxLength(), 98);
    EXPECT_EQ(sheet.Box("txtLength")->maxLength(), 18);
    EXPECT_EQ(sheet.Box("txtBallastType")->maxLength(), 98);
    sheet.Box("txtWattsPerLamp")->setText(QStringLiteral("13.5"));
    // The watts per lamp of a custom fixture keep their fraction, whereas the watts per fixture
    // would be rounded to 14.
    EXPECT_EQ(sheet.CustomFixtures[1].WattsPerLamp, 13.5);

    // No line item shown: the internal-error message, nothing changed.
    sheet.iCurLineItem = 0;
    DialogScript::Instance().AnswerMsgBox(vbOK);
    count->setText(QStringLiteral("5"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), kLightingInternalError);
}

// The number boxes with real mouse and key events: a click selects the
// number shown, so typing replaces it; shortcuts and Tab go through.
TEST_F(CascadeTest, NumberBoxesSelectTheirTextOnFocusAndLetShortcutsThrough)
{
    TestSheet sheet(kExistingSide, false);
    sheet.Select(1);
    QLineEdit* count = sheet.Box("txtNumFix");
    // The sheet has no layout, so the boxes are given separate places. Otherwise they would lie on
    // top of each other and the click could land on the wrong one.
    count->setGeometry(10, 10, 120, 24);
    sheet.Box("txtOpHours")->setGeometry(10, 40, 120, 24);
    sheet.show();
    // Focus is only given in an active window, and the selection under test depends on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    ASSERT_EQ(count->text(), QStringLiteral("0"));

    QTest::mouseClick(count, Qt::LeftButton, Qt::NoModifier, QPoint(2, count->height() / 2));
    // Lets anything the click queued run before the selection is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(count->selectedText(), QStringLiteral("0"));
    // The keys replace the selected 0. Without the selection, the 0 would remain next to the
    // digits typed.
    QTest::keyClicks(count, QStringLiteral("200"));
    EXPECT_EQ(count->text(), QStringLiteral("200"));
    EXPECT_EQ(sheet.LineItems[1].NumFixtures[1], 200);

    // Ctrl+A as the window system sends it (the control character it types).
    count->home(false);
    // The event's text is the control character \x01, not a digit, so a filter judging by the text
    // alone would swallow the shortcut.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QApplication::sendEvent(count, &selectAll);
    EXPECT_EQ(count->selectedText(), QStringLiteral("200"));
    // Replaces the 200 only if Ctrl+A really selected it.
    QTest::keyClicks(count, QStringLiteral("35"));
    EXPECT_EQ(sheet.LineItems[1].NumFixtures[1], 35);

    // Tab must move the focus on rather than be refused as a non-digit, and it leaves the number
    // alone.
    QTest::keyClick(count, Qt::Key_Tab);
    EXPECT_FALSE(count->hasFocus());
    EXPECT_EQ(count->text(), QStringLiteral("35"));
}

// ---------------------------------------------------------------- rules on proposed equipment

class RulesTest : public CascadeTest {
protected:
    // Line items 1 and 2: T12 replaced by T8 (a listed pair); 3 with a T12 existing.
    static void TwoListedPairs(TestSheet& sheet)
    {
        // Lamp type 1 is T12 and 2 is T8. Line item 3 is left without a proposed type, so the next
        // choice on it decides whether the sheet mixes listed and other pairs.
        for (qint16 n = 1; n <= 3; ++n) {
            sheet.LineItems[n].MeasureType = 0;
            sheet.LineItems[n].LampTypeID[kExistingSide] = 1;
            if (n < 3)
                sheet.LineItems[n].LampTypeID[kProposedSide] = 2;
        }
    }
};

TEST_F(RulesTest, AMixOfT12ToT8AndOtherReplacementsIsRefusedAndRolledBack)
{
    TestSheet sheet(kProposedSide);
    TwoListedPairs(sheet);
    sheet.Select(3);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // This makes the pair 1 to 4, which is not listed, beside two items with the listed pair 1 to
    // 2.
    Choose(sheet.List("cmbLampType"), QStringLiteral("Owner's Special"));
    ASSERT_EQ(Messages(), 1);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), kCombinationMessage);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes()[0].icon(), MsgBoxIconText(vbExclamation));
    // Back to no lamp type, the lists below started over.
    EXPECT_EQ(sheet.LineItems[3].LampTypeID[kProposedSide], 0);
    EXPECT_EQ(sheet.Shown("cmbLampType"), QStringLiteral("<none>"));
    EXPECT_EQ(sheet.List("cmbLength")->count(), 0);

    // The listed pair is accepted; another class then goes back to T8.
    Choose(sheet.List("cmbLampType"), QStringLiteral("Fluorescent T8"));
    EXPECT_EQ(sheet.LineItems[3].LampTypeID[kProposedSide], 2);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(sheet.List("cmbLampType"), QStringLiteral("Owner's Special"));
    EXPECT_EQ(Messages(), 2);
    // The rollback returns to the last accepted choice, T8, not to an empty selection as in the
    // first refusal.
    EXPECT_EQ(sheet.LineItems[3].LampTypeID[kProposedSide], 2);
    EXPECT_EQ(sheet.Shown("cmbLampType"), QStringLiteral("Fluorescent T8"));
    EXPECT_EQ(Entries(sheet.List("cmbLength")), (QStringList{"4 ft", "8 ft"}));

    // The existing side is tested too.
    TestSheet existing(kExistingSide);
    TwoListedPairs(existing);
    // All three items now hold the listed pair, so changing the existing type of the third is what
    // makes the mix.
    existing.LineItems[3].LampTypeID[kProposedSide] = 2;
    existing.Select(3);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(existing.List("cmbLampType"), QStringLiteral("Incandescent"));
    EXPECT_EQ(existing.LineItems[3].LampTypeID[kExistingSide], 1);
    EXPECT_EQ(existing.Shown("cmbLampType"), QStringLiteral("Fluorescent T12"));
}

TEST_F(RulesTest, TheFirstLineItemWithBothLampTypesIsAlwaysAccepted)
{
    TestSheet sheet(kProposedSide);
    sheet.LineItems[1].LampTypeID[kExistingSide] = 1;
    sheet.LineItems[2].LampTypeID[kProposedSide] = 2; // one side only: ignored
    sheet.Select(1);
    // The pair 1 to 4 is not listed, but no other line item has both lamp types, so there is
    // nothing for it to conflict with.
    Choose(sheet.List("cmbLampType"), QStringLiteral("Owner's Special"));
    EXPECT_EQ(Messages(), 0);
    EXPECT_EQ(sheet.LineItems[1].LampTypeID[kProposedSide], 4);
}

TEST_F(RulesTest, IneligibleProposedEquipmentClearsTheLatestRealChoice)
{
    TestSheet sheet(kProposedSide);
    sheet.Select(1);
    // Several ballasts, then one whose fixtures are all of the older generation.
    Choose(sheet.List("cmbLampType"), QStringLiteral("Fluorescent T12"));
    Choose(sheet.List("cmbLength"), QStringLiteral("4 ft"));
    EXPECT_EQ(Messages(), 0);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(sheet.List("cmbBallastType"), QStringLiteral("Magnetic"));
    ASSERT_EQ(Messages(), 1);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), kNotEligibleMessage);
    EXPECT_EQ(sheet.Shown("cmbBallastType"), QStringLiteral("<none>"));
    // Only the ballast picked last is undone; the 4 ft chosen before it stays.
    EXPECT_EQ(sheet.Shown("cmbLength"), QStringLiteral("4 ft"));
    EXPECT_EQ(sheet.LineItems[1].BallastTypeID[kProposedSide], 0);
    EXPECT_EQ(sheet.LineItems[1].LampLengthID[kProposedSide], 20);

    // Watts per lamp of several, one eligible: only that choice goes.
    Choose(sheet.List("cmbBallastType"), QStringLiteral("Electronic"));
    EXPECT_EQ(sheet.Shown("cmbLampsPerFix"), QStringLiteral("2"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // Two wattages remain, 34 and 40, and only the fixture with 34 is eligible. The ballast itself
    // passed because one eligible fixture was still within reach.
    Choose(sheet.List("cmbWattsPerLamp"), QStringLiteral("40"));
    EXPECT_EQ(Messages(), 2);
    EXPECT_EQ(sheet.Shown("cmbWattsPerLamp"), QStringLiteral("<none>"));
    EXPECT_EQ(sheet.Shown("cmbLampsPerFix"), QStringLiteral("2"));
    EXPECT_EQ(sheet.LineItems[1].WattsPerFix[kProposedSide], 0.0);
    Choose(sheet.List("cmbWattsPerLamp"), QStringLiteral("34"));
    EXPECT_EQ(Messages(), 2);
    // Again the catalogue's figure for the fixture; lamps times watts would be 2 x 34 = 68.
    EXPECT_EQ(sheet.LineItems[1].WattsPerFix[kProposedSide], 72.0);

    // A lamp type whose single-entry lists below make one older fixture:
    // the lamp type goes, not the single entries.
    sheet.Select(2);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // Length, ballast, lamps and watts follow by themselves. Clearing one of them would only lead
    // to the same single entry again, so the refusal goes back to the choice the user made.
    Choose(sheet.List("cmbLampType"), QStringLiteral("Incandescent"));
    EXPECT_EQ(Messages(), 3);
    EXPECT_EQ(sheet.Shown("cmbLampType"), QStringLiteral("<none>"));
    EXPECT_EQ(sheet.LineItems[2].LampTypeID[kProposedSide], 0);

    // The existing side is never tested.
    TestSheet existing(kExistingSide);
    existing.Select(1);
    Choose(existing.List("cmbLampType"), QStringLiteral("Incandescent"));
    // The count is still 3: the same lamp type is accepted on the existing side even with the
    // rules switched on.
    EXPECT_EQ(Messages(), 3);
}

TEST_F(RulesTest, NeitherRuleRunsIn2001AndOnlyEligibilityIn2002)
{
    UseYear(2001);
    // The test catalogue is put in place again after each change of year, in this order.
    UseTestCatalogue();
    {
        // The inner block destroys this sheet before the year changes, so it never works with the
        // next year's settings.
        TestSheet sheet(kProposedSide);
        TwoListedPairs(sheet);
        sheet.Select(3);
        // Incandescent would break both rules: it mixes with the listed pairs on items 1 and 2,
        // and its fixture is not eligible. Silence here shows that neither rule ran.
        Choose(sheet.List("cmbLampType"), QStringLiteral("Incandescent"));
        EXPECT_EQ(Messages(), 0);
        EXPECT_EQ(sheet.LineItems[3].LampTypeID[kProposedSide], 3);
    }
    UseYear(2002);
    UseTestCatalogue();
    TestSheet sheet(kProposedSide);
    TwoListedPairs(sheet);
    sheet.Select(3);
    Choose(sheet.List("cmbLampType"), QStringLiteral("Owner's Special")); // no combination rule
    EXPECT_EQ(Messages(), 0);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // The same lamp type that passed in 2001 is refused now, with the eligibility message and not
    // the combination one.
    Choose(sheet.List("cmbLampType"), QStringLiteral("Incandescent"));
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), kNotEligibleMessage);
}

TEST_F(RulesTest, PairsAreFoundByIDAndByText)
{
    // The order matters: T12 to T8 is listed, and the reverse is not.
    EXPECT_TRUE(LampTypeID2ComprehensiveLighting(1, 2));
    EXPECT_FALSE(LampTypeID2ComprehensiveLighting(2, 1));
    EXPECT_FALSE(LampTypeID2ComprehensiveLighting(1, kCustomLampTypeID));
    EXPECT_TRUE(LampTypeStr2ComprehensiveLighting(QStringLiteral("Fluorescent T12"), QStringLiteral("Fluorescent T8")));
    // The quotes must be matched as plain characters. Joined into the SQL they would end the text
    // early and make the condition true for any row.
    EXPECT_FALSE(LampTypeStr2ComprehensiveLighting(QStringLiteral("x' OR '1'='1"), QStringLiteral("Fluorescent T8")));
    // A 0 stands for a choice not yet made and does not narrow the search, so an empty selection
    // passes.
    EXPECT_TRUE(IsEligibleGeneration(0, 0, 0, 0, 0));
    EXPECT_FALSE(IsEligibleGeneration(3, 0, 0, 0, 0));
    EXPECT_FALSE(IsEligibleGeneration(5, 0, 0, 0, 0)); // no fixture: a null maximum
    // A partial choice passes as long as one matching fixture is eligible. T12, 4 ft and
    // electronic still include the one with 34 W lamps.
    EXPECT_TRUE(IsEligibleGeneration(1, 20, 31, 0, 0));
}

} // namespace
