#pragma once
// The statements an import runs for one table of its file, built from the
// table's description and the columns of the file and of the store, each
// rule for a value written once in SQL: the read of the file's rows, the
// query that names what the import changes of them and the copy that writes
// them. The text of each depends on the table's shape alone (the values of
// an import are bound or joined), so that a connection compiles each once
// for as long as its tables stay as they are.
#include "data/ProjectTables.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace transfer {

// The columns of a database's table: their names and declared types, in
// table order.
struct TableColumns {
    QStringList names;
    QStringList types;
    QStringList keys; // the columns of its primary key
};

// SQL that takes a value x of the file as the store would hold it: the
// number it stands for (an integer, a real, or a text that reads as one; a
// text longer than any number is measured, never read), Null for any other
// value; the whole number it stands for, Null for any other; and the text
// that a message shows of it ("bytes " and hex for bytes; Null for Null).
QString NumberOf(const QString& x);
QString KeyOf(const QString& x);
QString ShownOf(const QString& x);
// Whether a column declared so takes a text that reads as a number as that
// number (SQLite's numeric affinities).
bool NumericAffinity(const QString& declaredType);
// A key column's value x of the file's table as the record number it stands
// for: as it is in a column of numbers, through KeyOf in any other (a text
// of digits in a column without a type) and where the file lacks the column.
QString FileKeyOf(const TableColumns* file, const QString& column, const QString& x);
// An identifier as a statement names it, in double quotes.
QString Quoted(const QString& name);
// The most characters (or bytes) an import writes into each column of a
// store's table, by lower-case column name: a text column's declared size,
// a memo's, or the text a column of numbers takes.
QHash<QString, int> TextSizesOf(const TableColumns& store);

// How an import takes a column of a table.
enum class Judged {
    Key,       // the table's key: the record's new ID
    RowKey,    // a number that finds a row under its record (a line's, a meter's)
    Reference, // the ID of a record of the project: its new ID
    Sponsor,   // the project's sponsor
    Whole,     // a whole number within its column's type
    Number,    // a number
    Text,      // any other value, a text within its column's size
};
struct ColumnPlan {
    QString name;
    Judged judged = Judged::Text;
    const ColumnReference* ref = nullptr;
    qint64 low = 0; // the whole numbers the column holds
    qint64 high = 0;
    int size = 0; // the most characters of a text
};

// How an import takes each of the columns of the file's table.
QVector<ColumnPlan> ColumnPlans(const ProjectTable& table, const QStringList& columns, const TableColumns& store);
// The names a statement gives a column's value as the file holds it (x),
// the number and the whole number it stands for (n, k; KeyOf) and its
// verdict (v).
struct ColumnNames {
    QString x, n, k, v;
};
ColumnNames NamesOf(int column);
// The SQL that says how a column's value fares in an import: Null when it
// is written as it stands; 'row' when its row is left out, 'ref' when the
// reference is cleared, 'big', 'small' or 'nan' when the value is left
// empty, 'cut' when the text is cut to its column. Empty for a column that
// nothing is checked of. A reference is looked up in the import's key table
// (temp.vorn_keys), so the statement runs on the store.
QString Verdict(const ColumnPlan& plan, const ColumnNames& c);
// The value an import writes of the column, as its verdict says; r names
// the key table's row of a reference's record.
QString Written(const ColumnPlan& plan, const ColumnNames& c, const QString& r);

// The read of a table's rows under the keys, every column as stored: ?1
// the keys (a JSON list of their IDs in the file), with leaving ?2 the lines
// left out for repeating (a JSON list of [key, number] pairs), and last the
// most rows read.
QString ReadStatement(const ProjectTable& table, const QStringList& columns, const TableColumns& file, bool leaving);
// The copy of an open of a stored project, over the rows of its read: every
// ID kept, a record the target holds already left as it is (?1 the keys).
QString KeptIDsCopy(const ProjectTable& table, const QStringList& columns, const TableColumns& file);

// The statements of one table of an import.
struct TableStatements {
    QVector<ColumnPlan> plans;
    // On the file: ReadStatement, leaving out the lines that repeat when
    // the statements were built for that.
    QString read;
    // On the store, over the rows of read (vorn_rows): the rows with
    // something to say, each as its key, then a verdict and the shown value
    // for each column of judged; ?1 the most rows it returns. Empty when
    // nothing is checked.
    QString check;
    QVector<int> judged; // the columns check judges, in order
    // On the store, over the rows of read: writes them under their new IDs,
    // their references remapped; fixedCopy writes each value as its verdict
    // says and leaves out the rows whose numbers cannot find them; cleanCopy
    // is copy of the rows that check has nothing to say of, and leaves out
    // the others (empty when nothing is checked).
    QString copy;
    QString fixedCopy;
    QString cleanCopy;
};

// The statements of the table for the file's columns (those the store
// knows, in the file's order); repeated: whether lines that repeat are left
// out (tables whose rows are numbered under their record).
TableStatements BuildTableStatements(const ProjectTable& table, const QStringList& columns, const TableColumns& file,
                                     const TableColumns& store, bool repeated);
// The same, built once for each shape of the table and then kept.
const TableStatements& TableStatementsFor(const ProjectTable& table, const QStringList& columns,
                                          const TableColumns& file, const TableColumns& store, bool repeated);

} // namespace transfer
