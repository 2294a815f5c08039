#pragma once
// The submittal viewer: a generated HTML report with printing and Save As.
// A long report is read in chunks: the first screen shows at once, the
// further chunks are read in a thread of their own and added in short turns
// while the program waits for the user, so that no report keeps the program
// from answering for long; any input to the report, and printing, first add
// what is still to come.

#include "shell/Page.h"
#include "shell/ReportChunks.h"

#include <memory>
#include <optional>
#include <vector>

class QTextBrowser;
class QTextDocument;
class QTimer;

class frmSubmitViewer : public Page {
    Q_OBJECT
public:
    frmSubmitViewer();
    ~frmSubmitViewer() override;

    // Shows the local HTML file: its first screen at once, the rest chunk by
    // chunk once that is painted, while the program waits for the user.
    void Navigate(const QString& path);
    const QString& CurrentFile() const { return m_file; }
    // The browser, with the whole report: what was still to come is shown first.
    QTextBrowser* Browser();
    // The document as far as it is shown yet, and whether that is the whole report.
    const QTextDocument* ShownSoFar() const;
    bool WholeShown() const;

    void FormLoad() override;
    void FormActivate() override {}

protected:
    void OnOK() override;
    void OnSave() override;
    void OnCancel() override {}
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Print();
    // Adds the chunks of the report read so far to the document, for a short turn.
    void ShowNextChunks();
    // Adds every chunk still to come: before the user reads on, prints or copies.
    void ShowRest();
    // The next chunk to add (one a turn left for the next comes first), and
    // adding chunks as one change of the document, laid out once, while
    // noting the time they take.
    std::optional<ReportReader::Chunk> NextChunk(bool wait);
    void AddChunks(const std::vector<ReportReader::Chunk>& chunks);
    // What adding a chunk of that many characters of HTML would take, in ns,
    // judged by the chunks added so far.
    qint64 CostOf(qint64 chars) const;

    QTextBrowser* m_wb = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QTimer* m_nextChunk = nullptr;
    QString m_file;
    // What is still to come of the report.
    std::unique_ptr<ReportReader> m_rest;
    std::optional<ReportReader::Chunk> m_heldChunk;
    // Where the preview of the first screen's table begins in the document,
    // which the next chunk replaces; -1 when none is shown.
    int m_previewAt = -1;
    // The chunks added after the first screen so far: their time (layout
    // included) and characters, from which a turn knows how long a further
    // chunk would take.
    qint64 m_addedNs = 0;
    qint64 m_addedChars = 0;
    // The last change of the document made of chunks: its time and characters.
    qint64 m_lastNs = 0;
    qint64 m_lastChars = 0;
    // The first screen is not painted yet: the chunks wait for it.
    bool m_firstPaintPending = false;
};
