// The measure page's fixed lists by programme year: calculation methods by
// measure type, the kept method position, measure types and lives.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/MeasureLists.h"

#include "MeasureFixture.h"

#include <QComboBox>

namespace {

// Returns the item texts in list order, so comparing the result with an expected list checks
// contents, count and order at once.
QStringList Entries(const QComboBox& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i);
    return entries;
}

// The three method names, declared in the order in which the lists show them. Shorter lists drop
// names without reordering the rest, so the same index can mean different methods.
const char* const R = "Reference Tables";
const char* const E = "Estimation Software";
const char* const G = "Engineering Calculations";

class MeasureListsTest : public MeasureTest {};

TEST_F(MeasureListsTest, MethodListsByYearAndType)
{
    // Reference Tables appears only in the 2001 rows for types 1, 3 and 8. Types 11 and 12 have
    // Engineering Calculations alone in 2001 and gain Estimation Software in the later years.
    // Types -1 and 13 check values outside the named types, which get the same single entry as
    // type 0.
    const struct {
        qint16 year;
        qint16 type;
        QList<const char*> methods;
    } cases[] = {
        {2001, 0, {G}},    {2002, 0, {G}},       {2003, 0, {G}},       {2001, 1, {R, E, G}}, {2002, 1, {E, G}},
        {2003, 2, {E, G}}, {2001, 3, {R, E, G}}, {2001, 8, {R, E, G}}, {2003, 8, {E, G}},    {2001, 4, {E, G}},
        {2003, 7, {E, G}}, {2002, 10, {E, G}},   {2001, 9, {E}},       {2003, 9, {E}},       {2001, 11, {G}},
        {2001, 12, {G}},   {2002, 11, {E, G}},   {2003, 12, {E, G}},   {2001, -1, {G}},      {2003, 13, {G}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("year %1 type %2").arg(c.year).arg(c.type).toStdString());
        // The year reaches the fill function through this global, not as an argument, so it must
        // be set first.
        ProgramYear = c.year;
        QComboBox list;
        FillCalcMethodList(&list, c.type, true, -1);
        QStringList expected;
        for (const char* m : c.methods)
            expected << QString::fromLatin1(m);
        EXPECT_EQ(Entries(list), expected);
        EXPECT_EQ(list.currentIndex(), -1);
    }
    // Without the flag no Engineering Calculations.
    ProgramYear = 2001;
    // A fresh list, with no position to keep.
    QComboBox list;
    FillCalcMethodList(&list, 1, false, -1);
    EXPECT_EQ(Entries(list), (QStringList{QString::fromLatin1(R), QString::fromLatin1(E)}));
}

TEST_F(MeasureListsTest, KeptPositionIncludesTheLastEntry)
{
    ProgramYear = 2001;
    // The kept value is an index into the new list, not a method. Type 4 in 2001 has two entries,
    // so 1 is its last valid position and 5 selects nothing.
    const struct {
        qint16 type;
        qint16 keep;
        int selected;
        const char* text;
    } cases[] = {
        {1, 0, 0, R}, // a type 4 measure on "Estimation Software" (index 0) becomes type 1
        {4, 1, 1, G}, // Engineering Calculations, the last entry, stays chosen
        {1, 2, 2, G},    {0, 0, 0, G},   {9, 1, -1, ""}, // the economizer's list has no second entry
        {4, -1, -1, ""}, {4, 5, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 keep %2").arg(c.type).arg(c.keep).toStdString());
        QComboBox list;
        FillCalcMethodList(&list, c.type, true, c.keep);
        // With index -1 the current text is empty, hence the "" rows.
        EXPECT_EQ(list.currentIndex(), c.selected);
        EXPECT_EQ(list.currentText(), QString::fromLatin1(c.text));
    }
}

TEST_F(MeasureListsTest, TypeAndLifeListsByYear)
{
    const struct {
        qint16 year;
        int types;
        // The measure type expected at index 4. List positions are not type numbers: type 0 comes
        // last, and in 2003 type 12 takes the fifth place.
        qint16 fifth;
        // Lives run in whole years up to 20: 0 to 20 gives 21 entries, 5 to 20 gives 16.
        int lives;
        const char* firstLife;
    } cases[] = {
        {2001, 12, 3, 21, "0"}, {2002, 12, 3, 16, "5"}, {2003, 13, 12, 16, "5"}, // cool roof from 2003
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        SetYearValues(c.year);
        const QStringList types = MeasureTypeListNames();
        // Asserted rather than expected, because first() and at(4) below need a list long enough.
        ASSERT_EQ(types.size(), c.types);
        EXPECT_EQ(types.first(), GetMeasureTypeName(1));
        EXPECT_EQ(types.at(4), GetMeasureTypeName(c.fifth));
        EXPECT_EQ(types.last(), GetMeasureTypeName(0));
        const QStringList lives = LifeListEntries();
        ASSERT_EQ(lives.size(), c.lives);
        EXPECT_EQ(lives.first(), QString::fromLatin1(c.firstLife));
        EXPECT_EQ(lives.last(), QStringLiteral("20"));
    }
}

} // namespace
