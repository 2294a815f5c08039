#pragma once
// The fixture of the lighting tests: a temporary program folder in programme
// year 2003 whose fixture catalogue is the tests' own small one (the shipped
// catalogue may change), a lighting retrofit measure 7 and a controls measure 8.

#include "PageFixture.h"

class LightingTest : public PageTest {
protected:
    void SetUp() override;

    // Puts the tests' catalogue in place of the shipped one.
    static void UseTestCatalogue();
    // Sets the programme year (working connection included).
    static void UseYear(qint16 year);

    static constexpr qint16 kRetrofit = 7;
    static constexpr qint16 kControls = 8;
};
