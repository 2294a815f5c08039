#pragma once
// The prompt routines: each asks the user for one value in its prompt dialog,
// in front of the owner page, and waits for the answer. They return 1 (OK) or
// 2 (Cancel) and write the out argument only on OK.

#include "ado/Ado.h"

#include <QString>
#include <QStringList>

class QWidget;

qint16 PromptText(const QString& prompt, const QString& defaultText, QWidget* owner, const QString& helpRef,
                  QString& out, qint16 maxLength = 0);
qint16 PromptMultiLineText(const QString& prompt, const QString& defaultText, QWidget* owner, const QString& helpRef,
                           QString& out, qint16 maxLength = 0);
// Selects the last item equal to the default, or the first item when none is.
qint16 PromptList(const QString& prompt, const QString& defaultItem, const QStringList& items, QWidget* owner,
                  const QString& helpRef, QString& out);
// The items are the first field of every row; the set is left at its end, open.
qint16 PromptListFromRecordset(const QString& prompt, const QString& defaultItem, ado::Recordset& rs, QWidget* owner,
                               const QString& helpRef, QString& out);
// The non-empty first fields of the rows, nothing selected; the user may also type.
qint16 PromptEditableList(const QString& prompt, ado::Recordset& rs, QWidget* owner, const QString& helpRef,
                          QString& out);
// A list with a check box on each entry: the user checks at least one and at
// most `most` entries (0: any number); on OK out receives the checked
// entries in list order.
qint16 PromptCheckList(const QString& prompt, const QStringList& items, int most, QWidget* owner,
                       const QString& helpRef, QStringList& out);
qint16 PromptCheck(const QString& prompt, const QString& caption, bool initialState, QWidget* owner,
                   const QString& helpRef, bool& out);
// out is 1 when option 1 is chosen, else 2.
qint16 PromptOption(const QString& prompt, const QString& caption1, const QString& caption2, bool option1,
                    QWidget* owner, const QString& helpRef, qint16& out);
// A read-only two-column table (element 0 of each column is its heading);
// closes only with OK and returns 1. Further texts are accepted and not shown.
qint16 PromptGrid(const QString& prompt, const QStringList& column1, const QStringList& column2, QWidget* owner,
                  const QStringList& furtherTexts = {});
