/*
 * Moves text between the record pages' boxes and the database and notes when a box changes. A page
 * first calls SetUpAddressBoxes, then ShowAddress to fill the boxes from a row, and binds
 * AddressValues to kAddressColumns when it saves. The change marks all set the one global
 * DataChanged and do not tell which control changed.
 */
#include "project/RecordPageFuncs.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void ReturnToLevelHub(const QString& formName)
{
    QString hub;
    switch (SubmittalLevel) {
    case 1:
    case 2: hub = QStringLiteral("frmApplicationScope"); break;
    case 3: hub = QStringLiteral("frmInstallScope"); break;
    case 4: hub = QStringLiteral("frmYear1Scope"); break;
    default: return;
    }
    // Without a form for the hub the call has no effect.
    if (Page* page = GetForm(hub))
        page->ReturnFromForm(formName);
}

QString MaskedFieldText(const QLineEdit* field)
{
    // An untouched phone box reads "() -", which holds no letter or digit and so gives an empty
    // text. One typed digit is enough to keep the whole text, brackets included.
    const QString text = field->text();
    if (field->inputMask().isEmpty())
        return text;
    // The mask's own characters stand in the text also when nothing was typed.
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return text;
    return QString();
}

void SetBoxText(QLineEdit* box, const QString& text)
{
    // The first call remembers the designed limit. With a limit of 20, a stored text of 30 raises
    // it to 30, and a later text of 5 brings it back to 20 instead of leaving it raised.
    QVariant designed = box->property("designMaxLength");
    if (!designed.isValid()) {
        designed = box->maxLength();
        box->setProperty("designMaxLength", designed);
    }
    // The limit goes first, because QLineEdit cuts a text that is longer than its current limit.
    box->setMaxLength(qMax(designed.toInt(), static_cast<int>(text.size())));
    box->setText(text);
}

// The placeholders are bound by position, so these thirteen columns must keep the same order as
// the list in AddressValues.
const QString kAddressColumns = QStringLiteral(
    "Name=?, TaxID=?, ContactName=?, Address1=?, Address2=?, City=?, State=?, ZIP=?, Phone=?, Fax=?, Email=?, "
    "CorpParentName=?, CorpParentTaxID=?");

void SetUpAddressBoxes(const AddressBoxes& boxes, const QList<QWidget*>& otherControls)
{
    // The masks are set before the change marks are connected, so setting them cannot mark the
    // page as changed.
    boxes.phone->setInputMask(kPhoneMask);
    boxes.fax->setInputMask(kPhoneMask);
    MarkChangesOf(QList<QWidget*>{boxes.name, boxes.taxID, boxes.contactName, boxes.address1, boxes.address2,
                                  boxes.city, boxes.state, boxes.zip, boxes.phone, boxes.fax, boxes.email,
                                  boxes.corpParentName, boxes.corpParentTaxID}
                  + otherControls);
}

QString RowText(ado::Recordset& rs, const char* column)
{
    return rs.Eof() ? QString() : SafeCStr(rs[QLatin1String(column)].Value()).trimmed();
}

void ShowAddress(const AddressBoxes& boxes, ado::Recordset& rs)
{
    SetBoxText(boxes.name, RowText(rs, "Name"));
    SetBoxText(boxes.taxID, RowText(rs, "TaxID"));
    SetBoxText(boxes.contactName, RowText(rs, "ContactName"));
    SetBoxText(boxes.address1, RowText(rs, "Address1"));
    SetBoxText(boxes.address2, RowText(rs, "Address2"));
    SetBoxText(boxes.city, RowText(rs, "City"));
    SelectComboItemByText(boxes.state, RowText(rs, "State"));
    SetBoxText(boxes.zip, RowText(rs, "ZIP"));
    // Phone and fax skip SetBoxText because their length is fixed by the input mask.
    boxes.phone->setText(RowText(rs, "Phone"));
    boxes.fax->setText(RowText(rs, "Fax"));
    SetBoxText(boxes.email, RowText(rs, "Email"));
    SetBoxText(boxes.corpParentName, RowText(rs, "CorpParentName"));
    SetBoxText(boxes.corpParentTaxID, RowText(rs, "CorpParentTaxID"));
}

QVariantList AddressValues(const AddressBoxes& boxes)
{
    // With no state selected the value is empty and is stored as a blank like any other empty box.
    const QString state = boxes.state->currentIndex() >= 0 ? boxes.state->currentText() : QString();
    return {
        SafeCStrOrSpace(boxes.name->text()),
        SafeCStrOrSpace(boxes.taxID->text()),
        SafeCStrOrSpace(boxes.contactName->text()),
        SafeCStrOrSpace(boxes.address1->text()),
        SafeCStrOrSpace(boxes.address2->text()),
        SafeCStrOrSpace(boxes.city->text()),
        SafeCStrOrSpace(state),
        SafeCStrOrSpace(boxes.zip->text()),
        SafeCStrOrSpace(MaskedFieldText(boxes.phone)),
        SafeCStrOrSpace(MaskedFieldText(boxes.fax)),
        SafeCStrOrSpace(boxes.email->text()),
        SafeCStrOrSpace(boxes.corpParentName->text()),
        SafeCStrOrSpace(boxes.corpParentTaxID->text()),
    };
}

void MarkChangesOf(const QList<QWidget*>& controls)
{
    // These signals also fire when code changes a control, so filling connected boxes sets
    // DataChanged too.
    const auto mark = [] { DataChanged = true; };
    for (QWidget* w : controls) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            QObject::connect(edit, &QLineEdit::textChanged, edit, mark);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            QObject::connect(plain, &QPlainTextEdit::textChanged, plain, mark);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            QObject::connect(combo, &QComboBox::currentIndexChanged, combo, mark);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            QObject::connect(button, &QAbstractButton::toggled, button, mark);
    }
}

bool WholeNumberOfBox(const QLineEdit* box, qint16& value)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    // Parsed as int and then checked, so 40000 is refused instead of wrapping to -25536. On
    // failure the caller's value is left as it was.
    const int number = text.toInt(&ok);
    if (!ok || number < -32768 || number > 32767)
        return false;
    value = static_cast<qint16>(number);
    return true;
}
