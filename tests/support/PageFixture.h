#pragma once
// The fixture of page tests: a temporary program folder with the six
// databases open, pages loaded by form name, buttons and picture boxes
// pressed by object name, and every page unloaded after the test.
// Dialogs are scripted through DialogScript.

#include "data/GlobalVars.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"

#include "DialogScript.h"
#include "TempProgramFolder.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

class QComboBox;

class PageTest : public ::testing::Test {
protected:
    // Loads the start screen, which runs the program's start-up on the
    // temporary program folder (globals, the six databases, an empty stack).
    void SetUp() override;
    // Unloads every page and lets the deferred deletes run.
    void TearDown() override;

    // The page of that form name, loaded when needed; fails the test when none is registered.
    static Page* Load(const QString& formName);
    template <class T>
    static T* LoadAs(const QString& formName)
    {
        return qobject_cast<T*>(Load(formName));
    }

    // The widget of that object name on the page (the first one found).
    template <class T = QWidget>
    static T* Find(const QWidget* page, const QString& name)
    {
        return page ? page->findChild<T*>(name) : nullptr;
    }
    // Presses a button, a menu entry or a picture box (with its label) by object name.
    static void Press(QWidget* page, const QString& name);
    // Clicks a shown list on its text, away from its arrow; true when the
    // list opened (it is closed again).
    static bool ClickOnTextOpens(QComboBox* list);
    // Lets posted events (deferred deletes, repaints) run.
    static void ProcessEvents();

    // Writes a PDF file of the given number of pages below the program folder.
    void MakePdf(const QString& relative, int pages);

    // Statements and single values on a connection (the working database by default).
    static void Exec(const QString& sql, const QVariantList& params = {}, const ado::ConnectionPtr& conn = nullptr);
    static QVariant Value(const QString& sql, const QVariantList& params = {},
                          const ado::ConnectionPtr& conn = nullptr);

    // The text a report template writes for a record, printed into the program folder.
    QString PrintTemplate(const QString& templateName, qint16 recordID);
    // The texts of the cells of the printed table row that holds `caption` (the
    // first such row after `from`, or in the whole text when it is empty),
    // without markup, the caption's own cell first; empty when there is none.
    static QStringList PrintedRowCells(const QString& html, const QString& caption, const QString& from = QString());

    TempProgramFolder m_folder;
    Page* m_start = nullptr;
};

// A page with the standard frame and nothing else, for the tests of the
// page framework; counts the page operations called on it.
class FakePage : public Page {
    Q_OBJECT
public:
    explicit FakePage(const QString& formName);
    void SaveData() override;
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void ReturnFromForm(const QString& sFormName) override;

    // Adds a control of type T named name to the page (or to parent).
    template <class T>
    T* Add(const QString& name, QWidget* parent = nullptr)
    {
        T* w = new T(parent ? parent : this);
        w->setObjectName(name);
        return w;
    }

    int saveDataCalls = 0;
    bool throwInSaveData = false;
    QList<QList<qint16>> displays; // the IDs of every DoFormDisplay call
    QStringList returns;           // the names of every ReturnFromForm call
};

// Registers FakePage under each name for the life of the object; then the
// registration each name had before (the program's own page or none) is back.
class FakePages {
public:
    explicit FakePages(const QStringList& names);
    ~FakePages();
    FakePages(const FakePages&) = delete;
    FakePages& operator=(const FakePages&) = delete;

private:
    QList<QPair<QString, PageFactory>> m_replaced; // each name and its earlier factory
};
