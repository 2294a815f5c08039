#pragma once
// What the copies of a project share (load, save, open and import): the IDs
// of a project's records in a database, gathered by the table description,
// and the copy of one table's rows by them as one statement.

#include "ado/Ado.h"
#include "data/DatabaseFuncs.h"
#include "data/ProjectTables.h"

#include <QSet>
#include <QVector>

#include <array>

// The IDs of one project's records in a database, by kind, each once, in
// the order they were found.
struct ProjectKeys {
    std::array<QVector<qint32>, kRecordKinds> ids;
    QVector<qint32>& operator[](RecordKind kind) { return ids[static_cast<int>(kind)]; }
    const QVector<qint32>& operator[](RecordKind kind) const { return ids[static_cast<int>(kind)]; }
};

// The names of the database's tables, in lower case.
QSet<QString> TableNamesOf(const ado::ConnectionPtr& conn);

// The IDs as the one parameter of a statement that names a set of keys:
// "key IN (SELECT value FROM json_each(?))".
QString KeyList(const QVector<qint32>& ids);
// The key list of a set of IDs (KeyList): each once, in ascending order.
QString KeySet(QVector<qint32> ids);
// The statement that reads a table's rows whose key holds one of a key set
// (KeySet, the parameter `list`), key after key, the rows of each key in the
// order of the key's index.
QString RowsWithKeys(const ProjectTable& table, const QString& columns = QStringLiteral("*"),
                     const QString& list = QStringLiteral("?"));

// Adds the values of the first column that the statement returns, each once,
// to ids; values of 0 and below name no record and are passed over.
void AddIDs(QVector<qint32>& ids, const ado::ConnectionPtr& conn, const QString& sql, const QVariantList& params);

// The condition on a row's ID that holds when a reference of a row of
// another table names it (a compressor's hours, a boiler's detail rows, a
// building's schedule); empty when no reference names the table's rows.
// With `except` and `params`, rows of those records in the tables of the
// programme year do not count (a project's own rows, which its copy makes
// anew): the key lists go to params, one for each such table.
QString NamedByAnotherRow(const QString& table, const ProjectKeys* except = nullptr, QVariantList* params = nullptr);

// Which building descriptions and custom building definitions a copy takes:
// those the project's measures use, or every one of the source.
struct BuildingChoice {
    bool allDetails = false;
    bool allDefinitions = false;
};
// The records of the kinds that the rows of the keys' measures and building
// descriptions name (a measure's detail rows, its building description with
// its schedule and definition), read from the database: every table of the
// description, in every year, so that a building that only a boiler of
// another year's layout names still comes along.
void AddNamedRecords(ProjectKeys& keys, const ado::ConnectionPtr& conn, BuildingChoice buildings);

// Copies the rows of the table whose key holds one of the IDs from source
// into target: each overwrites the target's row that its key finds (with its
// line or number), or is added; of line items, the target's lines of those
// records that the source lacks go (a line numbered -1 stays); link rows
// replace the target's of the project when the source has any.
void CopyTableRows(const ProjectTable& table, const QVector<qint32>& ids, const ado::ConnectionPtr& target,
                   const ado::ConnectionPtr& source);
