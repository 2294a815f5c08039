// The layout check over the whole program: every registered page, built
// offscreen at its designed size in each programme year, and every prompt
// with the texts the program gives it, shows its texts whole, keeps its
// controls inside the page, clear of the footer and of each other, and lets
// its grids scroll to their last column. A picture of each page and prompt
// is saved in the build folder (tests/shell/pages/<year>/), for a reviewer to
// look at them all at once.
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/ManualFuncs.h"
#include "shell/PageLook.h"
#include "shell/PromptForms.h"
#include "shell/Utils.h"

#include "LayoutFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

// A QFont goes on giving the name it was asked for even when no such face is installed, so the
// test asks QFontInfo, which tells the family Qt really found. Each face the forms name must end
// up in the page font; otherwise the layout checks would measure texts with other letter widths.
TEST_F(LayoutTest, FormFacesShowInThePageFont)
{
    ASSERT_TRUE(PageFontInstalled()) << MissingFontMessage().toStdString();
    for (const QString& face : FormFontFaces()) {
        QFont font(face);
        font.setPointSize(8);
        EXPECT_EQ(QFontInfo(font).family(), QLatin1String(kPageFontFamily)) << face.toStdString();
    }
    // A control whose form names no face has the forms' standard one.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QLatin1String(kPageFontFamily));
    EXPECT_EQ(QApplication::font().pointSize(), 8);
}

// An open list shows its longest entry whole, whether the box takes typing
// (its list would otherwise be as narrow as the box and cut entries in the
// middle) or not.
TEST_F(LayoutTest, DropDownListsOpenAsWideAsTheirLongestEntry)
{
    // The last two entries differ only in the middle (4 lamps, 40 W against 3 lamps, 34 W), so a
    // list that cut them there would show the same words for both.
    const QStringList entries{QStringLiteral("Private Office"),
                              QStringLiteral("Fluorescent T12, 4 ft, 4 lamps, 40 W, Standard Magnetic ballast"),
                              QStringLiteral("Fluorescent T12, 4 ft, 3 lamps, 34 W, Standard Magnetic ballast")};
    for (const bool editable : {true, false}) {
        QWidget form;
        form.resize(300, 120);
        auto* combo = new QComboBox(&form);
        combo->setObjectName(editable ? QStringLiteral("cmbEditable") : QStringLiteral("cmbList"));
        combo->setGeometry(10, 10, 89, 21);
        combo->setEditable(editable);
        combo->addItems(entries);
        // No entry chosen: the box is narrower than its entries on purpose.
        combo->setCurrentIndex(-1);
        form.show();
        ProcessEvents();
        const QList<LayoutFault> faults = CheckLayout(&form);
        EXPECT_TRUE(faults.isEmpty()) << DescribeLayoutFaults(QStringLiteral("form"), faults).toStdString();
    }
}

// The check finds each kind of fault it claims to find: a form with one
// defect of each kind is reported with that fault, and the same form put
// right is not reported at all. Each kind has a case of its own, named by
// words that only its report holds, so that a check left out fails here.
TEST_F(LayoutTest, TheCheckReportsEachKindOfFault)
{
    const QString longText = QStringLiteral("Consolidated Agricultural Processing Cooperative of the Valley");
    struct Case {
        const char* fault; // what the report says
        // The flag changes one setting of the same form, such as a width or a text. As the rest
        // stays equal, a report that comes and goes with the flag is caused by that setting.
        std::function<void(QWidget& form, bool broken)> build;
    };
    // Gives a 200 by 100 px grid with the texts 0, 1, 10, 11, 20 and 21, short enough to raise no
    // fault by themselves. The form owns the grid; the pointer is returned so that a case can
    // change it further. Only the first column's width is set here.
    const auto table = [](QWidget& form, int columnWidth, int rowHeight) {
        auto* grid = new QTableWidget(3, 2, &form);
        grid->setObjectName(QStringLiteral("grid"));
        grid->setGeometry(10, 10, 200, 100);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1").arg(r * 10 + c)));
        grid->setColumnWidth(0, columnWidth);
        // The default height also goes to rows added later, as in the case with 12 rows. At 18 px
        // a row of one text line passes; at 40 px the same row is reported as too high for its
        // text.
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        return grid;
    };
    const Case cases[] = {
        {"text does not fit",
         [&](QWidget& form, bool broken) {
             auto* label = new QLabel(longText, &form);
             label->setObjectName(QStringLiteral("lblName"));
             label->setGeometry(10, 10, broken ? 120 : 380, 18);
         }},
        {"caption does not fit",
         [&](QWidget& form, bool broken) {
             auto* button = new QPushButton(QStringLiteral("Edit Motor Details"), &form);
             button->setObjectName(QStringLiteral("cmdMotor"));
             button->setGeometry(10, 10, broken ? 50 : 150, 24);
         }},
        {"is cut off by",
         [&](QWidget& form, bool broken) {
             auto* frame = new QFrame(&form);
             frame->setObjectName(QStringLiteral("fraBox"));
             frame->setFrameShape(QFrame::Box);
             frame->setGeometry(10, 10, 200, 60);
             auto* box = new QLineEdit(frame);
             box->setObjectName(QStringLiteral("txtInside"));
             // The frame is 200 px wide and a parent cuts its children at its own edge. Placed at
             // 150 the box would end at 250; placed at 10 it ends at 110.
             box->setGeometry(broken ? 150 : 10, 10, 100, 20);
         }},
        {"overlaps",
         [&](QWidget& form, bool broken) {
             auto* first = new QLineEdit(&form);
             first->setObjectName(QStringLiteral("txtFirst"));
             first->setGeometry(10, 10, 100, 20);
             auto* second = new QLineEdit(&form);
             second->setObjectName(QStringLiteral("txtSecond"));
             // The first box covers 10 to 110. A second one at 60 shares 50 px with it, one at 120
             // leaves a gap of 10.
             second->setGeometry(broken ? 60 : 120, 10, 100, 20);
         }},
        {"lies outside the page",
         [&](QWidget& form, bool broken) {
             auto* box = new QLineEdit(&form);
             box->setObjectName(QStringLiteral("txtEdge"));
             box->setGeometry(broken ? 350 : 250, 10, 100, 20);
         }},
        {"lies under the footer",
         [&](QWidget& form, bool broken) {
             auto* footer = new QFrame(&form);
             footer->setObjectName(QStringLiteral("fraFooter1"));
             footer->setFrameShape(QFrame::Box);
             footer->setGeometry(0, 150, 400, 50);
             auto* box = new QLineEdit(&form);
             box->setObjectName(QStringLiteral("txtLow"));
             // The footer covers 150 to 200 from the top: a box at 160 lies wholly within it, a
             // box at 100 ends at 120, above it.
             box->setGeometry(10, broken ? 160 : 100, 100, 20);
         }},
        {"title does not fit",
         [&](QWidget& form, bool broken) {
             auto* group = new QGroupBox(QStringLiteral("Existing Equipment Specification"), &form);
             group->setObjectName(QStringLiteral("fraEquipment"));
             group->setGeometry(10, 10, broken ? 80 : 380, 100);
         }},
        {"px wide in a view of",
         [&](QWidget& form, bool broken) {
             QTableWidget* grid = table(form, 60, 18);
             // A second column of 400 px cannot fit a grid 200 px wide, and the scroll bar is off
             // in both forms, so the widths alone decide. Put right, the columns take 60 + 60 =
             // 120 px.
             grid->setColumnWidth(1, broken ? 400 : 60);
             grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         }},
        {"px high in a view of",
         [&](QWidget& form, bool broken) {
             QTableWidget* grid = table(form, 60, 18);
             // 12 rows of 18 px make 216 px in a grid 100 px high, so both forms have more rows
             // than they can show; what decides is whether a scroll bar may appear.
             grid->setRowCount(12);
             grid->setVerticalScrollBarPolicy(broken ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
         }},
        {"does not show its text whole",
         [&](QWidget& form, bool broken) {
             QTableWidget* grid = table(form, 60, 18);
             grid->setWordWrap(false);
             grid->item(1, 1)->setText(broken ? longText : QStringLiteral("Warehouse"));
             grid->setColumnWidth(1, 80);
         }},
        {"px high where the text of row", [&](QWidget& form, bool broken) { table(form, 60, broken ? 40 : 18); }},
        {"shows its text from character",
         [&](QWidget& form, bool broken) {
             auto* box = new QLineEdit(longText, &form);
             box->setObjectName(QStringLiteral("txtName"));
             box->setGeometry(10, 10, 120, 20);
             // A line edit scrolls to keep its cursor in view: at position 62, the end of the
             // name, the beginning slides out of the box; at 0 it shows. The name is too long for
             // 120 px both times, yet the second form must pass: a long text in a box is accepted
             // if it shows from its first character.
             box->setCursorPosition(broken ? static_cast<int>(longText.size()) : 0);
         }},
        {"text does not fit",
         [&](QWidget& form, bool broken) {
             // Here the cursor stands at 0 in both forms and the longer figure must still be
             // reported: a number cut short reads as another number, so it has to fit whole,
             // unlike the name in the case before.
             auto* box = new QLineEdit(broken ? QStringLiteral("1,234,567,890.12") : QStringLiteral("1,234.5"), &form);
             box->setObjectName(QStringLiteral("txtFigure"));
             box->setGeometry(10, 10, 60, 20);
             box->setCursorPosition(0);
         }},
        {"the chosen entry does not fit",
         [&](QWidget& form, bool broken) {
             auto* list = new QComboBox(&form);
             list->setObjectName(QStringLiteral("cboType"));
             list->addItems(
                 {QStringLiteral("Centrifugal"), QStringLiteral("Rotary Screw, Lubricant-Injected, Single-Stage")});
             // Both forms hold the long entry; only the choice changes. The form put right shows
             // that a long entry which is not chosen is no fault of the closed box.
             list->setCurrentIndex(broken ? 1 : 0);
             list->setGeometry(10, 10, 150, 22);
         }},
        {"the open list is",
         [&](QWidget& form, bool broken) {
             auto* list = new QComboBox(&form);
             list->setObjectName(QStringLiteral("cboUse"));
             list->addItems({QStringLiteral("Warehouse"), longText});
             // The short entry is chosen, so the closed box has no fault of its own and the report
             // can only come from the list that opens.
             list->setCurrentIndex(0);
             list->setGeometry(10, 10, 150, 22);
             // An open list kept narrower than its longest entry.
             if (broken)
                 list->view()->window()->setMaximumWidth(120);
         }},
    };
    for (const Case& c : cases) {
        for (const bool broken : {true, false}) {
            SCOPED_TRACE(std::string(c.fault) + (broken ? " (broken)" : " (put right)"));
            QWidget form;
            // The cases' positions count on these 400 by 200 px: a box of 100 px placed at 350,
            // for one, ends 50 px past the right edge.
            form.resize(400, 200);
            c.build(form, broken);
            form.show();
            ProcessEvents();
            const QString faults = DescribeLayoutFaults(QStringLiteral("form"), CheckLayout(&form));
            // One defect can cause several reports, so a broken form need only give the expected
            // one among them. The form put right must give none, which also catches a check that
            // reports too much.
            if (broken)
                EXPECT_TRUE(faults.contains(QLatin1String(c.fault))) << faults.toStdString();
            else
                EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
        }
    }
}

// Carries the year as a test parameter, so each year runs as a test of its own with its own
// fixture.
class PageLayoutTest : public LayoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(PageLayoutTest, EveryPageShowsWhole)
{
    const qint16 year = static_cast<qint16>(GetParam());
    OpenProject(year, 1);
    AddSite(1, QStringLiteral("Main Plant"));
    const QString group = QString::number(year);
    // Faults are gathered over all pages and asserted once at the end, so that one run lists every
    // page that has them.
    QString faults;
    for (const QString& name : RegisteredPageNames()) {
        Page* page = GetForm(name);
        ASSERT_NE(page, nullptr) << name.toStdString();
        faults += CheckPage(page, group);
        // m_start is the fixture's own page and stays loaded; the other pages are unloaded so that
        // each is built without the earlier ones open.
        if (page != m_start)
            UnloadForm(page);
        ProcessEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << "In programme year " << year << ":\n" << faults.toStdString();
}

// GoogleTest takes only letters, digits and underscores in such names and needs them to differ;
// 2001 gives Year2001.
std::string YearName(const ::testing::TestParamInfo<int>& year)
{
    return "Year" + std::to_string(year.param);
}

// Makes one test per year, listed as ProgrammeYears/PageLayoutTest.EveryPageShowsWhole/Year2001
// and so on. A further programme year is checked only once it is added here.
INSTANTIATE_TEST_SUITE_P(ProgrammeYears, PageLayoutTest, ::testing::Values(2001, 2002, 2003), YearName);

// The panels the project list and the measure list show while a copy runs
// are hidden until then: they are checked shown, at their fullest, with the
// longest message each gives.
TEST_F(LayoutTest, TheCopyPanelsShowAHundredPercentWhole)
{
    OpenProject(2003, 1);
    const struct {
        const char* page;
        const char* message;
    } panels[] = {
        {"frmProjectSelection", "Copying project data to working file..."},
        {"frmMeasureSelection", "Copying measure data to working file..."},
    };
    QString faults;
    for (const auto& panel : panels) {
        Page* page = GetForm(QString::fromLatin1(panel.page));
        ASSERT_NE(page, nullptr) << panel.page;
        page->show();
        auto* frame = page->findChild<QWidget*>(QStringLiteral("picMessage"));
        auto* message = page->findChild<QLabel*>(QStringLiteral("lblMessage"));
        ASSERT_TRUE(frame && message) << panel.page;
        message->setText(QString::fromLatin1(panel.message));
        frame->show();
        // Brings the panel in front of its sibling controls, so that they do not cover it in the
        // picture.
        frame->raise();
        // Of the percentages from 0 to 100 this is the only one with three digits, hence the
        // widest figure the panel has to show.
        SetProgressPercent(100, page);
        // The list under the panel is covered while the copy runs: only the
        // panel's own controls are checked.
        faults += DescribeLayoutFaults(QString::fromLatin1(panel.page), CheckLayout(frame));
        // The picture takes the whole page although the check took the panel alone, so it also
        // shows where the panel lies.
        SavePicture(page, QStringLiteral("panels"), QString::fromLatin1(panel.page));
        UnloadForm(page);
        ProcessEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

// The prompts with the texts the program gives them.
TEST_F(LayoutTest, EveryPromptShowsWhole)
{
    OpenProject(2003, 1);
    const QString group = QStringLiteral("prompts");
    // Each prompt holds up its lambda until it is closed. The timer that CheckPromptShownBy
    // started beforehand fires in the prompt's event loop, checks the prompt and clicks a button,
    // and only then does the lambda return.
    QString faults;
    for (const qint16 year : {2002, 2003}) {
        faults += CheckPromptShownBy(group, QStringLiteral("frmOptionInputPrompt-customer-size-%1").arg(year), [&] {
            // ProgramYear is shared beyond this test: it is changed for the one question and put
            // back before the next prompt, which runs with the 2003 project opened above.
            const qint16 kept = ProgramYear;
            ProgramYear = year;
            qint16 size = 1;
            AskCustomerSize(true, m_start, QString(), size);
            ProgramYear = kept;
        });
    }
    faults += CheckPromptShownBy(group, QStringLiteral("frmOptionInputPrompt"), [&] {
        qint16 choice = 1;
        PromptOption(QStringLiteral("Enter Selection."), QStringLiteral("Create a New Project Application"),
                     QStringLiteral("Edit an Existing Project Application"), true, m_start, QString(), choice);
    });
    faults += CheckPromptShownBy(group, QStringLiteral("frmComboInputPrompt"), [&] {
        QString answer;
        qint16 year = 2001;
        PromptList(QStringLiteral("Select the section of the Program Procedure Manual you wish to view."), QString(),
                   GetManualSections(year), m_start, QString(), answer);
    });
    faults += CheckPromptShownBy(group, QStringLiteral("frmTextInputPrompt"), [&] {
        QString answer;
        PromptText(QStringLiteral("Enter the name of the project. This name identifies the application in every "
                                  "report and submittal."),
                   QStringLiteral("Plant Upgrade"), m_start, QString(), answer, 50);
    });
    faults += CheckPromptShownBy(group, QStringLiteral("frmMultiTextInputPrompt"), [&] {
        QString answer;
        PromptMultiLineText(QStringLiteral("Enter a description of the measure: the existing equipment, the proposed "
                                           "equipment and how the savings come about."),
                            QString(), m_start, QString(), answer, 255);
    });
    faults += CheckPromptShownBy(group, QStringLiteral("frmCheckInputPrompt"), [&] {
        bool answer = false;
        PromptCheck(QStringLiteral("Check the box if the measure has been installed and verified."),
                    QStringLiteral("Check if Verified"), false, m_start, QString(), answer);
    });
    faults += CheckPromptShownBy(group, QStringLiteral("frmCheckListPrompt"), [&] {
        QStringList measures;
        // Both %1 marks take the same number, so the third entry reads "3 - Warehouse aisle 3 high
        // bay fixtures to T5HO".
        for (int i = 1; i <= 50; ++i)
            measures << QStringLiteral("%1 - Warehouse aisle %1 high bay fixtures to T5HO").arg(i);
        QStringList chosen;
        // The 44 stands in the sentence and again as an argument; the two must be changed
        // together.
        PromptCheckList(QStringLiteral("Select the 44 measures you would like to remove:"), measures, 44, m_start,
                        QString(), chosen);
    });
    faults += CheckPromptShownBy(group, QStringLiteral("frmComboDropdownPrompt"), [&] {
        Exec(QStringLiteral(
            "INSERT INTO Sponsor (ID, Name) VALUES (2, 'Northern Mechanical and Lighting Contractors')"));
        // The recordset is handed over open and lives until the lambda ends, after the prompt has
        // closed.
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name FROM Sponsor ORDER BY Name"), WorkingConnection);
        QString answer;
        PromptEditableList(QStringLiteral("Select the existing project sponsor from the drop down list or enter the "
                                          "name of a new sponsor."),
                           rs, m_start, QString(), answer);
    });
    faults += CheckPromptShownBy(group, QStringLiteral("frmFlexGridPrompt"), [&] {
        // The two lists are paired by position, headings first: "White elastomeric coating" goes
        // with 70. They must stay equally long, or a surface would lack its figure.
        PromptGrid(QStringLiteral("Typical Solar Reflectances for surface weather two years."),
                   {QStringLiteral("Surface"), QStringLiteral("White elastomeric coating"),
                    QStringLiteral("Aluminium coating")},
                   {QStringLiteral("SR (%)"), QStringLiteral("70"), QStringLiteral("45")}, m_start);
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

} // namespace
