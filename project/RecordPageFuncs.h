#pragma once
// Helpers shared by the record pages of a project (sponsor, customers,
// sites, meters): the way back to the hub of the submittal level, the masked
// phone and fax fields, text fields that keep a stored text whole, and the
// change marks of the user's edits.

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class Page;
class QComboBox;
class QLineEdit;
class QWidget;

namespace ado {
class Recordset;
}

// The mask of the phone and fax fields: "(###) ###-####", prompt character "_".
inline const QString kPhoneMask = QStringLiteral("(999) 999-9999;_");

// Calls ReturnFromForm(formName) on the hub of the current submittal level:
// frmApplicationScope for levels 1 and 2, frmInstallScope for 3,
// frmYear1Scope for 4; none for any other level.
void ReturnToLevelHub(const QString& formName);

// The text of a masked field as stored: the field's text, or an empty text
// when nothing has been typed into any place of the mask.
QString MaskedFieldText(const QLineEdit* field);

// Puts a stored text into a text box. The box's length limit holds for
// typing only: a longer stored text is shown and kept whole.
void SetBoxText(QLineEdit* box, const QString& text);

// The name and address boxes of the sponsor and customer pages, for the
// Sponsor and Customer columns of the same names.
struct AddressBoxes {
    QLineEdit* name;
    QLineEdit* taxID;
    QLineEdit* contactName;
    QLineEdit* address1;
    QLineEdit* address2;
    QLineEdit* city;
    QComboBox* state;
    QLineEdit* zip;
    QLineEdit* phone;
    QLineEdit* fax;
    QLineEdit* email;
    QLineEdit* corpParentName;
    QLineEdit* corpParentTaxID;
};

// The phone and fax masks, and the change marks of
// the boxes and of the page's other controls.
void SetUpAddressBoxes(const AddressBoxes& boxes, const QList<QWidget*>& otherControls);
// A text column of the row, trimmed; empty when there is no row (rs at its end).
QString RowText(ado::Recordset& rs, const char* column);
// The row's columns in the boxes; empty boxes when there is no row.
void ShowAddress(const AddressBoxes& boxes, ado::Recordset& rs);
// The SET list of an UPDATE of these columns ("Name=?, TaxID=?, ..."), and
// the values to bind to it, each stored as at least one blank.
extern const QString kAddressColumns;
QVariantList AddressValues(const AddressBoxes& boxes);

// Every edit of these controls by the user (text, selection, check) sets DataChanged.
void MarkChangesOf(const QList<QWidget*>& controls);

// A whole-number box's text as a 16-bit value: true with the value (0 for
// an empty box), false when the text is no whole number of that range.
bool WholeNumberOfBox(const QLineEdit* box, qint16& value);
