// One small function per measure wizard: what a user types on each sheet of
// that measure type (and calculation method) from the first sheet to the
// results sheet's OK, which brings the measure page back.
#include "EndToEndDriver.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

const QString kMeasurePage = QStringLiteral("frmMeasureData1");

// After a results sheet: the 2001 peak demand worksheet comes first for
// electric measures; its OK goes back to the measure page.
void FinishAtMeasurePage()
{
    if (IsShown(QStringLiteral("frmPeak"))) {
        Page* peak = Shown(QStringLiteral("frmPeak"));
        Click(peak, QStringLiteral("cmdOK"));
    }
    EXPECT_TRUE(IsShown(kMeasurePage)) << "the wizard did not return to the measure page";
}

// Engineering Calculations: a constant electric load, measured before and
// vendor data after.
void General(qint16, const MeasureEntry& m)
{
    Page* sheet1 = Shown(QStringLiteral("frmGeneral1"));
    ASSERT_NE(sheet1, nullptr);
    Type(sheet1, QStringLiteral("txtProcessDescription"), m.description);
    Choose(sheet1, QStringLiteral("cmbLoadType"), QStringLiteral("Constant"));
    Choose(sheet1, QStringLiteral("cmbMeasureType"), QStringLiteral("Other Electric"));
    Type(sheet1, QStringLiteral("txtBaseLoadDescription"), QStringLiteral("Metered for two weeks"));
    Type(sheet1, QStringLiteral("txtBaseLoad"), QStringLiteral("42.5"));
    Type(sheet1, QStringLiteral("txtBaseHourDescription"), QStringLiteral("Production logs"));
    Type(sheet1, QStringLiteral("txtBaseHour"), QStringLiteral("6200"));
    Click(sheet1, QStringLiteral("cmdOK"));

    Page* sheet2 = Shown(QStringLiteral("frmGeneral2"));
    ASSERT_NE(sheet2, nullptr);
    Type(sheet2, QStringLiteral("txtPropLoadDescription"), QStringLiteral("Vendor data of the new equipment"));
    Type(sheet2, QStringLiteral("txtPropLoad"), QStringLiteral("31.0"));
    Type(sheet2, QStringLiteral("txtPropHourDescription"), QStringLiteral("Same production schedule"));
    Type(sheet2, QStringLiteral("txtPropHour"), QStringLiteral("6200"));
    Click(sheet2, QStringLiteral("cmdOK"));

    Page* sheet3 = Shown(QStringLiteral("frmGeneral3"));
    ASSERT_NE(sheet3, nullptr);
    Click(sheet3, QStringLiteral("cmdOK"));
    FinishAtMeasurePage();
}

} // namespace

WizardDriver DriverFor(qint16 type, qint16 method)
{
    if (method == 3 || type == 0)
        return &General;
    return nullptr;
}

QList<MeasureEntry> SampleMeasures(qint16 year)
{
    QList<MeasureEntry> out;
    const auto add = [&](const char* name, qint16 type, qint16 method, int site, const char* cost, const char* what) {
        MeasureEntry m;
        m.name = QString::fromLatin1(name);
        m.type = type;
        m.method = method;
        m.site = site;
        m.cost = QString::fromLatin1(cost);
        m.description = QString::fromLatin1(what);
        out << m;
    };
    add("Chilled water pumps", 0, 3, 1, "18500", "Trim the impellers of the chilled water pumps");
    (void)year;
    return out;
}

} // namespace e2e
