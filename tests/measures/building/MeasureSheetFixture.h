#pragma once
// The fixture of the economizer and cool-roof sheet tests: a page test on a
// temporary program folder of programme year 2003 with the measure's own
// rates, and the engine component registered on demand (the fake engine
// library or the real one) through a registration file of the test's own.

#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/ReportFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include "ComActivation.h"
#include "FakeEngineControl.h"
#include "PageFixture.h"
#include "VornComRegistry.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <string>

// Stands in for the measure page: remembers which measure it was asked to show.
class FakeMeasurePage : public FakePage {
public:
    FakeMeasurePage() : FakePage(QStringLiteral("frmMeasureData1")) {}
    void DoFormDisplayID(qint16 iMeasureID) override { shownMeasures << iMeasureID; }
    static inline QList<qint16> shownMeasures;
};

class MeasureSheetTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // A fake that an earlier test put in a page's place never stands in for it here.
        RegisterBuildingPages();
        SetYearValues(2003);
        ProjectType = 1;
        SubmittalLevel = 2;
        EntryMethod = 2;
        AppMode = 2;
        ASSERT_TRUE(m_regDir.isValid());
        m_registration = m_regDir.filePath(QStringLiteral("ComRegistry.reg")).toStdString();
        com::SetRegistrationFile(m_registration);
        m_fake = dlopen(FAKE_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_fake, nullptr) << dlerror();
        m_reset = reinterpret_cast<PFN_FakeEngine_Reset>(dlsym(m_fake, "FakeEngine_Reset"));
        m_setResults = reinterpret_cast<PFN_FakeEngine_SetResults>(dlsym(m_fake, "FakeEngine_SetResults"));
        m_failAt = reinterpret_cast<PFN_FakeEngine_FailAt>(dlsym(m_fake, "FakeEngine_FailAt"));
        m_bldgCall = reinterpret_cast<PFN_FakeEngine_GetBldgCall>(dlsym(m_fake, "FakeEngine_GetBldgCall"));
        m_bldgCount = reinterpret_cast<PFN_FakeEngine_BldgCallCount>(dlsym(m_fake, "FakeEngine_BldgCallCount"));
        m_equipment = reinterpret_cast<PFN_FakeEngine_GetEquipmentCall>(dlsym(m_fake, "FakeEngine_GetEquipmentCall"));
        ASSERT_TRUE(m_reset && m_setResults && m_failAt && m_bldgCall && m_bldgCount && m_equipment);
        m_reset();

        // Rates of the test's own: other electric 0.10 $/kWh, gas 0.50 $/therm.
        Exec(QStringLiteral("DELETE FROM EndUseType"));
        Exec(QStringLiteral("INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, "
                            "IncentiveCalcL, DemandIncentive, DemandIncentiveL) VALUES "
                            "(3, 'Gas', 0.5, 0.5, 0.5, 0.5, 0, 0), (4, 'Other', 0.1, 0.1, 0.1, 0.1, 0, 0)"));
        Exec(QStringLiteral("DELETE FROM Utility"));
        Exec(QStringLiteral("INSERT INTO Utility (ID, FullName, Name) VALUES (1, 'Halvor Power', 'Halvor'), "
                            "(2, 'Norvale Gas', 'Norvale')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, UtilityID) VALUES (1, 'Test Project', 2)"));
        Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (3, 'Main Plant')"));
        DialogScript::Instance().Reset();
        TakeSavingsNotComputed();
        FakeMeasurePage::shownMeasures.clear();
        DataChanged = false;
    }

    void TearDown() override
    {
        EXPECT_EQ(DialogScript::Instance().PendingAnswers(), 0);
        DialogScript::Instance().Reset();
        PageTest::TearDown();
        com::CoFreeUnusedLibraries();
        com::SetRegistrationFile("");
        if (m_fake)
            dlclose(m_fake);
    }

    // Cancel on a first sheet opened from the measure page: back along the
    // stack, and at submittal levels 1 and 2 the measure page shows the measure again.
    void ExpectCancelReturnsToTheMeasurePage(const QString& sheetName, qint16 measure)
    {
        RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new FakeMeasurePage; });
        for (qint16 level : {qint16(2), qint16(3)}) {
            SCOPED_TRACE(level);
            SubmittalLevel = level;
            FakeMeasurePage::shownMeasures.clear();
            Page* measurePage = Load(QStringLiteral("frmMeasureData1"));
            PushForm(measurePage);
            measurePage->hide();
            Page* sheet = Load(sheetName);
            ASSERT_NE(sheet, nullptr);
            sheet->DoFormDisplay(1, 2, 3, measure);
            Press(sheet, QStringLiteral("cmdCancel"));
            ProcessEvents();
            EXPECT_EQ(FindLoadedForm(sheetName), nullptr);
            EXPECT_TRUE(measurePage->isVisible());
            // An empty list is checked with isEmpty(): Qt compares two empty lists with a
            // memcmp of null pointers, which the undefined-behaviour sanitizer reports.
            if (level == 2)
                EXPECT_EQ(FakeMeasurePage::shownMeasures, QList<qint16>{measure});
            else
                EXPECT_TRUE(FakeMeasurePage::shownMeasures.isEmpty());
            UnloadAllForms();
            ResetFormStack();
            ProcessEvents();
        }
        UnregisterPage(QStringLiteral("frmMeasureData1"));
    }

    // Project 1 as a submittal report reads it: its sponsor, its site 3 and the measure.
    static void LinkProjectRecords(qint16 measure)
    {
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Coastal Energy Services')"));
        Exec(QStringLiteral("UPDATE Project SET SponsorID = 1, Type = 1 WHERE ID = 1"));
        Exec(QStringLiteral("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, 3)"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, ?)"), {measure});
    }
    // The project's application report, as text.
    QString ApplicationReport()
    {
        const QString path = m_folder.File(QStringLiteral("application.htm"));
        SaveProject();
        WriteSubmittalReport(path, 1, 2);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void RegisterEngine(const char* library)
    {
        vorn::registry::RegistryFile reg;
        reg.Load(m_registration);
        for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD, &CLSID_Vorn2K_Boiler}) {
            const std::string key = std::string(vorn::registry::kClassesRoot) + "\\CLSID\\"
                                    + vorn::registry::GuidToString(*clsid) + "\\InprocServer32";
            reg.SetValue(key, "", library);
        }
        ASSERT_TRUE(reg.Save(m_registration));
    }

    static QString Text(const QWidget* page, const char* name)
    {
        const auto* label = Find<QLabel>(page, QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
    static double Stored(const char* column, qint16 measure)
    {
        return Value(QStringLiteral("SELECT %1 FROM Measure WHERE ID = ?").arg(QLatin1String(column)), {measure})
            .toDouble();
    }
    static QString MissingData(qint16 measure)
    {
        return Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = ?"), {measure}).toString().trimmed();
    }

    QTemporaryDir m_regDir;
    std::string m_registration;
    void* m_fake = nullptr;
    PFN_FakeEngine_Reset m_reset = nullptr;
    PFN_FakeEngine_SetResults m_setResults = nullptr;
    PFN_FakeEngine_FailAt m_failAt = nullptr;
    PFN_FakeEngine_GetBldgCall m_bldgCall = nullptr;
    PFN_FakeEngine_BldgCallCount m_bldgCount = nullptr;
    PFN_FakeEngine_GetEquipmentCall m_equipment = nullptr;
};
