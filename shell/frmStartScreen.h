#pragma once
// The start screen: the program's first page and main menu. Loading it runs
// the start-up; unloading it ends the application.

#include "shell/Page.h"
#include "ui/CommonDialog.h"

#include <QColor>

class QFrame;
class QLabel;
class QMenuBar;
class QAction;

class frmStartScreen : public Page {
    Q_OBJECT
public:
    frmStartScreen();

    // The application's one file dialog, whose settings stay from one use to the next.
    CommonDialog CommonDialog1;

    // Picture buttons 1 to 4 (First-Time Users, Create or Edit Applications,
    // Program Procedures Manual, Energy Savings Calculator).
    QFrame* PictureButton(int k) const;
    // Every picture button but keep (0 to 4) back to the normal colour.
    void ResetMenuHighlight(int keep);
    // Highlights picture button k and returns the others to normal.
    void HighlightPictureButton(int k);

    QMenuBar* MenuBar() const { return m_menuBar; }

    void FormLoad() override;
    void FormUnload() override;
    void FormActivate() override;

    static const QColor kNormalColor;
    static const QColor kHighlightColor;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void OnOK() override;
    void OnMainPage() override;
    void OnHelp() override;
    void OnCancel() override {}
    void OnSave() override {}

    // Commands of the picture buttons, the hidden buttons and the menu.
    virtual void FirstTimeUsers();
    virtual void CreateEditApp();
    virtual void HelpManual();
    virtual void EnergySavCalc();
    virtual void FileOpen();
    virtual void FileImport();
    virtual void ShowAbout();
    virtual void NewApp();
    virtual void EditApp();
    virtual void GeneralHelp();
    virtual void PeakWrkSht();
    // The recovery of unsaved work and the command line.
    virtual void RecoverAndRunCommandLine();

private:
    // Watches picture button k (its box and caption) for the pointer and clicks.
    void BindPictureButton(int k, QFrame* box, QLabel* label);
    void PictureButtonClicked(int k);

    QWidget* m_body = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QFrame* m_pictureButtons[4] = {};
    QLabel* m_pictureLabels[4] = {};
    QLabel* m_image1 = nullptr;
    QLabel* m_lblProjtitle = nullptr;
    QLabel* m_lblAdministrators = nullptr;
};
