#pragma once
// The base of every page: the page interface (operations that other pages
// call without knowing the page's class), the standard page frame (header and
// footer with their buttons) and the standard handlers of the page contract.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// Geometry is given in twips and placed at 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
// Places a widget at left, top with width x height, all in twips.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);
// Sets the background of a widget (and fills it).
void SetBackColor(QWidget* widget, const QColor& color);

// Colours shared by the pages.
inline const QColor kPageBackColor(192, 255, 255);
inline const QColor kFrameBackColor(0, 192, 192);

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(const QString& formName, QWidget* parent = nullptr);
    ~Page() override;

    // The form name under which the page is registered ("frmStartScreen").
    const QString& FormName() const { return m_formName; }

    // ---- the page interface; every operation a page lacks does nothing
    virtual void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID);
    virtual void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload);
    virtual void SaveData();
    virtual void LoadData();
    virtual void ReturnFromForm(const QString& sFormName);
    virtual void DoFormDisplayID(qint16 iMeasureID);
    virtual void UpdateFormDisplay();

    // ---- form events, run by the page registry and the window system
    // Load: centre on the remembered page centre, then the tooltips.
    virtual void FormLoad();
    // Unload: runs once, just before the page is deleted.
    virtual void FormUnload();
    // Activate: centre on the remembered page centre.
    virtual void FormActivate();

    // ---- controls by name
    // The single control of that object name (the first one found), or none.
    QWidget* Control(const QString& name) const;
    // The elements of a control array (widgets named by the array's name, or
    // by the name, "_" and a suffix as a Designer form names them, each with
    // an "index" property), in index order; empty for a single control.
    QList<QWidget*> ArrayElements(const QString& name) const;
    static int ElementIndex(const QWidget* element);
    // A control's own Visible and Enabled settings and its container's
    // Visible, as the required-field check and the guided entry read them.
    static bool IsShownAndEnabled(const QWidget* control);

    // True while the page is being unloaded by the program itself.
    bool IsUnloading() const { return m_unloading; }
    void MarkUnloading() { m_unloading = true; }

    // Closing the window unloads the page without the exit question (viewers).
    void SetClosesWithoutQuestion(bool on) { m_closesWithoutQuestion = on; }

    // The button that Esc presses and the one that Enter presses (none by default).
    void SetCancelButton(QPushButton* button) { m_cancelButton = button; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    void SetDefaultButton(QPushButton* button);

protected:
    // Builds the standard header (fraHeader and its labels) and the three
    // footer frames with their buttons, the footer at footerTop twips.
    void BuildStandardFrame(int footerTop = 5640);
    void BuildHeader(QWidget* host = nullptr);
    void BuildFooter(int footerTop, QWidget* host = nullptr);
    // The viewers' footer: a Print button in Cancel's place that Esc presses,
    // and closing without the exit question. Returns the Print button.
    QPushButton* MakeViewerFooter();
    // Makes the page a fixed-size window of width x height twips with the page background.
    void SetFormSize(int widthTwips, int heightTwips);

    // The page contract's button handlers; pages override what differs.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnSave();
    virtual void OnMainPage();
    virtual void OnHelp();
    virtual void OnPreviousPage() {}
    virtual void OnNextPage() {}
    // The page's own save routine for OK, Save and Main Page.
    virtual void SaveFields() {}
    // Reloads the page's values after Save.
    virtual void ReloadFields() {}
    // Where OK goes after the check and the save (record pages go back).
    virtual void ProceedAfterOK();

    bool event(QEvent* e) override;
    // Text boxes the page made after it was loaded are prepared as the others
    // (PrepareTextBoxes), and its number boxes declared (PrepareNumberBoxes).
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    QFrame* m_fraHeader = nullptr;
    QLabel* m_lblFormTitle = nullptr;
    QLabel* m_lblSheetID = nullptr;
    QLabel* m_lblProjName = nullptr;
    QLabel* m_lblProjSponsor = nullptr;
    QLabel* m_lblSubmitLevel = nullptr;
    QFrame* m_fraFooter1 = nullptr;
    QFrame* m_fraFooter2 = nullptr;
    QFrame* m_fraFooter3 = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    QPushButton* m_cmdMainPage = nullptr;
    QPushButton* m_cmdPreviousPage = nullptr;
    QPushButton* m_cmdNextPage = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdOK = nullptr;

private:
    QString m_formName;
    bool m_unloading = false;
    bool m_closesWithoutQuestion = false;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_defaultButton = nullptr;
};

// The elements of a control array on a form, as Page::ArrayElements finds them.
QList<QWidget*> ArrayElementsOf(const QWidget* form, const QString& name);

// Makes a label of the page frame's kind: font family and size, bold or not.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QString& family, double points,
                  bool bold = false);
// Widens a label whose text needs more room than the page gave it (the fonts
// here are wider than the ones the pages were laid out with), keeping its centre.
void FitLabelWidthToText(QLabel* label);
// Makes a command button with its caption, object name and place in twips.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                        int width = 1095, int height = 255);
// Makes a frame with a background colour and its place in twips.
QFrame* MakeFrame(QWidget* parent, const QString& name, const QColor& color, int left, int top, int width, int height);
