#pragma once
// Database access shared by every page: opening files, lookups, accessors.

#include "ado/Ado.h"

#include <QString>

// Opens the database file at path on a new connection. On success the
// connection conn referred to is closed, conn refers to the new one and the
// result is true; otherwise conn is left as it was. Never throws.
bool OpenDatabaseFile(const QString& path, ado::ConnectionPtr& conn);

// Points the connection object conn at the database file at path. Returns
// true when it is open on that file; otherwise tries to reopen the file it
// held before and returns false. Never throws.
bool ReopenConnection(ado::Connection& conn, const QString& path);
