#pragma once
// The frame of the two stage measure pages (installation verification and
// first-year savings): the list of the working database's named measures,
// one record per listed measure at the same position, the guided walk over
// the measures, Previous and Next, Edit Measure Parameters through the
// measure route table, and the footer buttons that hand back to the stage
// hub. Each page keeps its own records and shows and saves them.

#include "shell/Page.h"

#include "ado/Ado.h"

#include <QList>
#include <QPair>
#include <QVariant>

#include <optional>

class QComboBox;
class QPushButton;
class StageScope;

class StageMeasurePage : public Page {
    Q_OBJECT
public:
    // Rebuilds the list and the records from the working database and
    // selects the first measure.
    void LoadData() final;
    // Writes the records in list order in one transaction: a database failure
    // is reported (shell/PageSave.h) and leaves the stored rows as they were.
    void SaveData() final;
    // The same without a message: the failure, for a caller that ends its own
    // work with it; none when every record was written.
    std::optional<ado::DbError> WriteMeasures();
    // Shows the measure at list position iSite (1-based); in guided entry it
    // asks whether to go on and walks the following measures. The other
    // arguments are not used.
    void DoFormDisplay(qint16 iSite, qint16, qint16, qint16) override;
    // Shows the listed measure of that ID: the one a measure wizard or its
    // M&V plan edited, to which the page returns. While the page is hidden
    // the next load (its return to the screen) selects it instead of the
    // first measure.
    void DoFormDisplayID(qint16 iMeasureID) override;

    void FormLoad() override;
    // Showing the page (first, or when the navigation stack brings it back
    // after a measure wizard) reloads it; a message box, prompt or help
    // window closing over the page does not, so edits not yet saved stay.
    void setVisible(bool visible) override;

    // The number of listed measures, and the list's current position (-1: none).
    int MeasureCount() const;
    int SelectedPosition() const;
    // The measure IDs of the list, in list order.
    QList<qint16> ListedMeasureIDs() const;

    // The measures of the working database whose name is empty or blanks
    // only, in ID order: they are neither listed nor verified here.
    static QList<qint16> UnnamedMeasureIDs();

protected:
    StageMeasurePage(const QString& formName, const QString& hubName, const QString& title);
    // Called by each page's constructor once its form is set up; editButton
    // is the page's "Edit Measure Parameters".
    void ConnectFrame(QComboBox* list, QPushButton* editButton);

    // ---- the page's own records
    virtual void BeginLoad() {}
    virtual void ClearRecords() = 0;
    // Appends the record of a listed measure from its Measure row.
    virtual void AppendRecord(ado::Recordset& measure) = 0;
    virtual void EndLoad() {}
    virtual qint16 RecordID(int position) const = 0;
    // Shows the record at that position in the page's controls.
    virtual void ShowRecord(int position) = 0;
    // Writes the record at that position (inside the save's transaction).
    virtual void SaveRecord(int position) = 0;
    // After the first display of a load on a page the user sees.
    virtual void AfterShownLoad() {}

    // In guided entry, and while the hub is not generating its submittal:
    // shows the page when it is hidden and steps through its prompts.
    void StepThroughIfGuided();
    // The stage hub, when it is loaded.
    StageScope* Hub() const;
    bool HubIsSubmitting() const;

    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

private:
    void OnSelectionChanged(int position);
    void EditMeasureParameters();
    // SaveData for the page's buttons: false after the message when it failed.
    bool SaveMeasures();
    void ReturnToHub();

    QString m_hubName;
    QString m_title;
    QComboBox* m_list = nullptr;
    bool m_loading = false;
    qint16 m_returnToMeasureID = 0;
};

// A stage measure page whose records, one per listed measure at the same
// position, are of type R (which has the measure's ID).
template <class R>
class StageRecordPage : public StageMeasurePage {
public:
    using Record = R;
    const QList<R>& Records() const { return m_records; }

protected:
    using StageMeasurePage::StageMeasurePage;

    void ClearRecords() override { m_records.clear(); }
    qint16 RecordID(int position) const override { return static_cast<qint16>(m_records.at(position).ID); }
    // The record of the measure selected in the list; null when none is.
    R* Selected()
    {
        const int position = SelectedPosition();
        if (position < 0 || position >= m_records.size())
            return nullptr;
        return &m_records[position];
    }

    QList<R> m_records;
};

// Writes one measure's row of a stage table (InstallMeasure, Year1Measure):
// the row of that ID, added when there is none, with these column values.
void WriteStageRow(const QString& table, qint32 id, const QList<QPair<QString, QVariant>>& values);
// A text the user edited for the record shown: stored, and the project
// marked changed; nothing without a record or when the text is the same.
void TakeEditedText(QString* stored, const QString& text);

// The measure a listed name stands for: its Name with trailing blanks
// removed; empty for an unnamed measure.
QString ListedMeasureName(const QVariant& name);
