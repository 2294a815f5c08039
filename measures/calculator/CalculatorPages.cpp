// The reference-table calculator pages by form name.

#include "measures/calculator/CalculatorPages.h"

#include "measures/calculator/frmCalcSavings1.h"
#include "measures/calculator/frmCalcSavings2.h"
#include "measures/calculator/frmCalcSavingsComparison.h"
#include "shell/PageRegistry.h"

// Ties each calculator form name to a function that creates a new page on every call, so
// registering builds no page; the names must match those used to open the sheets.
void RegisterCalculatorPages()
{
    RegisterPage(QStringLiteral("frmCalcSavings1"), [] { return new frmCalcSavings1; });
    RegisterPage(QStringLiteral("frmCalcSavings2"), [] { return new frmCalcSavings2; });
    RegisterPage(QStringLiteral("frmCalcSavingsComparison"), [] { return new frmCalcSavingsComparison; });
}
