#pragma once
// Small limits for statements from outside the program while the object
// lives, so that a test of a query without end ends in a second.

#include "ado/Ado.h"

class QueryLimitsScope {
public:
    explicit QueryLimitsScope(const ado::QueryLimits& limits = {1000, 32LL * 1024 * 1024})
        : m_saved(ado::OutsideQueryLimits())
    {
        ado::SetOutsideQueryLimits(limits);
    }
    ~QueryLimitsScope() { ado::SetOutsideQueryLimits(m_saved); }
    QueryLimitsScope(const QueryLimitsScope&) = delete;
    QueryLimitsScope& operator=(const QueryLimitsScope&) = delete;

private:
    ado::QueryLimits m_saved;
};

// The limits under which a query that computes without a row runs into the
// time limit, and those under which one that returns rows without end runs
// into the size limit first: it gets time enough to fill 32 MB on a slow,
// loaded machine (a sanitizer build under a full test run).
inline ado::QueryLimits TimeLimitFirst()
{
    return {1000, 32LL * 1024 * 1024};
}
inline ado::QueryLimits SizeLimitFirst()
{
    return {60000, 32LL * 1024 * 1024};
}
