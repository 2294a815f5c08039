/*
 * Turns a programme year and a section title into a PDF path and shows that file in the help
 * viewer. ShowManualSection finds the title in the year's table, GetManualFilePath adds the year's
 * folder, and OpenManualViewer loads the result. The titles serve as lookup keys too:
 * GetManualSections offers them from the same SectionTable that is searched later.
 */
#include "shell/ManualFuncs.h"

#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmHelpViewer.h"
#include "ui/MsgBox.h"

#include <utility>
#include <vector>

namespace {

using Section = std::pair<const char*, const char*>;

// The second text of each pair is a bare file name: with a backslash in it, GetManualFilePath
// would not add the 2001 folder.
const std::vector<Section>& Sections2001()
{
    static const std::vector<Section> sections = {
        {"S1. Program Overview and Policies", "1.0 Vornpolicy.pdf"},
        {"S2. Estimating Energy Savings", "2.0 EnergySavings.pdf"},
        {"S3. Measurement and Verification", "3.0 M&V.pdf"},
        {"S4. Forms and Instructions", "4.0 Form Instructions.pdf"},
        {"S5. Software Instructions", "5.0 Software Instructions.pdf"},
        {"A. Sample Vorn Agreement", "Appendix A.pdf"},
        {"B. Reference Tables 1 & 2 - Lighting Fixtures & Operating Hours", "Appendix B - Ref Table 1 & 2.pdf"},
        {"B. Reference Table 3 - HVAC Replacement", "Appendix B - Ref Table 3.pdf"},
        {"B. Reference Tables 4 - City Weather Zones", "Appendix B - Ref Table 4.pdf"},
        {"B. Reference Tables 5 - VSDs for HVAC Fans", "Appendix B - Ref Table 5.pdf"},
        {"B. Reference Tables 6 - Air Compressors", "Appendix B - Ref Table 6.pdf"},
        {"B. Reference Tables 7 - Air Compressors Operating Hours", "Appendix B - Ref Table 7.pdf"},
        {"C. Table of Standard Fixture Wattages", "Appendix C - wattages.pdf"},
        {"D. Minimum Equipment Efficiency Standards", "Appendix d.pdf"},
        {"E. Sampling", "Appendix E sampling.pdf"},
        {"F. Building Descriptions", "Appendix F buildings.pdf"},
        {"2001 Vorn Application Forms", "2001 Vorn Application Forms.pdf"},
    };
    return sections;
}

// The 2002 and 2003 tables; the flags say in which of the two years a title is offered.
struct LaterSection {
    const char* title;
    const char* file;
    bool in2002;
    bool in2003;
};

const std::vector<LaterSection>& SectionsLater()
{
    // Both Application Forms rows name the same file; the year's folder tells the two apart. The
    // flags leave 10 titles for 2002 and 11 for 2003.
    static const std::vector<LaterSection> sections = {
        {"S1. Program Overview and Policies", "1.0 Vorn Policy.pdf", true, true},
        {"S2. Estimating Energy Savings", "2.0 Energy Savings.pdf", true, true},
        {"S3. Forms and Instructions", "3.0 Forms Instructions.pdf", true, true},
        {"S4. Software Instructions", "4.0 Software Instructions.pdf", true, true},
        {"A. Sample Vorn Agreement", "A Sample Vorn Agreement.pdf", true, true},
        {"B. Table of Standard Fixture Wattages", "B Standard Fixture Watts.pdf", true, true},
        {"C. Minimum Equipment Efficiency Standards", "C Min Equipment Efficiency.pdf", true, true},
        {"D. Building Descriptions", "D Building Descriptions.pdf", true, true},
        {"E. Engineering Calculation Worksheet", "E Engineering Calculation Worksheet.pdf", false, true},
        {"Index", "Index.pdf", true, true},
        {"2002 Vorn Application Forms", "Application Forms.pdf", true, false},
        {"2003 Vorn Application Forms", "Application Forms.pdf", false, true},
    };
    return sections;
}

// This title stands in no section table, so the section list does not offer it. FirstTimeUsers
// passes the same text as a literal, and the two must stay equal.
const QString kFirstTimeUsers = QStringLiteral("First-Time Users");
const QString kFirstTimeUsersFile = QStringLiteral("1st Time Users Guide.pdf");

// Writes through the reference, so the caller sees the year that was used. A year other than 0
// stays as it is, even one without a table.
void TakeCurrentYear(qint16& year)
{
    if (year == 0)
        year = ProgramYear;
}

QString ManualFolder(qint16 year)
{
    switch (year) {
    case 2001: return QStringLiteral("Manual2001\\");
    case 2002: return QStringLiteral("Manual2002\\");
    // Agrees with the table fallback in ShowManualSection: a year such as 2005 takes its file
    // names from the 2003 table and its folder from here.
    default: return QStringLiteral("Manual2003\\");
    }
}

// The titles and files of a year's table, in order.
std::vector<std::pair<QString, QString>> SectionTable(qint16 year)
{
    std::vector<std::pair<QString, QString>> table;
    if (year == 2001) {
        for (const Section& s : Sections2001())
            table.emplace_back(QString::fromUtf8(s.first), QString::fromUtf8(s.second));
        return table;
    }
    // The test treats every year except 2002 as 2003, so callers must sort out unknown years
    // beforehand.
    for (const LaterSection& s : SectionsLater())
        if (year == 2002 ? s.in2002 : s.in2003)
            table.emplace_back(QString::fromUtf8(s.title), QString::fromUtf8(s.file));
    return table;
}

} // namespace

QStringList GetProgramYearNames()
{
    return {QStringLiteral("Vorn 2001"), QStringLiteral("Vorn 2002"), QStringLiteral("Vorn 2003")};
}

QStringList GetManualSections(qint16& year)
{
    TakeCurrentYear(year);
    QStringList titles;
    // Without this check an unknown year would get the 2003 titles from SectionTable instead of an
    // empty list.
    if (year != 2001 && year != 2002 && year != 2003)
        return titles;
    for (const auto& section : SectionTable(year))
        titles << section.first;
    return titles;
}

QString GetManualFilePath(const QString& reference, qint16& year)
{
    TakeCurrentYear(year);
    // With year 2002, "Index.pdf" becomes "Manual2002\Index.pdf", while a reference that already
    // names a folder comes back unchanged. A year of 0 has been replaced in both cases.
    if (reference.contains(QLatin1Char('\\')))
        return reference;
    return ManualFolder(year) + reference;
}

void OpenManualViewer(QWidget* owner, const QString& relativeFile, int page)
{
    if (owner)
        SaveFormCenter(owner, false);
    // The cast gives null when the registry returns no form or one of another type; the call then
    // ends without a message.
    auto* viewer = qobject_cast<frmHelpViewer*>(GetForm(QStringLiteral("frmHelpViewer")));
    if (!viewer)
        return;
    viewer->LoadFile(AppFile(relativeFile));
    // Page 0 counts as a request; only a negative number, such as the default -1, skips this. The
    // file is loaded first because the page is one of its pages.
    if (page >= 0)
        viewer->ShowPage(page);
    ShowForm(viewer);
    SetOwnerForm(owner, viewer);
}

void ShowManualSection(const QString& title, QWidget* owner, qint16& year)
{
    TakeCurrentYear(year);
    QString file;
    if (title == kFirstTimeUsers) {
        file = kFirstTimeUsersFile;
    } else {
        // 2001 and 2002 have their own tables; every other year uses the 2003 one.
        const qint16 tableYear = (year == 2001 || year == 2002) ? year : qint16(2003);
        // The title must match in full, including case; the search stops at the first hit.
        for (const auto& section : SectionTable(tableYear))
            if (section.first == title) {
                file = section.second;
                break;
            }
    }
    // Reached with no file when the title is not in that year's table, for example "S5. Software
    // Instructions" with 2002, which only the 2001 table holds.
    if (file.isEmpty()) {
        MsgBox(QStringLiteral("This manual section is not yet available"), vbInformation | vbOKOnly, kAppTitle);
        return;
    }
    OpenManualViewer(owner, GetManualFilePath(file, year));
}
