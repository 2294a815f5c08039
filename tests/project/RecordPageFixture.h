#pragma once
// The fixture of the record page tests: a 2003 project with its sponsor
// (and as many customers and sites as a test asks for) in the project store
// and loaded into the working database; fake hubs under the hubs' names that
// record what the pages report back; guided-entry rows of the test's own.

#include "PageFixture.h"

#include <QStringList>

class FakeHubs {
public:
    FakeHubs();
    // The real pages come back under their names.
    ~FakeHubs();
    FakeHubs(const FakeHubs&) = delete;
    FakeHubs& operator=(const FakeHubs&) = delete;
};

struct StepRow {
    QString name;
    int fieldType;
    QString prompt;
    bool required;
    QString description;
};

class RecordPageTest : public PageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds records to the project in the store and reloads the working project.
    void AddCustomers(int count);
    void AddSites(int count);
    void LoadIntoWorking();

    // Opens a page as a hub does: the hub shown, pushed and hidden.
    FakePage* OpenHub(const QString& hubName = QStringLiteral("frmApplicationScope"));

    // Replaces the form's guided-entry rows by these.
    static void UseStepRows(const QString& formName, const QList<StepRow>& rows);

    // Types text into a box as the user does (key by key, within its limit).
    static void Type(QWidget* box, const QString& text);

    qint16 m_projectID = 0;
    qint16 m_sponsorID = 0;
    FakeHubs* m_hubs = nullptr;
};
