// Writes the hours and kW tables of the reference-table calculator from the
// building engine (see CalculatorTables.h). Run by hand after a change of the
// engine, the prototype buildings, the weather or the inputs file, and commit
// the SQL it writes:
//
//   vorn_make_calculator_tables [--sources DIR] [--engine LIBRARY] [--inputs FILE] [--output FILE]
//
// The defaults are this repository's programfolder/, the VornEngine library of
// this build, tools/calculator/calculator_inputs.json and
// programfolder/reference/s12_calculator_tables.sql.
#include "CalculatorTables.h"

#include "ProgramFolderBuilder.h"

#include "ado/Ado.h"
#include "data/GlobalVars.h"

#include "ComActivation.h"
#include "VornComRegistry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

// Enters the three engine classes in a registration file of this run's own, all with the same
// library path, so the figures come from the engine named on the command line whatever is
// registered elsewhere.
void RegisterEngine(const std::string& registration, const std::string& library)
{
    vorn::registry::RegistryFile reg;
    for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD, &CLSID_Vorn2K_Boiler})
        reg.SetValue(std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(*clsid)
                         + "\\InprocServer32",
                     "", library);
    if (!reg.Save(registration))
        throw std::runtime_error("cannot write the registration file " + registration);
    // Switches only once the file is saved. It has to happen before the first engine run in
    // MakeCalculatorTablesSql, which looks the classes up through this registration.
    com::SetRegistrationFile(registration);
}

// The 2001 working database, the year of the reference-table method, made
// afresh from the sources in the folder.
ado::ConnectionPtr OpenReferenceDatabase(const QString& sources, const QString& folder)
{
    for (const mkprogram::DatabaseFile& db : mkprogram::ProgramDatabases()) {
        if (db.kind != mkprogram::DatabaseKind::Working || db.year != 2001)
            continue;
        // Runs the schema and then the reference scripts for 2001, including the present
        // calculator tables script when it lies in the sources' reference folder. The database is
        // therefore built from the previous output as well, before the new one is written.
        mkprogram::BuildDatabase(sources, folder, db, true);
        ado::ConnectionPtr conn = ado::NewConnection();
        conn->Open(QStringLiteral("Data Source=") + QDir(folder).filePath(db.fileName));
        return conn;
    }
    throw std::runtime_error("no 2001 working database among the program's databases");
}

void WriteFile(const QString& path, const QString& text)
{
    // QSaveFile collects the text in a temporary file and puts it in place of the target only on
    // commit, so a failed run leaves the old SQL file whole.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + out.errorString().toStdString());
    out.write(text.toUtf8());
    // Commit also fails when the write before it failed, which is why the result of that write is
    // not looked at.
    if (!out.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + out.errorString().toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString root = QStringLiteral(VORN_SOURCE_DIR);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the reference-table calculator's hours and kW tables."));
    parser.addHelpOption();
    const QCommandLineOption sourcesOpt(QStringLiteral("sources"), QStringLiteral("programfolder sources"),
                                        QStringLiteral("DIR"), root + QStringLiteral("/programfolder"));
    const QCommandLineOption engineOpt(QStringLiteral("engine"), QStringLiteral("VornEngine library"),
                                       QStringLiteral("LIBRARY"), QStringLiteral(VORN_ENGINE_LIBRARY));
    const QCommandLineOption inputsOpt(QStringLiteral("inputs"), QStringLiteral("inputs file"), QStringLiteral("FILE"),
                                       root + QStringLiteral("/tools/calculator/calculator_inputs.json"));
    const QCommandLineOption outputOpt(QStringLiteral("output"), QStringLiteral("SQL file to write"),
                                       QStringLiteral("FILE"),
                                       root + QStringLiteral("/programfolder/reference/s12_calculator_tables.sql"));
    parser.addOptions({sourcesOpt, engineOpt, inputsOpt, outputOpt});
    // Ends the program here for --help or an unknown option, before any folder or database is
    // made.
    parser.process(app);

    try {
        // Read first, so that a bad inputs file stops the run before the slower database build.
        const calctables::TableInputs inputs = calctables::ReadTableInputs(parser.value(inputsOpt));
        // Holds the registration file and the database. It is deleted with its contents when the
        // try block is left, by an exception too.
        QTemporaryDir work;
        if (!work.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        RegisterEngine(QDir(work.path()).filePath(QStringLiteral("ComRegistry.reg")).toStdString(),
                       parser.value(engineOpt).toStdString());
        // The row calculations read the prototype buildings and fixtures through this global
        // connection, so it must be open before the SQL is made.
        WorkingConnection = OpenReferenceDatabase(parser.value(sourcesOpt), work.path());
        const QString sql = calctables::MakeCalculatorTablesSql(inputs);
        // The database is closed and the global released while the temporary folder still exists;
        // only then are the engine libraries let go.
        WorkingConnection->Close();
        WorkingConnection.reset();
        com::CoFreeUnusedLibraries();
        // Written last, so the output file is not touched unless every table was calculated.
        WriteFile(parser.value(outputOpt), sql);
        std::printf("wrote %s\n", qPrintable(parser.value(outputOpt)));
    } catch (const ado::DbError& e) {
        std::fprintf(stderr, "vorn_make_calculator_tables: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorn_make_calculator_tables: %s\n", e.what());
        return 1;
    }
    return 0;
}
