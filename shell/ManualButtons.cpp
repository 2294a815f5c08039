/*
 * Runs the manual commands of the start screen. The two that ask for a year hold the answer in the
 * global ProgramYear while they run, then open a section through ShowManualSection, and the
 * earlier year returns when they end. The other two ask nothing and pass a path straight to
 * OpenManualViewer.
 */
#include "shell/ManualButtons.h"

#include "data/GlobalVars.h"
#include "shell/InputBoxFuncs.h"
#include "shell/ManualFuncs.h"
#include "shell/ProjectCommands.h"
#include "shell/frmStartScreen.h"

namespace {

// Gives ProgramYear back its value when the command ends, however it ends.
class KeepProgramYear {
public:
    // The value to restore is read here, so the object must exist before AskManualYear overwrites
    // ProgramYear.
    KeepProgramYear() : m_year(ProgramYear) {}
    ~KeepProgramYear() { ProgramYear = m_year; }
    KeepProgramYear(const KeepProgramYear&) = delete;
    KeepProgramYear& operator=(const KeepProgramYear&) = delete;

private:
    qint16 m_year;
};

// Asks for the programme year of the manuals and makes it ProgramYear;
// false on Cancel.
bool AskManualYear(frmStartScreen* start)
{
    QString answer;
    const qint16 result = AskWithPictureButtonsOff(start, [&] {
        return PromptList(QStringLiteral("Select the program year you wish to view manuals for"),
                          QStringLiteral("Vorn 2003"), GetProgramYearNames(), start, QString(), answer);
    });
    if (result != 1)
        return false;
    // These texts must match GetProgramYearNames exactly; any other answer counts as 2003, so a
    // year added there needs its own branch here.
    if (answer == QLatin1String("Vorn 2001"))
        ProgramYear = 2001;
    else if (answer == QLatin1String("Vorn 2002"))
        ProgramYear = 2002;
    else
        ProgramYear = 2003;
    return true;
}

} // namespace

void FirstTimeUsers(frmStartScreen* start)
{
    KeepProgramYear keep;
    if (!AskManualYear(start))
        return;
    qint16 year = ProgramYear;
    ShowManualSection(QStringLiteral("First-Time Users"), start, year);
}

void ProgramProceduresManual(frmStartScreen* start)
{
    KeepProgramYear keep;
    if (!AskManualYear(start))
        return;
    qint16 year = ProgramYear;
    const QStringList sections = GetManualSections(year);
    for (;;) {
        QString section;
        const qint16 result = AskWithPictureButtonsOff(start, [&] {
            return PromptList(QStringLiteral("Select the section of the Program Procedure Manual you wish to view."),
                              QString(), sections, start, QString(), section);
        });
        if (result != 1)
            return;
        // OK with an empty title asks again; only Cancel or a title ends the loop.
        if (!section.isEmpty()) {
            ShowManualSection(section, start, year);
            return;
        }
    }
}

void OpenCurrentManual(frmStartScreen* start)
{
    OpenManualViewer(start, ManualPath);
}

void OpenPeakWorksheet(frmStartScreen* start)
{
    // The folder is written out, so the chosen ProgramYear has no effect on this path.
    OpenManualViewer(start, QStringLiteral("Manual2001\\SBVorn PIW.pdf"));
}
