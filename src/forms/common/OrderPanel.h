#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "core/FormPart.h"
#include "sheets/SheetForms.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nalogar {

class AmountField;

// The two kinds of order panel: the QR forms' and the OCR forms'. They share
// the payer's and recipient's fields and the pickers; the OCR panel has the
// amount and a payment date on the recipient's side, "Izjava", the BIC and
// the own accounts as a list (`cbIBAN`) instead of an account field.
enum class PanelVariant { Qr, Ocr };

// The controls of one order part, by what they hold. Their object names are
// the system's control names: the base name and the part's suffix
// ("ePNaziv", "ePNaziv2"), unless a window names one otherwise. An order
// field's control takes its base name from the field table (core/FieldTable.h).
enum class PanelControl {
  PayerIban,       // ePIBAN
  PayerRef1,       // ePRef1
  PayerRef2,       // ePRef2
  PayerNaziv,      // ePNaziv
  PayerUlica,      // ePUlica
  PayerKraj,       // ePKraj
  Polog,           // cPolog
  Dvig,            // cDvig
  Nujno,           // cNujno
  Znesek,          // veZnesek
  Koda,            // cbPKoda
  Date,            // dtRok (QR) / dtDatum (OCR)
  PrintDate,       // cRok (QR) / cDatum1 (OCR)
  Namen,           // ePNamen
  PickPayer,       // sbIzberi
  RecipientNaziv,  // ePrNaziv
  RecipientUlica,  // ePrUlica
  RecipientKraj,   // ePrKraj
  RecipientIban,   // ePrIBAN (QR) / cbIBAN (OCR)
  RecipientRef1,   // ePrRef1
  RecipientRef2,   // ePrRef2
  PickRecipient,   // sbIzberiP (QR only)
  Bic,             // eBIC (OCR only)
  Izjava,          // cIzjava (OCR only)
};

// The control that shows a checked field.
PanelControl ControlOf(CheckedField field);

// The two panels of a part.
enum class PanelSide { Payer, Recipient };

// How a window wants one of its parts: the variant, the suffix of its
// control names, the typing limits of its texts, and the names that do not
// follow the rule.
struct OrderPanelSpec {
  PanelVariant variant = PanelVariant::Qr;
  QString suffix;         // "", "2" or "3"
  int nameLimit = 33;     // names, streets and towns
  int purposeLimit = 42;  // 0: no limit
  int payerRef2Limit = 21;
  int recipientRef2Limit = 22;
  QHash<PanelControl, QString> names;  // names that differ from base + suffix
  // The form and the part of its sheet (1 = top) this part prints in, whose
  // check marks the fields; none: the single form of the variant.
  const SheetForm* form = nullptr;
  int formPart = 1;
};

// One order part of an entry window: the payer's and the recipient's
// panels, built from a design, with the payer picker, the recipient picker and
// "Shrani plačnika". A window places the two panels, reads the part with
// Part() and writes one with SetPart(); values written by the program (a
// picked payer, a copied part) are never cut to the typing limits.
class OrderPanel : public QObject {
  Q_OBJECT

 public:
  OrderPanel(QWidget* owner, OrderPanelSpec design);

  QWidget* payerPanel() const { return m_payer; }
  QWidget* recipientPanel() const { return m_recipient; }
  const OrderPanelSpec& design() const { return m_spec; }

  // The object name of a control of this part.
  QString Name(PanelControl control) const;
  // The control itself (nullptr for one the variant does not have).
  QWidget* Control(PanelControl control) const;

  FormPart Part() const;
  void SetPart(const FormPart& part);

  // Copies every field of another part of the same window, the purpose code
  // and (OCR) the account list by their position in the list.
  void CopyFrom(const OrderPanel& source);

  // Why the amount field's text cannot be read; empty when it can. A print
  // or a save of the amount is refused with it, never made with another
  // amount.
  QString AmountProblem() const;

  // Puts a button of the window's own into a panel: beside the payer's town
  // or the recipient's street (the copy buttons of the forms with several
  // parts).
  void AddButton(PanelSide side, QPushButton* button);

  // The part's controls in tab order as the form reads: the payer's panel,
  // then the recipient's, each down its left column of fields, then down
  // its right one.
  QList<QWidget*> TabOrder() const;

  // The OCR panel's own accounts in `cbIBAN`: "iban (naziv)" per account.
  void LoadAccounts();

  // Marks the fields the one check finds fault with (what it refuses, a
  // wrong check digit, letters the QR symbol cannot carry, a text cut at its
  // box) with what it found as their hint. Runs by itself on every change; a
  // field the user is typing in is marked once they leave it, and cleared at
  // once.
  void RefreshWarnings();

  // "Shrani plačnika": stores this part's payer in the payers register (the
  // QR forms with the amount, the OCR forms without) and says so.
  void SavePayer();

 public slots:
  void PickPayer();      // sbIzberi
  void PickRecipient();  // sbIzberiP

 private:
  void BuildPayer();
  void BuildRecipient();
  void AccountChosen(int index);
  void WatchForWarnings();
  // The marks, with `finished` the field the user has just left or
  // confirmed (nullptr: none).
  void ShowWarnings(const QWidget* finished);
  AmountField* Amount() const;
  // SetPart for a change that does not concern the amount: a text the amount
  // field cannot read stays as the user left it.
  void SetPartKeepingAmount(const FormPart& part);

  OrderPanelSpec m_spec;
  QWidget* m_owner;
  QWidget* m_payer = nullptr;
  QWidget* m_recipient = nullptr;
  QHash<PanelControl, QWidget*> m_controls;
  QHash<PanelSide, QWidget*> m_buttons;  // the rows of the window's own buttons
};

}  // namespace nalogar
