// The layout check over the whole program: every registered page, built
// offscreen at its designed size in each programme year, and every prompt
// with the texts the program gives it, shows its texts whole, keeps its
// controls inside the page, clear of the footer and of each other, and lets
// its grids scroll to their last column. A picture of each page and prompt
// is saved in the build folder (tests/shell/pages/<year>/), for a reviewer to
// look at them all at once.
#include "shell/InputBoxFuncs.h"
#include "shell/ManualFuncs.h"
#include "shell/PageLook.h"
#include "shell/PromptForms.h"
#include "shell/Utils.h"

#include "LayoutCheck.h"
#include "MeasureFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

QString PictureFolder(const QString& group)
{
    const QString folder = QStringLiteral(VORN_TEST_OUTPUT_DIR "/pages/") + group;
    QDir().mkpath(folder);
    return folder;
}

void SavePicture(QWidget* form, const QString& group, const QString& name)
{
    form->grab().save(PictureFolder(group) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QString MissingFontMessage()
{
    return QStringLiteral("The page font \"%1\" is not installed, so the forms' faces have nothing to map to: "
                          "install the Debian package %2 (scripts/setup.sh installs it).")
        .arg(QLatin1String(kPageFontFamily), QLatin1String(kPageFontPackage));
}

PromptForm* ShownPrompt()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* prompt = qobject_cast<PromptForm*>(w); prompt && prompt->isVisible())
            return prompt;
    return nullptr;
}

class LayoutTest : public MeasureTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PageFontInstalled()) << MissingFontMessage().toStdString();
        MeasureTest::SetUp();
        // Pages that report something while they load are checked all the same.
        DialogScript::Instance().AnswerMsgBoxesContaining(QString(), vbOK);
    }

    // Shows the page at its designed size, checks it and saves its picture.
    QString CheckPage(Page* page, const QString& group)
    {
        page->show();
        ProcessEvents();
        const QString faults = DescribeLayoutFaults(page->FormName(), CheckLayout(page));
        SavePicture(page, group, page->FormName());
        return faults;
    }

    // Runs `ask`, which shows a prompt and waits for it; checks the prompt
    // when it shows, saves its picture under `name` and closes it.
    QString CheckPromptShownBy(const QString& group, const QString& name, const std::function<void()>& ask)
    {
        QString faults;
        bool seen = false;
        QTimer poll;
        poll.setInterval(0);
        int tries = 200;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            PromptForm* prompt = ShownPrompt();
            if (!prompt) {
                if (--tries == 0)
                    poll.stop();
                return;
            }
            poll.stop();
            seen = true;
            faults = DescribeLayoutFaults(name, CheckLayout(prompt));
            SavePicture(prompt, group, name);
            (prompt->cmdCancel->isVisible() && prompt->cmdCancel->isEnabled() ? prompt->cmdCancel : prompt->cmdOK)
                ->click();
        });
        poll.start();
        ask();
        poll.stop();
        EXPECT_TRUE(seen) << name.toStdString() << " was not shown";
        return faults;
    }

    RealPromptDialogs m_realPrompts;
};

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
        form.show();
        ProcessEvents();
        const QList<LayoutFault> faults = CheckLayout(&form);
        EXPECT_TRUE(faults.isEmpty()) << DescribeLayoutFaults(QStringLiteral("form"), faults).toStdString();
    }
}

class PageLayoutTest : public LayoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(PageLayoutTest, EveryPageShowsWhole)
{
    const qint16 year = static_cast<qint16>(GetParam());
    OpenProject(year, 1);
    AddSite(1, QStringLiteral("Main Plant"));
    const QString group = QString::number(year);
    QString faults;
    for (const QString& name : RegisteredPageNames()) {
        Page* page = GetForm(name);
        ASSERT_NE(page, nullptr) << name.toStdString();
        faults += CheckPage(page, group);
        if (page != m_start)
            UnloadForm(page);
        ProcessEvents();
    }
    EXPECT_TRUE(faults.isEmpty()) << "In programme year " << year << ":\n" << faults.toStdString();
}

std::string YearName(const ::testing::TestParamInfo<int>& year)
{
    return "Year" + std::to_string(year.param);
}

INSTANTIATE_TEST_SUITE_P(ProgrammeYears, PageLayoutTest, ::testing::Values(2001, 2002, 2003), YearName);

// The prompts with the texts the program gives them.
TEST_F(LayoutTest, EveryPromptShowsWhole)
{
    OpenProject(2003, 1);
    const QString group = QStringLiteral("prompts");
    QString faults;
    for (const qint16 year : {2002, 2003}) {
        faults += CheckPromptShownBy(group, QStringLiteral("frmOptionInputPrompt-customer-size-%1").arg(year), [&] {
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
    faults += CheckPromptShownBy(group, QStringLiteral("frmComboDropdownPrompt"), [&] {
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (2, 'Northern Mechanical and Lighting Contractors')"));
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name FROM Sponsor ORDER BY Name"), WorkingConnection);
        QString answer;
        PromptEditableList(QStringLiteral("Select the existing project sponsor from the drop down list or enter the "
                                          "name of a new sponsor."),
                           rs, m_start, QString(), answer);
    });
    faults += CheckPromptShownBy(group, QStringLiteral("frmFlexGridPrompt"), [&] {
        PromptGrid(QStringLiteral("Typical Solar Reflectances for surface weather two years."),
                   {QStringLiteral("Surface"), QStringLiteral("White elastomeric coating"),
                    QStringLiteral("Aluminium coating")},
                   {QStringLiteral("SR (%)"), QStringLiteral("70"), QStringLiteral("45")}, m_start);
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

} // namespace
