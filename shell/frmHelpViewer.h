#pragma once
// The manual viewer: one PDF file of the programme manuals with page buttons
// and printing.

#include "shell/Page.h"

#include <memory>

namespace documents {
class PdfPane;
}

class frmHelpViewer : public Page {
    Q_OBJECT
public:
    frmHelpViewer();
    ~frmHelpViewer() override;

    // Loads the PDF file at the full path (a missing file shows no document).
    void LoadFile(const QString& sFile);
    // Goes to page iPage, counted from 1.
    void ShowPage(qint32 iPage);

    const QString& CurrentFile() const { return m_file; }
    // The page shown, counted from 1 (0 when no document is shown).
    int CurrentPage() const;
    int PageCount() const;

    void FormLoad() override;
    void FormActivate() override {}

protected:
    void OnPreviousPage() override;
    void OnNextPage() override;
    void OnCancel() override {}
    void OnOK() override;

private:
    void Print();

    std::unique_ptr<documents::PdfPane> m_pdf;
    QPushButton* m_cmdPrint = nullptr;
    QString m_file;
};
