// The record set the pages read and write: opened on a statement, its rows
// kept in memory, moved over, searched, and written back row by row.

#include "ado/AdoInternal.h"

#include <QRegularExpression>

namespace ado {

namespace {

// Find asks this to choose between comparing strings and comparing numbers. A type outside the
// list, adEmpty included, is compared as a number unless the searched literal is itself text.
bool IsTextType(int type)
{
    return type == adBSTR || type == adChar || type == adWChar || type == adVarChar || type == adLongVarChar
           || type == adVarWChar || type == adLongVarWChar;
}

} // namespace

// ---------------------------------------------------------------- Recordset

void Recordset::Open(const QString& source, const ConnectionPtr& connection, CursorType cursor, LockType lock,
                     const QVariantList& params)
{
    if (!connection)
        throw DbError(SQLITE_MISUSE, QStringLiteral("The connection cannot be used to perform this operation."),
                      source);
    // The reference overload leaves m_connHold empty, so its caller must keep the connection alive
    // as long as the set is open. This overload shares ownership instead.
    Open(source, *connection, cursor, lock, params);
    // Set after the opening, not before: OpenSet calls Close, which resets m_connHold and would
    // drop a hold taken earlier.
    m_connHold = connection;
}

void Recordset::Open(const QString& source, Connection& connection, CursorType /*cursor*/, LockType lock,
                     const QVariantList& params)
{
    OpenSet(source, connection, lock, params, false);
}

// Opens a set that can only be read. The budget is a local, which is enough because OpenSet steps
// through every row before it returns; moving over the set later runs no SQL.
void Recordset::OpenQuery(const QString& source, const ConnectionPtr& connection, const QVariantList& params)
{
    if (!connection)
        throw DbError(SQLITE_MISUSE, QStringLiteral("The connection cannot be used to perform this operation."),
                      source);
    // A template's statement runs under the outside limits of its own.
    QueryBudget budget(*connection);
    OpenSet(source, *connection, adLockReadOnly, params, true);
    m_connHold = connection;
}

// Prepares the statement, describes its fields and reads the whole result into m_rows. The members
// that mark the set as open are assigned last, so an exception on the way leaves it closed.
void Recordset::OpenSet(const QString& source, Connection& connection, LockType lock, const QVariantList& params,
                        bool queryOnly)
{
    if (m_open)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is open."), source);
    sqlite3* db = connection.Handle();
    if (!db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), source);

    // Drops what an earlier use left behind, above all the kept INSERT and reread texts, which
    // belong to the former source and would write to the wrong table.
    Close();
    const bool readOnly = (lock == adLockReadOnly);

    // A query written outside the program is prepared and run under the
    // authorizer's watch, and kept apart from the program's own statements:
    // a kept statement of the same text was prepared without that watch.
    struct QueryOnlyWhileOpening {
        // Sets the connection's m_queryOnly for the length of OpenSet and clears it on a return
        // and on an exception alike. With on false it leaves the flag alone.
        Connection& conn;
        bool on;
        QueryOnlyWhileOpening(Connection& c, bool set) : conn(c), on(set)
        {
            if (on)
                conn.m_queryOnly = true;
        }
        ~QueryOnlyWhileOpening()
        {
            if (on)
                conn.m_queryOnly = false;
        }
        // Not copyable, as the destructor of a copy would clear the flag while the statement is
        // still being run.
        QueryOnlyWhileOpening(const QueryOnlyWhileOpening&) = delete;
        QueryOnlyWhileOpening& operator=(const QueryOnlyWhileOpening&) = delete;
    } queryOnlyGuard(connection, queryOnly);
    auto stmt = std::make_unique<Statement>(connection, source, queryOnly ? Keep::AsQuery : Keep::ByText);
    const int columns = sqlite3_column_count(stmt->get());

    // An updatable set over one table also reads each row's rowid, so that
    // changes to existing rows can be written back.
    bool withRowId = false;
    if (!readOnly && columns > 0) {
        // This map is shared by the sets of one connection and holds SQL texts worked out from a
        // source. The prefixes rowid, insert and reread, each ended by \x01, keep the three kinds
        // apart for the same source.
        QHash<QString, QString>& derived = connection.Cache()->derived;
        const QString key = QStringLiteral("rowid\x01") + source;
        auto known = derived.constFind(key);
        QString rewritten;
        if (known != derived.constEnd()) {
            rewritten = *known;
        } else {
            // Each column must come from a table, and from the same one whatever the case of its
            // name. An expression such as count(*) has no table name and ends the search, since no
            // single rowid would then stand for the row.
            QString singleTable;
            bool oneTable = true;
            for (int c = 0; c < columns && oneTable; ++c) {
                const char* table = sqlite3_column_table_name(stmt->get(), c);
                const QString t = table ? QString::fromUtf8(table) : QString();
                if (t.isEmpty())
                    oneTable = false;
                else if (singleTable.isEmpty())
                    singleTable = t;
                else if (singleTable.compare(t, Qt::CaseInsensitive) != 0)
                    oneTable = false;
            }
            static const QRegularExpression selectHead(QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b)"),
                                                       QRegularExpression::CaseInsensitiveOption);
            const auto m = selectHead.match(source);
            // SELECT Name FROM Parts becomes SELECT Parts.rowid AS __rowid__, Name FROM Parts,
            // with the table name quoted. The rowid goes in front, so the other columns keep their
            // order and shift by one.
            if (oneTable && m.hasMatch())
                rewritten = source.left(m.capturedEnd()) + QuoteIdentifier(singleTable)
                            + QStringLiteral(".rowid AS __rowid__, ") + source.mid(m.capturedEnd());
            // An empty text is stored too, and means that this source cannot be rewritten; the
            // next opening then skips the work.
            derived.insert(key, rewritten);
        }
        if (!rewritten.isEmpty()) {
            try {
                auto alt = std::make_unique<Statement>(connection, rewritten);
                // Exactly one column more than before, 4 for 3 say, shows that the rewriting added
                // the rowid and nothing else. Otherwise the first statement is kept and the set
                // has no rowids.
                if (sqlite3_column_count(alt->get()) == columns + 1) {
                    stmt = std::move(alt);
                    withRowId = true;
                }
            } catch (const DbError&) {
                // Not rewritable (an aliased table, say): the set can still add rows.
            }
        }
    }

    // Bound only now, when it is settled which of the two statements is stepped. The rewriting
    // adds no parameter, so the same list fits both.
    BindAll(db, *stmt, params);
    // What the caller sees as column 0 is column 1 of a statement that starts with the rowid.
    // Reads from SQLite add this offset, while m_index and the rows do not.
    const int first = withRowId ? 1 : 0;
    auto& known = connection.Cache()->fields;
    // Looked up by the text of the statement in use, so the rewritten text and the original have
    // entries of their own. A SELECT * whose table has gained a column gives 5 columns where 4
    // were kept, and the entry is built anew.
    auto fieldsOfStatement = known.find(stmt->sql());
    // The fields kept for the text describe this statement only if it has as many columns.
    if (fieldsOfStatement != known.end() && fieldsOfStatement->size() != static_cast<size_t>(columns)) {
        known.erase(fieldsOfStatement);
        fieldsOfStatement = known.end();
    }
    if (fieldsOfStatement == known.end()) {
        std::vector<Field> fields;
        fields.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            Field f;
            f.m_index = c;
            f.m_name = QString::fromUtf8(sqlite3_column_name(stmt->get(), c + first));
            const char* decl = sqlite3_column_decltype(stmt->get(), c + first);
            // A column without a declared type, such as an expression, stays adEmpty here and
            // takes its type from the first row read.
            f.m_type = decl ? TypeFromDeclaredBytes(decl) : adEmpty;
            const char* table = sqlite3_column_table_name(stmt->get(), c + first);
            const char* origin = sqlite3_column_origin_name(stmt->get(), c + first);
            f.m_table = table ? QString::fromUtf8(table) : QString();
            f.m_column = origin ? QString::fromUtf8(origin) : QString();
            fields.push_back(f);
        }
        fieldsOfStatement = known.insert(stmt->sql(), std::move(fields));
    }
    // A copy, because the owner and the types taken from values belong to this set alone. The kept
    // entry still says adEmpty, and the next set decides from its own first row.
    m_fields = *fieldsOfStatement;
    for (Field& f : m_fields)
        f.m_owner = this;

    int rc;
    bool typesFromValues = false;
    Connection::StepWatch watch(connection);
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(columns));
        // Only the first row decides the open types; later rows do not change them. In a set
        // without rows they remain adEmpty.
        if (!typesFromValues) {
            for (int c = 0; c < columns; ++c)
                if (m_fields[static_cast<size_t>(c)].m_type == adEmpty)
                    m_fields[static_cast<size_t>(c)].m_type = TypeFromValue(stmt->get(), c + first);
            typesFromValues = true;
        }
        for (int c = 0; c < columns; ++c)
            row.push_back(ColumnValue(stmt->get(), c + first));
        // Pushed once per row, so that m_rowIds[i] is the rowid of m_rows[i]; Update relies on the
        // two having the same length.
        if (withRowId)
            m_rowIds.push_back(sqlite3_column_int64(stmt->get(), 0));
        // The row that goes over the budget is not kept. The loop ends with SQLITE_TOOBIG, which
        // takes the same path as an error from SQLite.
        if (watch.Active() && !watch.Count(row)) {
            rc = SQLITE_TOOBIG;
            break;
        }
        m_rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        // A result cut short is thrown away whole, so the rows read so far cannot be taken for the
        // full answer.
        m_rows.clear();
        m_rowIds.clear();
        m_fields.clear();
        watch.Fail(db, rc, source);
    }
    m_hasRowIds = withRowId;

    m_conn = &connection;
    m_source = source;
    m_readOnly = readOnly;
    m_open = true;
    m_pos = 0;
}

// Pending changes are discarded, not written: a caller that wants them must call Update first.
// References handed out by Fields end here too. m_source stays, so that a later error about the
// closed set can still name its statement.
void Recordset::Close()
{
    m_open = false;
    m_conn = nullptr;
    m_connHold.reset();
    m_fields.clear();
    m_rows.clear();
    m_rowIds.clear();
    m_hasRowIds = false;
    m_pos = 0;
    m_editing = m_adding = false;
    m_buffer.clear();
    m_dirty.clear();
    m_lastInsertMask.clear();
    m_lastInsertSql.clear();
    m_rereadSql.clear();
}

void Recordset::RequireOpen() const
{
    if (!m_open)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), m_source);
}

// A row being added counts as current although it has no position yet, which lets the fields of a
// new record be filled in an empty set.
void Recordset::RequireRow() const
{
    RequireOpen();
    if (!m_adding && (m_pos < 0 || m_pos >= static_cast<int>(m_rows.size())))
        throw DbError(SQLITE_MISUSE,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                     "Requested operation requires a current record."),
                      m_source);
}

// An empty set is at both ends at once. Otherwise m_pos runs from -1, before the first row, to the
// number of rows, after the last.
bool Recordset::Bof() const
{
    RequireOpen();
    return m_rows.empty() || m_pos < 0;
}

bool Recordset::Eof() const
{
    RequireOpen();
    return m_rows.empty() || m_pos >= static_cast<int>(m_rows.size());
}

void Recordset::MoveFirst()
{
    RequireOpen();
    if (m_adding || m_editing)
        Update();
    m_pos = 0;
}

// Pending changes are written before the move, and if that fails the position stays. Update puts a
// new row last and makes it current: with 3 rows, AddNew and then MoveNext writes the row at index
// 3 and goes on to 4, which is Eof.
void Recordset::MoveNext()
{
    RequireOpen();
    if (m_adding || m_editing)
        Update();
    if (Eof())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Either BOF or EOF is True."), m_source);
    ++m_pos;
}

void Recordset::MovePrevious()
{
    RequireOpen();
    if (m_adding || m_editing)
        Update();
    if (Bof())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Either BOF or EOF is True."), m_source);
    --m_pos;
}

void Recordset::MoveLast()
{
    RequireOpen();
    if (m_adding || m_editing)
        Update();
    // An empty set stays at 0, where Bof and Eof both hold; -1 would be wrong for the moves that
    // follow.
    m_pos = m_rows.empty() ? 0 : static_cast<int>(m_rows.size()) - 1;
}

int Recordset::RecordCount() const
{
    RequireOpen();
    return static_cast<int>(m_rows.size());
}

// Returns the first match, so of two columns with the same name the later one is reached by its
// index only. A closed set has no fields and gives -1 without an error.
int Recordset::FieldIndex(const QString& name) const
{
    // Names that match ignoring case are as long as each other: the length
    // passes over most columns before the slower comparison.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].m_name.size() == name.size() && m_fields[i].m_name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool Recordset::HasField(const QString& name) const
{
    return FieldIndex(name) >= 0;
}

// The reference points into m_fields and is good until the set is closed.
Field& Recordset::Fields(int index)
{
    RequireOpen();
    if (index < 0 || index >= static_cast<int>(m_fields.size()))
        throw DbError(
            SQLITE_RANGE,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."),
            m_source);
    return m_fields[static_cast<size_t>(index)];
}

Field& Recordset::Fields(const QString& name)
{
    RequireOpen();
    const int index = FieldIndex(name);
    if (index < 0)
        throw DbError(SQLITE_RANGE,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                     "ordinal: %1.")
                          .arg(name),
                      m_source);
    return m_fields[static_cast<size_t>(index)];
}

// A value set since the edit began wins over the stored row. In a new record an untouched field is
// null; in an edited one it shows the row's value. Rows keep values as read, and the conversion to
// the field's type happens here on each call. The index is not checked.
QVariant Recordset::CurrentValue(int index) const
{
    RequireRow();
    const int type = m_fields[static_cast<size_t>(index)].m_type;
    if (m_adding || m_editing) {
        if (m_dirty[static_cast<size_t>(index)])
            return ValueForType(m_buffer[static_cast<size_t>(index)], type);
        if (m_adding)
            return QVariant();
    }
    return ValueForType(m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(index)], type);
}

void Recordset::SetCurrentValue(int index, const QVariant& value)
{
    RequireRow();
    if (m_readOnly)
        throw DbError(SQLITE_READONLY,
                      QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                                     "provider, or of the selected locktype."),
                      m_source);
    // The first assignment to a row starts the edit by itself. Only m_dirty tells a field set to
    // null from one left alone, as both are null in m_buffer.
    if (!m_adding && !m_editing) {
        m_editing = true;
        m_buffer.assign(m_fields.size(), QVariant());
        m_dirty.assign(m_fields.size(), false);
    }
    // A set without rowids still accepts the change here; it is Update that refuses it.
    m_buffer[static_cast<size_t>(index)] = value;
    m_dirty[static_cast<size_t>(index)] = true;
}

// m_pos does not move until Update has written the row, so CancelUpdate returns to the record that
// was current before.
void Recordset::AddNew()
{
    RequireOpen();
    if (m_readOnly)
        throw DbError(SQLITE_READONLY,
                      QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                                     "provider, or of the selected locktype."),
                      m_source);
    if (m_adding || m_editing)
        Update();
    m_adding = true;
    m_buffer.assign(m_fields.size(), QVariant());
    m_dirty.assign(m_fields.size(), false);
}

void Recordset::CancelUpdate()
{
    m_adding = m_editing = false;
    m_buffer.clear();
    m_dirty.clear();
}

// Writes the fields marked in m_dirty as one INSERT or UPDATE, then brings the rows in memory into
// line. If it throws before the end, the edit stays pending: the caller may correct the value and
// try again, or call CancelUpdate.
void Recordset::Update()
{
    RequireOpen();
    if (!m_adding && !m_editing)
        return;
    sqlite3* db = m_conn->Handle();
    if (!db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), m_source);

    QString table;
    QStringList columns;
    QVariantList values;
    std::vector<int> written;
    // Filling the same fields for row after row gives the same INSERT, so its text is reused as
    // long as m_dirty equals the mask it was built for.
    bool sameInsert = m_adding && !m_lastInsertSql.isEmpty() && m_dirty == m_lastInsertMask;
    QString insertKey;
    if (m_adding && !sameInsert) {
        insertKey = QStringLiteral("insert\x01") + m_source + QLatin1Char('\x01');
        // One digit per field: with three fields of which the first and third are set, the key
        // ends in 101. Another set on the same source finds the text by it.
        for (bool dirty : m_dirty)
            insertKey += dirty ? QLatin1Char('1') : QLatin1Char('0');
        auto known = m_conn->Cache()->derived.constFind(insertKey);
        if (known != m_conn->Cache()->derived.constEnd()) {
            m_lastInsertSql = *known;
            m_lastInsertMask = m_dirty;
            sameInsert = true;
        }
    }
    // Runs even when the INSERT is already known, since the values are new each time. They are
    // gathered in field order, the order in which the kept text lists its columns.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_dirty[i])
            continue;
        const Field& f = m_fields[i];
        if (f.m_table.isEmpty() || f.m_column.isEmpty())
            throw DbError(SQLITE_READONLY, QStringLiteral("Field '%1' cannot be updated.").arg(f.m_name), m_source);
        if (table.isEmpty())
            table = f.m_table;
        else if (table.compare(f.m_table, Qt::CaseInsensitive) != 0)
            throw DbError(SQLITE_READONLY, QStringLiteral("Fields of more than one table cannot be updated together."),
                          m_source);
        if (!sameInsert)
            columns << QuoteIdentifier(f.m_column);
        values << m_buffer[i];
        written.push_back(static_cast<int>(i));
    }
    // With no field set, no column has named the table yet, so the first field's table is taken.
    if (table.isEmpty() && !m_fields.empty())
        table = m_fields.front().m_table;
    const QString quotedTable = QuoteIdentifier(table);

    if (m_adding) {
        QString sql;
        if (sameInsert) {
            sql = m_lastInsertSql;
        } else if (columns.isEmpty()) {
            // An INSERT with an empty column list is no valid SQL in SQLite; this form creates a
            // row made of defaults.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable);
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quotedTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        // The text depends on which fields are set and not on their values, so it stays right even
        // if the execution below fails.
        if (!insertKey.isEmpty())
            m_conn->Cache()->derived.insert(insertKey, sql);
        m_lastInsertSql = sql;
        m_lastInsertMask = m_dirty;
        m_conn->Execute(sql, values);
        // Read straight after the INSERT, before another one on this connection can replace it.
        const qint64 rowid = sqlite3_last_insert_rowid(db);
        // The new row joins the set as it now stands in the table.
        std::vector<QVariant> row(m_fields.size());
        bool reread = false;
        try {
            // Reading the row back shows what the buffer cannot: column defaults, the integer key
            // SQLite assigned and conversions by column affinity.
            if (m_rereadSql.isEmpty()) {
                const QString key = QStringLiteral("reread\x01") + m_source;
                QHash<QString, QString>& derived = m_conn->Cache()->derived;
                m_rereadSql = derived.value(key);
                if (m_rereadSql.isEmpty()) {
                    QStringList cols;
                    // A field without a column of its own is selected as NULL, which keeps column
                    // c of the result in step with field c.
                    for (const Field& f : m_fields)
                        cols << (f.m_column.isEmpty() ? QStringLiteral("NULL") : QuoteIdentifier(f.m_column));
                    m_rereadSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                      .arg(cols.join(QStringLiteral(", ")), quotedTable);
                    derived.insert(key, m_rereadSql);
                }
            }
            Statement s(*m_conn, m_rereadSql);
            BindAll(db, s, {rowid});
            if (sqlite3_step(s.get()) == SQLITE_ROW) {
                for (int c = 0; c < static_cast<int>(m_fields.size()); ++c)
                    row[static_cast<size_t>(c)] = ColumnValue(s.get(), c);
                reread = true;
            }
        } catch (const DbError&) {
        }
        // The row is already in the table, so a failed reread must not look like a failed insert.
        // The set then shows the values that were given, and null for the rest.
        if (!reread)
            for (size_t i = 0; i < m_fields.size(); ++i)
                row[i] = m_dirty[i] ? m_buffer[i] : QVariant();
        m_rows.push_back(std::move(row));
        // A set without rowids gets none here either, so a row just added to it cannot be edited
        // through it afterwards.
        if (m_hasRowIds)
            m_rowIds.push_back(rowid);
        m_pos = static_cast<int>(m_rows.size()) - 1;
    } else {
        if (!m_hasRowIds || m_rowIds.size() != m_rows.size())
            throw DbError(SQLITE_READONLY, QStringLiteral("The record cannot be updated in this record set."),
                          m_source);
        if (!columns.isEmpty()) {
            QStringList sets;
            for (const QString& c : columns)
                sets << c + QStringLiteral(" = ?");
            // The rowid goes last to match the last mark: for two fields the text is SET a = ?, b
            // = ? WHERE rowid = ?, with three values.
            values << QVariant(static_cast<qlonglong>(m_rowIds[static_cast<size_t>(m_pos)]));
            m_conn->Execute(
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quotedTable, sets.join(QStringLiteral(", "))),
                values);
            // The row in memory changes only after the UPDATE has succeeded. It takes the values
            // as they were set and is not read back, unlike an added row.
            for (int i : written)
                m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(i)] = m_buffer[static_cast<size_t>(i)];
        }
    }
    m_adding = m_editing = false;
    m_buffer.clear();
    m_dirty.clear();
}

// Searches forward from the current row, that row included, and stops on the first match; without
// one the set ends at Eof. To find the next match, call MoveNext first, or the same row is found
// again.
void Recordset::Find(const QString& criteria)
{
    RequireOpen();
    // [Part No] >= 10 gives the name Part No, the operator >= and the literal 10. The
    // two-character operators come first among the alternatives, or <> 5 would be read as < with
    // the literal > 5.
    static const QRegularExpression re(
        QStringLiteral("^\\s*\\[?([A-Za-z_][A-Za-z0-9_ ]*?)\\]?\\s*(<>|<=|>=|=|<|>|\\bLIKE\\b)\\s*(.+?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(criteria);
    if (!m.hasMatch())
        throw DbError(SQLITE_ERROR,
                      QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or "
                                     "are in conflict with one another."),
                      criteria);
    const int index = FieldIndex(m.captured(1).trimmed());
    if (index < 0)
        throw DbError(SQLITE_RANGE, QStringLiteral("Item cannot be found in the collection: %1.").arg(m.captured(1)),
                      criteria);
    const QString op = m.captured(2).toUpper();
    QString literal = m.captured(3);
    QVariant wanted;
    bool textual = false;
    // 'O''Brien' becomes O'Brien. The length test keeps a lone quote from counting as both the
    // opening and the closing one.
    if (literal.size() >= 2
        && ((literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')))
            || (literal.startsWith(QLatin1Char('#')) && literal.endsWith(QLatin1Char('#'))))) {
        wanted = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        textual = true;
    } else {
        // Without quotes, 12.5 is a number, and anything that does not parse as one is taken as
        // text.
        bool ok = false;
        const double d = literal.toDouble(&ok);
        if (ok)
            wanted = d;
        else {
            wanted = literal;
            textual = true;
        }
    }
    QRegularExpression like;
    if (op == QLatin1String("LIKE")) {
        // Escaping comes first, so that a dot or bracket in the literal matches only itself. M?*
        // is escaped to M\?\* and then becomes M.* with a dot for the question mark before it,
        // that is M..*, and the whole value has to match.
        QString pattern = QRegularExpression::escape(wanted.toString());
        pattern.replace(QStringLiteral("\\*"), QStringLiteral(".*")).replace(QStringLiteral("%"), QStringLiteral(".*"));
        pattern.replace(QStringLiteral("\\?"), QStringLiteral(".")).replace(QStringLiteral("_"), QStringLiteral("."));
        like =
            QRegularExpression(QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption);
    }

    // After a move before the first row the position is -1, which is no index into m_rows.
    if (m_pos < 0)
        m_pos = 0;
    for (; m_pos < static_cast<int>(m_rows.size()); ++m_pos) {
        const QVariant v = ValueForType(m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(index)],
                                        m_fields[static_cast<size_t>(index)].m_type);
        // A null matches no criterion, not even <>.
        if (v.isNull())
            continue;
        int cmp;
        if (op == QLatin1String("LIKE")) {
            if (like.match(v.toString()).hasMatch())
                return;
            continue;
        }
        // One textual side is enough to compare as strings, ignoring case. In a text column, "10"
        // therefore satisfies < 9, because the character 1 sorts before 9.
        if (textual || IsTextType(m_fields[static_cast<size_t>(index)].m_type)) {
            cmp = QString::compare(v.toString(), wanted.toString(), Qt::CaseInsensitive);
        } else {
            bool ok = false;
            const double a = v.toDouble(&ok);
            // A value that is no number is passed over for each operator, <> included.
            if (!ok)
                continue;
            const double b = wanted.toDouble();
            cmp = a < b ? -1 : (a > b ? 1 : 0);
        }
        if ((op == QLatin1String("=") && cmp == 0) || (op == QLatin1String("<>") && cmp != 0)
            || (op == QLatin1String("<") && cmp < 0) || (op == QLatin1String(">") && cmp > 0)
            || (op == QLatin1String("<=") && cmp <= 0) || (op == QLatin1String(">=") && cmp >= 0))
            return;
    }
}

} // namespace ado
