#pragma once
// The base of the two stage incentive pages, frmInstallReport (installation
// report) and frmYear1Report (first-year operating report): a grid with one
// row per measure of the project and a totals row, and beneath it the
// incentive lines of the programme year ending in the Total Incentive, of
// which the page stores some in the project's stage row. The pages have no
// input fields; the amounts come from the project's rows in the working
// database and from IncentiveFuncs.

#include "ado/Ado.h"
#include "incentives/StageFigures.h"
#include "shell/Page.h"
#include "stages/StageProjectPage.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QTableWidget;

class StageIncentivePage : public Page, public StageProjectPage {
    Q_OBJECT
public:
    // The project shown; below 1 no project is shown.
    qint16 iProjID = 0;

    // Names the project; a page already loaded shows it at once.
    void SetProjectID(qint16 projectID) override;
    void FormLoad() override;

    // Writes the amounts that the lines show into the project's stage row,
    // in one transaction. No project, no row. A failure is reported in a
    // message box.
    void SaveData() override;
    // The same writes without a message: the error when they failed (none
    // of them then stays), for a caller that must stop on it.
    std::optional<ado::DbError> WriteReportRow();

protected:
    // One line beneath the grid: its value label, its caption label, and
    // per programme year its caption and top (twips); an empty caption
    // hides the line in that year.
    struct IncentiveLine {
        const char* value;
        const char* caption;
        const char* caption2001;
        int top2001;
        const char* captionLater;
        int topLater;
    };

    // The stage row: per column of the page's row in reportTable, the value
    // label whose amount it stores.
    struct StoredAmount {
        const char* column;
        const char* line;
    };

    StageIncentivePage(const QString& formName, const QString& hubName, const QString& gridFormat,
                       QList<IncentiveLine> lines, const QString& reportTable, QList<StoredAmount> stored);

    // Called by each page's constructor once its form is set up: the
    // standard frame at the form's size, the grid and the footer.
    void BuildPage(int widthTwips, int heightTwips);

    // Lays the lines out for ProgramYear.
    void ArrangeLines();
    // Empties the grid to its header row (format string and column widths).
    void ClearGrid();
    // Fills the grid with the stage's lines (column 0 the 1-based position;
    // savingsText gives a line's savings cell), then their Totals row
    // (therms first, then kWh, the incentive and the cost).
    void FillGrid(const StageFigures& figures, const std::function<QString(const StageLine&)>& savingsText);

    QLabel* Line(const char* name) const;
    void ShowAmount(const char* line, double amount);
    // The amount a line shows, read back (0 for an empty text).
    double ShownAmount(const char* line) const;

    QTableWidget* Grid() const;
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    // Main Page writes the shown incentive first.
    void SaveFields() override { SaveData(); }
    void showEvent(QShowEvent* e) override;

    // LoadData when the page is shown or activated; a database failure is
    // reported in a message box instead of passing on.
    void LoadDataReported();

    // Set by LoadData: the project the page shows now (-1 before the first load).
    qint16 m_loadedFor = -1;

private:
    // Adds a row to the grid; returns its index.
    int AddGridRow(const QString& first, const QStringList& cells);
    // The rate cell of a measure row.
    static QString RateText(double rate, bool gas);
    // SaveData; false (the user told) when the row could not be written.
    bool SaveReportRow();
    // The writes of the report row, in the transaction of the caller.
    void WriteReportRowAmounts();
    void ReturnToHub();

    QString m_hubName;
    QStringList m_headers;
    QList<Qt::Alignment> m_alignments;
    QList<IncentiveLine> m_lines;
    QString m_reportTable;
    QList<StoredAmount> m_stored;
};

// Savings as the grid shows them, in whole therms or kWh ("###,###,##0").
QString SavingsText(double value);
