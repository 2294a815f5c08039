#pragma once
// Database access shared by every page: opening files, lookups, accessors,
// one-column writers, the field-type predicates and the small measure rules.
//
// Unless an operation names another connection it works on WorkingConnection.
// Operations return their default for a missing row; a database error, a
// Null met by a plain conversion and a 16-bit overflow are passed on to the
// caller as ado::DbError (ConversionError for the last two).

#include "ado/Ado.h"
#include "data/ProjectTables.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <memory>

// A conversion that cannot be made: a Null where a value is needed (code 94)
// or a number outside the target range (code 6).
class ConversionError : public ado::DbError {
public:
    ConversionError(int code, const QString& message) : ado::DbError(code, message) {}
};

// The plain conversions of field values: a Null raises ConversionError 94,
// a value outside the 16-bit range ConversionError 6; whole numbers round
// halves to even. Text conversion gives a number's decimal text.
qint16 PlainCInt(const QVariant& value);
double PlainCDbl(const QVariant& value);
QString PlainCStr(const QVariant& value);

// Opens the database file at path on a new connection. On success the
// connection conn referred to is closed, conn refers to the new one and the
// result is true; otherwise conn is left as it was. A file that is not a
// regular file, or beside which its log or journal is none (a pipe, a
// device, a folder), is refused unread: notRegular then names it
// ("... is not a regular file."). Never throws.
bool OpenDatabaseFile(const QString& path, ado::ConnectionPtr& conn, QString* notRegular = nullptr);

// Points the connection object conn at the database file at path. Returns
// true when it is open on that file; otherwise tries to reopen the file it
// held before and returns false. A file refused as OpenDatabaseFile refuses
// it leaves conn as it was, with notRegular naming it. Never throws.
bool ReopenConnection(ado::Connection& conn, const QString& path, QString* notRegular = nullptr);

// ---------------------------------------------------------------- generic lookups
// "SELECT field FROM table [WHERE where]" on conn (WorkingConnection when
// none); the first column of the first row, or def when there is no row.
//
// field, table and where are pieces of SQL pasted into the statement: pass
// only the program's own text there (column and table names, conditions on
// numbers). Text that a user typed or that came from a file goes into params
// as a bound value, referred to by '?' in where.
//
// LookupInt/LookupDouble: def also when the column is not numeric (a Yes/No
// or date column); a numeric Null or a value out of range gives 0.
// LookupString: a text column as it stands, another column as its text; a
// Null value raises ConversionError.
qint16 LookupInt(const QString& field, const QString& table, const QString& where, qint16 def,
                 const ado::ConnectionPtr& conn = nullptr, const QVariantList& params = {});
double LookupDouble(const QString& field, const QString& table, const QString& where, double def,
                    const ado::ConnectionPtr& conn = nullptr, const QVariantList& params = {});
QString LookupString(const QString& field, const QString& table, const QString& where, const QString& def,
                     const ado::ConnectionPtr& conn = nullptr, const QVariantList& params = {});

// ADO field-type classes: text (8, 129, 130, 200-203) and numeric (2-6, 14,
// 16-21, 131, 139). Yes/No and date fields are neither.
bool IsTextFieldType(qint32 typeCode);
bool IsNumericFieldType(qint32 typeCode);

// The Message of the Messages row with that Code that belongs to the page
// (its form name, "frmStartScreen" for the start screen); empty when none.
QString GetFormMessage(const QString& formName, const QString& code);

// ---------------------------------------------------------------- named accessors
// Names typed by the user (project, sponsor, measure type, utility, meter
// numbers, descriptions) are bound as parameters. IDs are 16-bit; -1 stands
// for "no record" where a default of -1 is listed.

qint16 GetStoredProjectID(const QString& projectName);        // StoreConnection; -1
QString GetStoredProjectName(qint16 projectID);               // StoreConnection; empty
qint16 GetStoredProjectSponsorID(const QString& projectName); // StoreConnection; -1
qint16 GetProjectSponsorID(qint16 projectID);                 // -1
qint16 GetProjectUtilityID(qint16 projectID);                 // -1
qint16 GetUtilityIDByName(const QString& fullName);           // -1
qint16 GetCustomerProjectID(qint16 customerID);               // -1
qint16 GetMeasureProjectID(qint16 measureID);                 // -1
qint16 GetMeasureApproach(qint16 measureID);                  // -1
qint16 GetMeasureApproachID(qint16 measureID);                // -1, same as GetMeasureApproach
qint16 GetMeasureTypeIDByName(const QString& typeName);       // -1
QString GetMeasureTypeName(qint32 measureTypeID);             // empty
qint16 GetMeasureTypeID(qint16 measureID);                    // -1
qint16 GetMeasureCalcMethodID(qint16 measureID);              // -1
qint16 GetWeatherZone(qint16 weatherZoneRowID);               // -1
// "Unknown" for 0, "None Selected" when the utility has no row.
QString GetUtilityName(qint16 utilityID);
// 4 when the first-year date is filled, else 3 for the installation date,
// else 2 for the application date, else 0.
qint32 GetLastSubmittedLevel(qint16 projectID);

qint16 GetProjectApproachID(qint16 projectID);         // first measure's ApproachID; 0
QString GetMeasureTypeNameOfMeasure(qint16 measureID); // empty
qint16 CountStoredProjects();                          // projects with ID > 0 in the store
qint16 CountProjectCustomers(qint16 projectID);
// The project's link IDs from the store, ascending, at indices 1..n; index 0 holds 0.
void GetProjectCustomerIDs(qint16 projectID, QVector<qint16>& ids);
void GetProjectSiteIDs(qint16 projectID, QVector<qint16>& ids);
void GetProjectMeasureIDs(qint16 projectID, QVector<qint16>& ids);
// Table code 1 LightingTableCS, 2 HVACDescriptionCS, 3 VSDDescriptionCS; "N/A" without a row.
QString GetEquipmentCode(qint16 rowID, qint32 tableCode);
QString GetLightingTableDefDescription(qint16 definitionID, const QString& lightingTableColumn);
qint16 GetLightingTableDefID(const QString& description, const QString& lightingTableColumn);
qint16 GetHVACDescriptionID(const QString& description);
double GetWattsPerFixture(qint16 lampTypeID, qint16 tubeLengthID, qint16 ballastTypeID, qint16 lampsPerFixID,
                          qint16 wattsPerLampID);
double GetSpaceTypeUsage(qint16 spaceTypeID);
qint16 GetLightingControlType(qint16 lineItem, qint16 measureID);
// Sets existing/proposed to true for a custom lamp (type 999) on that side;
// never sets them to false. True when either side is custom.
bool HasCustomLamp(qint16 measureID, qint16 lineItem, bool& existing, bool& proposed);
bool HasCustomControlLamp(qint16 measureID, qint16 lineItem);
qint16 GetUtilityIDByMeterNum(const QString& utilityMeterNum); // 0
// "SELECT field FROM table WHERE keyField = keyValue" through SafeCInt; 0 without a row.
// field, table and keyField are the program's own names.
qint16 LookupIntByKey(const QString& field, const QString& table, double keyValue, const QString& keyField);
// The utility of the measure's meter: the Meter row of the measure's site
// with the measure's meter number; 0 when there is none.
qint16 GetMeasureUtilityID(qint16 measureID);
// Name of the row with that ID; empty without a row or for a Null name.
// table is the program's own table name.
QString GetNameByID(const QVariant& rowID, const QString& table);
// Exactly three entries: the utilities' full names in ID order, empty where there is no row.
QStringList GetUtilityNames();
// 1 for a gas measure (a boiler, or a general measure with end use 3), else 0.
qint16 IsGasMeasure(qint16 measureID);
// The same, from the measure's MeasureTypeID as stored and, asked only for a
// general measure (type 0), the EndUseID of its GeneralMeasure row (Null
// without one): for a reader that has both at hand already.
qint16 GasMeasureOf(const QVariant& measureTypeID, const std::function<QVariant()>& generalEndUse);
// End-use class: 1 lighting, 2 cooling, 3 gas, 4 other; a general measure's
// own end use (-2 without its row); -3 for a missing measure or unknown type.
qint16 GetMeasureEndUse(qint16 measureID);
// The measure-type names of the measure pages' list for a calculation method.
QStringList GetMeasureTypeNames(qint32 calcMethodID);
qint16 GetGeneralMeasureLoadUnits(qint16 measureID); // -1 without a row
// Rows of an open record set, counted from the first; leaves it on the first row.
qint16 CountRecords(ado::Recordset& rs);

// ---------------------------------------------------------------- one-column writers
// Each changes the first matching row; nothing when there is none.
void SetMeasureApproachID(qint16 measureID, qint32 approachID);
void SetMeasureTypeID(qint16 measureID, qint32 measureTypeID);
void SetMeasureCalcMethodID(qint16 measureID, qint32 calcMethodID);
void SetMeasureName(qint16 measureID, const QString& name);
void SetMeasureProjectID(qint16 projectID, qint16 measureID); // ProjectMeasure in the store
// Sets the named columns of the working database's row of table with that ID,
// or adds the row holding the ID and these columns when there is none.
void SaveRowByID(const QString& table, qint16 ID, const QStringList& columns, const QVariantList& values);

// ---------------------------------------------------------------- savings write-back

struct CALC_RESULTS;

// Writes a computed measure's baseline, proposed and saved values and its
// incentive into its Measure row of the working database. DataChanged is set
// first, also when the measure has no row (then nothing is written).
void SaveMeasureSavings(qint16 measureID, const CALC_RESULTS& results, double incentive);
// The same with the saved kWh and therms given, for a sheet whose savings are
// not simply baseline minus proposed (it counts only the gains it shows).
void SaveMeasureSavings(qint16 measureID, const CALC_RESULTS& results, double savedKWh, double savedTherms,
                        double incentive);

// ---------------------------------------------------------------- missing data
// MissingData lists the pages whose required fields are still empty, each
// name followed by a comma. Entity codes: 1 Project, 2 Sponsor, 3 Customer,
// 4 Site, 5 Measure. Everything here works on WorkingConnection.

// Adds the page to the record's list (once) when missing, removes every
// entry of it otherwise. Entries are compared whole, with case.
void UpdateMissingData(const QString& pageName, qint16 recordID, qint32 entity, bool missing);
// The record's list without surrounding blanks; empty without a row or for a Null list.
QString GetMissingData(qint16 recordID, qint32 entity);
// Replaces the measure's list by the pages of the wizard of its type and
// method; keeps the measure page's own entry first when it was listed.
void ResetMeasureMissingData(qint16 measureID, qint32 measureTypeID, qint32 calcMethodID);

// ---------------------------------------------------------------- approach, project type, files, buttons

class QObject;

QString GetApproachName(qint32 approachID);          // 1 "Calculated", 2 "Measured", else "Unknown"
qint16 GetApproachCode(const QString& approachText); // 1, 2, else 0
QStringList GetApproachNames();                      // "Calculated", "Measured"
// The customer-size text of ProjectType in the current ProgramYear.
QString GetProjectTypeText();
QString GetProjectTypeText2();
// With 0: whether ProjectType is 1 or 2; otherwise whether the value is.
bool IsValidProjectType(qint32 value = 0);
// True when the text holds any of \ / : * ? " < > |.
bool HasInvalidFileChars(const QString& name);
// The name as a file name may hold it: each of \ / : * ? " < > | and every
// control character becomes "_". For project names that become submittal
// and preview file names; the stored name stays as it is.
QString SafeFileName(const QString& name);
// Free space, in kilobytes, of the drive holding the folder of path; 0 when it cannot be read.
double GetDriveFreeKB(const QString& path);

// ---------------------------------------------------------------- table copy engine
// Copies rows of project data between two databases of one programme year,
// column by column by name, IDs unchanged; each table's rows go as one
// statement (ado::CopyRows). The target comes first; the source is never
// changed. Errors pass to the caller; nothing is rolled back. table and key
// column names are the program's own.

// The source row with that ID overwrites or adds the target's row with that ID.
void CopyTableData(const QString& table, qint16 id, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source);
// The target's line items (ID, LineItem) of that ID become those of the source.
void CopyLineItems(const QString& table, qint16 id, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source);
// Every source row whose key column holds the value overwrites or adds the
// target row with the same ID; no target row is deleted.
void CopyTableRecords(const QString& table, qint16 keyValue, const QString& keyColumn, const ado::ConnectionPtr& target,
                      const ado::ConnectionPtr& source);
// CopyTableRecords of the child table for every parent key of the target's parent table.
void CopyChildRecords(const QString& parentTable, const QString& parentKeyColumn, const QString& childTable,
                      const QString& childKeyColumn, const ado::ConnectionPtr& target,
                      const ado::ConnectionPtr& source);
// The target's link rows of the project become the source's, when the source has any.
void CopyLinkTables(const QString& table, qint16 projectID, const ado::ConnectionPtr& target,
                    const ado::ConnectionPtr& source);
void CopyProjectCustomers(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source);
void CopyProjectSites(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source);
// Which building details (with their schedules) and custom building
// definitions a measure copy brings along: those that the copied measures
// use, or every one the source holds.
enum class BuildingRows { OfTheMeasures, AllOfTheSource };
// Every measure of the project (only CalculatorMeasureID for project 0 or in
// AppMode 3) with its type and detail rows, then the building rows.
void CopyProjectMeasures(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source,
                         BuildingRows buildings = BuildingRows::OfTheMeasures);

// ---------------------------------------------------------------- project load, save and clear

// Each of the three is one transaction: a failure (passed on to the caller)
// or a kill leaves its target database as it was before the call.

// Copies the stored project of that name from StoreConnection into the
// (cleared) WorkingConnection, showing progress; clears DataChanged. Of the
// store's building details and custom building definitions only those the
// project's measures use come along.
void LoadStoredProject(const QString& projectName, QObject* progressForm = nullptr);
// The same for the stored project with that ID (names need not be unique).
void LoadStoredProjectByID(qint16 projectID, QObject* progressForm = nullptr);
// Copies the working project into StoreConnection (clearing DataChanged), or
// into the given database (a submittal file; DataChanged stays).
void SaveProject(const ado::ConnectionPtr& target = nullptr);
// Deletes the project data of WorkingConnection; built-in building definitions stay.
void ClearWorkingDatabase();
// Notes in a working database the project store its project comes from
// (part of the load, inside its transaction).
void NoteProjectOrigin(const ado::ConnectionPtr& working, const ado::ConnectionPtr& store);
// The project store file that WorkingConnection's project was loaded from;
// empty when none is noted.
QString WorkingProjectOrigin();

// ---------------------------------------------------------------- record creation
// New rows are written into StoreConnection with the next free ID (highest
// plus 1, 1 for an empty table; past 32767 the creation fails with
// ConversionError 6 and writes nothing); every column starts as " " (text)
// or 0. Customers, sites and measures are copied into WorkingConnection at once.

// The sponsor is found by name in the store or created (an empty name always creates one).
qint16 CreateProject(const QString& projectName, const QString& sponsorName, qint16 projectType,
                     const QString& utilityFullName);
qint16 CreateSponsor(const QString& sponsorName);
qint16 CreateCustomer(qint16 projectID);
qint16 CreateSite(qint16 projectID);
// Also makes (or resets) the measure's MVDetail row; project 0 holds the calculator's measures.
qint16 CreateMeasure(qint16 projectID);
// Deletes the rows keyed by one of the IDs of which the database holds no
// record of that kind (a project, site, measure or building definition: the
// tables whose rows hang from it are those the tables' description gives): rows that a removed record or a damaged
// import left behind, which a new record taking that ID would otherwise inherit. Rows that another record refers to (a
// compressor's hours, a boiler's detail rows) stay. Creation and import call it for each ID they hand out.
void RemoveOrphanRows(const ado::ConnectionPtr& conn, RecordKind owner, const QVector<qint32>& ids);
// Removes records of a kind from the database with every row of theirs: the
// link rows that name them, their rows in every table the tables'
// description keys by them, and the detail records that their rows name
// and no other row does (a measure's motor data, its building description
// with its schedule). Other rows that name them name none (0) afterwards: a
// customer's sites, a site's measures (with their meter numbers). Records
// that other projects may share (a sponsor, a custom building definition)
// are never removed.
void RemoveRecords(const ado::ConnectionPtr& conn, RecordKind kind, const QVector<qint32>& ids);

// ---------------------------------------------------------------- measure-type records
// Each makes the measure's type row (ID = the measure) with its detail rows
// in the store, copies it into the working database and resets the
// measure's missing-data list; the result is the measure ID, or -1 when the
// row existed already (then nothing changes).
qint16 EnsureCalcMeasure(qint16 measureID);
qint16 EnsureLightingMeasure(qint16 measureID);
qint16 EnsureLightingControlMeasure(qint16 measureID);
qint16 EnsureHVACMeasure(qint16 measureID);
qint16 EnsureVSDMeasure(qint16 measureID);
qint16 EnsureBoilerMeasure(qint16 measureID); // by ProgramYear: BoilerMeasure rows, or one BoilerDetail row from 2003
qint16 EnsurePVSDMeasure(qint16 measureID);
qint16 EnsureInjMolderMeasure(qint16 measureID);
qint16 EnsureMotorMeasure(qint16 measureID);
qint16 EnsureAirCompMeasure(qint16 measureID, qint32 calcMethodID);
qint16 EnsureEconoCycleMeasure(qint16 measureID);
qint16 EnsureDairyPumpMeasure(qint16 measureID);
qint16 EnsureCoolRoofMeasure(qint16 measureID);
qint16 EnsureGeneralMeasure(qint16 measureID);
// A new building description with its weekly schedule row; returns its ID.
qint16 CreateBuildingDetail();
// Every column of the current (new) row of rs: a blank in text, 0 elsewhere.
void ApplyNewRowDefaults(ado::Recordset& rs);
// Opens the working database's row of table with that ID for writing: a new
// row with those defaults and the ID when there is none.
void OpenRowToWrite(ado::Recordset& rs, const QString& table, qint16 ID);
// Opens the working database's row of table with that ID to read it.
void OpenRowToRead(ado::Recordset& rs, const QString& table, qint16 ID);

// ---------------------------------------------------------------- building definitions

struct BLDG_MODEL;
struct WALL_MODEL;
struct WINDOW_MODEL;
struct DOOR_MODEL;
struct BLDG_HVAC_MODEL;

// A custom definition (five rows, one new ID) copied from baseDefID, or
// blank when baseDefID is below 1; returns the new ID.
qint16 CreateCustomBuildingDef(qint16 baseDefID);
// The definition's ID by the name the building list shows (" (Custom)" cut off); -1 when none.
qint16 GetBuildingDefIDByName(const QString& name);
void ReadBuildingDef(qint16 defID, BLDG_MODEL& model);
void ReadWallDef(qint16 defID, WALL_MODEL& model);
void ReadWindowDef(qint16 defID, WINDOW_MODEL& model);
void ReadDoorDef(qint16 defID, DOOR_MODEL& model);
void ReadHVACDef(qint16 defID, BLDG_HVAC_MODEL& model);
// Update-or-insert in the working database. Sheet 1 leaves the building's
// internal loads as they are; the other writes ignore the sheet.
void WriteBuildingDef(qint16 defID, const BLDG_MODEL& model, qint16 sheet);
void WriteWallDef(qint16 defID, const WALL_MODEL& model, qint16 sheet);
void WriteWindowDef(qint16 defID, const WINDOW_MODEL& model, qint16 sheet);
void WriteDoorDef(qint16 defID, const DOOR_MODEL& model, qint16 sheet);
void WriteHVACDef(qint16 defID, const BLDG_HVAC_MODEL& model, qint16 sheet);
// A new row with the next free ID and default values in a detail table of
// the store, copied into the working database when asked; returns the ID.
qint16 CreateDetailRecord(const QString& tableName, bool copyToWorking);

// ---------------------------------------------------------------- project transfer

// What a transfer achieved.
enum class TransferOutcome {
    NotCopied,          // nothing written: no such project, or a name prompt cancelled
    Failed,             // nothing written: the project's IDs or names could not be prepared
    Copied,             // every table copied
    CopiedIncompletely, // the copy ran to its end, but some of its steps failed and were left out
};

// What a transfer did and what it tells its caller: what made it fail or
// was left out of it, one line each, for the user; what an import left out
// of the file as a whole rather than of its project (columns of the file's
// tables that this version does not know), one line each, the same for every
// project of the file; and the project's ID in the target (a new one on
// import; 0 when nothing was copied).
struct TransferReport {
    TransferOutcome Outcome = TransferOutcome::NotCopied;
    QStringList Problems;
    QStringList Notes;
    qint32 ProjectID = 0;
};

// Copies one project of the programme year with everything it owns or
// references from source to target, and reports it. Import mode (keepIDs
// false) gives every record a new ID in the target, remaps every key and
// resolves name conflicts with the user; keep-IDs mode copies into a cleared
// working database unchanged. The copy takes the tables that a project of
// that year holds. Progress shows on progressWindow, and the name questions
// stand in front of it (data/TransferUi.h). An import that is one of several
// projects of one choice runs through ImportRun::Import instead.
TransferReport TransferProject(qint32 projectID, qint16 year, const ado::ConnectionPtr& source,
                               const ado::ConnectionPtr& target, QObject* progressWindow, bool keepIDs);
// The views and virtual tables of a project file ("Measure is a view"): an
// import reads tables only, and refuses a file that holds any.
QStringList ImportFileNonTables(const ado::ConnectionPtr& file);
// The columns that a project file's tables lack and that each of their rows
// needs (a measure's site, a site's customer), one line each naming the
// table and the column: an import refuses such a file whole.
QStringList ImportFileMissingColumns(const ado::ConnectionPtr& file);

// One import: the projects of one programme year that one choice of the
// user copies from a file into that year's store, each by Import. The limit
// of outside work (ado::OutsideQueryLimits) covers the whole import, however
// many projects it holds, the time the user takes to answer its name
// questions aside; and what it writes is kept only by Commit, so that an
// import that is cancelled or stopped by the limit writes nothing, not even
// the projects it had copied. Opening it may throw ado::DbError (the store
// cannot be written).
class ImportRun {
public:
    ImportRun(const ado::ConnectionPtr& file, const ado::ConnectionPtr& store, qint16 year);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;
    // Imports one project of the file into the store as part of this import
    // (TransferProject in import mode, under the import's clock and limits).
    TransferReport Import(qint32 projectID, QObject* progressWindow);
    // Asks the import to stop at its next step (the user's Cancel while it runs).
    void Cancel();
    // Why the import was stopped as a whole ("The import was cancelled",
    // out of time, the file's limits spent); empty while it was not. A
    // stopped import imports nothing more and must not be committed.
    QString Stopped() const;
    // Keeps what the import wrote; throws ado::DbError when that fails.
    void Commit();

    struct Data;

private:
    std::unique_ptr<Data> m_data;
};
// The clock, in milliseconds, on which an import's time is measured against
// the limit of outside work (ado::OutsideQueryLimits); a test sets its own.
// Returns the one set before (empty: a monotonic clock).
std::function<qint64()> SetImportClock(std::function<qint64()> clock);
// The size a text column is declared with ("TEXT(100)" gives 100); 0 for a
// column without one (a memo), of another type, or not there.
qint32 DeclaredTextSize(const ado::ConnectionPtr& conn, const QString& table, const QString& column);
