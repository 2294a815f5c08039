#pragma once
// Page tests of the cooling-unit and supply-fan drive measures: one open
// project with a site, a cooling-unit measure (10) and a supply-fan drive
// measure (11), both on building description 20 (test definition 900 of
// 1,000 ft2 scaled to 4,000 ft2, Sacramento, weekdays 8:00-17:00), the test's
// own cooling system types and rates, and the engine of the test's choice
// (the fake engine library, the real one, or none) through the activation
// layer.

#include "MeasureFixture.h"

#include "FakeEngineControl.h"

#include <QStringList>
#include <QTemporaryDir>

#include <string>

// The definition 900 rows, weather row 900 (station 11), description 20 and week 30.
void InsertTestBuildingRows(const ado::ConnectionPtr& conn);

// A page reached by name from the sheets, recording how it was opened.
class FakeNextPage : public Page {
public:
    explicit FakeNextPage(const QString& name, bool unloadsItself = false) : Page(name), m_unloadsItself(unloadsItself)
    {
    }
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void DoFormDisplayID(qint16 iMeasureID) override;
    static inline QStringList opened;

private:
    bool m_unloadsItself;
};

class HvacMeasureTest : public MeasureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens programme year `year` with the two measures and their rows (SetUp opens 2003).
    void UseYear(qint16 year);
    // Registers the engine classes to that library (FAKE_ENGINE_LIBRARY or VORN_ENGINE_LIBRARY).
    void RegisterEngine(const char* library);

    // Stands a FakeNextPage in for that page until the end of the test.
    void UseFakePage(const QString& name, bool unloadsItself = false);

    // The stored savings of a measure: Measure.<column>.
    static double Stored(qint16 measureID, const char* column);

    // The fake engine's controls.
    PFN_FakeEngine_Reset m_reset = nullptr;
    PFN_FakeEngine_SetResults m_setResults = nullptr;
    PFN_FakeEngine_FailAt m_failAt = nullptr;
    PFN_FakeEngine_CallLog m_log = nullptr;
    PFN_FakeEngine_GetEquipmentCall m_equipment = nullptr;

private:
    QStringList m_fakes;
    QTemporaryDir m_regDir;
    std::string m_registration;
    void* m_fake = nullptr;
};
