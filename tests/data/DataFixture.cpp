/*
 * Reads fixture data back from whichever connection is passed in. Rows and Scalar each open a
 * forward-only, read-only recordset, copy the values out and close it, while Count builds a
 * statement and leaves the reading to Scalar.
 */
#include "DataFixture.h"

QVariant DataTest::Scalar(const ado::ConnectionPtr& conn, const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    QVariant v;
    if (!rs.Eof())
        v = rs.Fields(0).Value();
    rs.Close();
    return v;
}

int DataTest::Count(const ado::ConnectionPtr& conn, const QString& table, const QString& where)
{
    // Table and filter become part of the SQL text as they are, so "ID = 41" gives "... WHERE ID =
    // 41".
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return Scalar(conn, sql).toInt();
}

QList<QVariantList> DataTest::Rows(const ado::ConnectionPtr& conn, const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    QList<QVariantList> rows;
    while (!rs.Eof()) {
        QVariantList row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row << rs.Fields(i).Value();
        rows << row;
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}
