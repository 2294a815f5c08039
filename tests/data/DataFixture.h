#pragma once
// A temporary program folder with the six databases open and programme year
// 2003 chosen, plus small helpers to put fixture rows in and read them back.

#include "data/GlobalVars.h"

#include "TempProgramFolder.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2003);
        DataChanged = false;
    }

    static void Exec(const ado::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {})
    {
        conn->Execute(sql, params);
    }
    static void Work(const QString& sql, const QVariantList& params = {}) { Exec(WorkingConnection, sql, params); }
    static void Store(const QString& sql, const QVariantList& params = {}) { Exec(StoreConnection, sql, params); }

    // The first column of the first row of a query, or an invalid QVariant.
    static QVariant Scalar(const ado::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {});
    // Every row of a query, each as its list of values.
    static QList<QVariantList> Rows(const ado::ConnectionPtr& conn, const QString& sql,
                                    const QVariantList& params = {});
    static int Count(const ado::ConnectionPtr& conn, const QString& table, const QString& where = QString());

    TempProgramFolder m_folder;
};
