#pragma once
// What the first sheets of the two motor wizards share: the key filters of
// their number boxes, a save that writes all its rows or none, and the
// Cancel, Main Page and Save buttons.

#include "shell/Page.h"

#include <functional>

class QLineEdit;

class MotorInputSheet : public Page {
    Q_OBJECT
public:
    // The measure's wizard sheet count ("Sheet n of " + this).
    QString SheetCount() const;

protected:
    explicit MotorInputSheet(const QString& formName);

    enum class KeyRule { Integer, Decimal };
    // Lets only the keys of the rule through; pasted text is held to a plain number.
    void WatchKeys(QLineEdit* box, KeyRule rule);
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Runs body in one transaction; a database error is reported, rolled
    // back and answered false.
    bool SaveInTransaction(const std::function<void()>& body);
    // A quantity box's text as a 16-bit count: false (after a message) when
    // it is outside 0 to 32767.
    static bool QuantityInRange(const QString& text, qint16& quantity);

    // The Name of the row of that ID (Site, Measure); empty without a row or name.
    static QString RowName(const QString& table, qint16 id);

    // SaveData in one transaction; false when it failed.
    virtual bool SaveSheet() = 0;
    // Reloads the sheet after Save.
    virtual void ReloadSheet() = 0;

    void OnCancel() override;
    void OnMainPage() override;
    void OnSave() override;

    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
};
