/*
 * Builds and runs one order part of an entry window: a payer panel and a recipient panel, each a
 * grid of captioned fields with a vertical title in column 0. The constructor builds both panels,
 * aligns their columns and then wires the warnings, and each control it makes is kept in
 * m_controls by its PanelControl, which the other methods reach only through Control(). Part()
 * reads the controls into a FormPart and SetPart() writes one back. The pickers, the account list
 * and CopyFrom() read the part, change it and write it back, while each text change reruns the
 * order check on Part() and marks the fields it faults.
 */
#include "forms/common/OrderPanel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/FieldChecks.h"
#include "core/FieldTable.h"
#include "core/Normalize.h"
#include "core/PaymentOrder.h"
#include "core/PurposeCodes.h"
#include "registers/Pickers.h"
#include "shell/MsgDlg.h"
#include "shell/OrderFields.h"
#include "shell/WindowParts.h"

namespace nalogar {

namespace {

// Background of the payer and recipient panels; the two darker colours below are their vertical
// titles' colours.
const QColor kPayerColour(255, 223, 223);
const QColor kRecipientColour(255, 255, 187);
const QColor kMaroon(128, 0, 0);
const QColor kOlive(128, 128, 0);

// Shown as the payer account's tooltip and as a label beside the recipient's account.
constexpr const char* kIbanHint = "Vpišite 15 cifer brez presledkov in brez SI56.";

using C = PanelControl;

// The control that holds each order field, in the order of CheckedField;
// the field table names it.
constexpr PanelControl kFieldControls[] = {
    C::PayerIban,      C::PayerRef1,      C::PayerRef2,     C::PayerNaziv,
    C::PayerUlica,     C::PayerKraj,      C::Znesek,        C::Koda,
    C::Namen,          C::RecipientIban,  C::RecipientRef1, C::RecipientRef2,
    C::RecipientNaziv, C::RecipientUlica, C::RecipientKraj, C::Bic};
// FieldOf and ControlOf index this table by position, so a field added without its control fails
// to compile here instead of reading past the table.
static_assert(std::size(kFieldControls) == kFieldCount,
              "one control per field, in the order of CheckedField");

// The control's position in kFieldControls is its field's value: PayerKraj at position 5 gives
// CheckedField(5). The check boxes, the date and the pickers are in no field, so they give
// nullopt.
std::optional<CheckedField> FieldOf(PanelControl control) {
  const auto* at = std::find(std::begin(kFieldControls), std::end(kFieldControls), control);
  if (at == std::end(kFieldControls)) return std::nullopt;
  return CheckedField(at - std::begin(kFieldControls));
}

// The panel's other controls: its check boxes, its date and its pickers.
struct OwnControl {
  PanelControl control;
  // The base name in the QR windows; ocr is the one in the OCR windows. Only the date and its
  // print switch differ between them.
  const char* qr;
  const char* ocr;
};

constexpr OwnControl kOwnControls[] = {
    {C::Polog, "cPolog", "cPolog"},
    {C::Dvig, "cDvig", "cDvig"},
    {C::Nujno, "cNujno", "cNujno"},
    {C::Date, "dtRok", "dtDatum"},
    {C::PrintDate, "cRok", "cDatum"},
    {C::PickPayer, "sbIzberi", "sbIzberi"},
    {C::PickRecipient, "sbIzberiP", "sbIzberiP"},
    {C::Izjava, "cIzjava", "cIzjava"},
};

// The field table names an order field's control, and kOwnControls names the rest. Every
// PanelControl is in one of the two tables, so the empty name comes back only for a control added
// to neither.
QString BaseName(PanelControl control, PanelVariant variant) {
  const bool qr = variant == PanelVariant::Qr;
  if (const std::optional<CheckedField> field = FieldOf(control)) {
    const FieldNames& names = NamesOf(*field);
    return QString::fromLatin1(qr ? names.qrControl : names.ocrControl);
  }
  for (const OwnControl& own : kOwnControls)
    if (own.control == control) return QString::fromLatin1(qr ? own.qr : own.ocr);
  return {};
}

// Room for a full field of capitals of ordinary width.
void FitWidth(QLineEdit* edit, int widthChars) {
  // The advance of 'N' times the character count, plus 10 pixels: with an 'N' 9 pixels wide, 33
  // characters give 307 pixels.
  edit->setFixedWidth(QFontMetrics(edit->font()).horizontalAdvance(QLatin1Char('N')) * widthChars +
                      10);
}

// A text field as wide as its limit in capitals of ordinary width. The limit
// holds for typing only: a value the program writes stays whole.
OrderTextField* TextField(QWidget* owner, const QString& name, int limit, int widthChars,
                          OrderTextField::Letters letters = OrderTextField::Letters::AsTyped) {
  // No limit of its own: as long as a line edit takes.
  constexpr int kUnlimited = 32767;
  // A limit of 0 or less means no limit; 32767 is QLineEdit's own default maximum length. The BIC
  // passes 0, and so can the purpose (purposeLimit 0).
  auto* edit = new OrderTextField(limit > 0 ? limit : kUnlimited, owner, letters);
  edit->setObjectName(name);
  FitWidth(edit, widthChars);
  return edit;
}

AccountField* MakeAccountField(QWidget* owner, const QString& name) {
  auto* edit = new AccountField(owner);
  edit->setObjectName(name);
  // Room for 15 digits, since MakePrefixed shows the fixed "SI56" beside the field, plus 14
  // pixels.
  edit->setFixedWidth(QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("0")) * 15 + 14);
  return edit;
}

// Up to 999.999.999,99 EUR: the eleven digits the payment order has room for.
AmountField* MakeAmountField(QWidget* owner, const QString& name) {
  // A new amount field starts at a zero amount, and Blank::Zero is passed for an empty text.
  auto* edit = new AmountField(AmountField::Blank::Zero, owner);
  edit->setObjectName(name);
  FitWidth(edit, 12);
  edit->setAmount(Money());
  return edit;
}

// Editable so a code can be typed; NoInsert keeps a typed code out of the list. The box starts on
// kDefaultPurposeCodeIndex.
QComboBox* PurposeCodeBox(QWidget* owner, const QString& name, int visible) {
  auto* box = new QComboBox(owner);
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(PurposeCodes());
  box->setMaxVisibleItems(visible);
  box->setCurrentIndex(kDefaultPurposeCodeIndex);
  return box;
}

// A new date field shows today, as dd.MM.yyyy, with a calendar to pick from.
QDateEdit* DateField(QWidget* owner, const QString& name) {
  auto* date = new QDateEdit(owner);
  date->setObjectName(name);
  date->setCalendarPopup(true);
  date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  date->setDate(QDate::currentDate());
  return date;
}

QGridLayout* PanelGrid(QWidget* panel, const QString& title, const QColor& colour, int rows) {
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 6, 10, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  // The title spans every row of column 0, so captions start at column 1: 6 rows for the payer, 4
  // (QR) or 5 (OCR) for the recipient.
  grid->addWidget(new VerticalTitle(title, colour, panel), 0, 0, rows, 1);
  return grid;
}

// The gap between a panel's two columns of fields. A widget, not a spacer,
// so the grid spaces it like any other column in both panels.
QWidget* ColumnGap(QWidget* parent) {
  auto* gap = new QWidget(parent);
  gap->setFixedSize(10, 1);
  return gap;
}

// The same columns of both panels get the same width, so the recipient's
// captions and fields stand under the payer's.
void AlignColumns(QGridLayout* first, QGridLayout* second) {
  // Only columns both grids have are aligned. For each one the widest size hint of the
  // single-column items in either grid becomes both grids' minimum width, never lowering a minimum
  // already set. A caption 140 pixels wide in the payer's column 1 and one 90 wide in the
  // recipient's give both a 140-pixel column 1. Items spanning several columns, such as the
  // payer's purpose field, are left out.
  const int columns = std::min(first->columnCount(), second->columnCount());
  for (int column = 0; column < columns; ++column) {
    int width = 0;
    for (QGridLayout* grid : {first, second}) {
      for (int i = 0; i < grid->count(); ++i) {
        int row = 0, at = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &at, &rowSpan, &columnSpan);
        if (at == column && columnSpan == 1)
          width = std::max(width, grid->itemAt(i)->sizeHint().width());
      }
    }
    first->setColumnMinimumWidth(column, std::max(width, first->columnMinimumWidth(column)));
    second->setColumnMinimumWidth(column, std::max(width, second->columnMinimumWidth(column)));
  }
}

// These casts do not check the type, so each is used only on the controls built as that kind.
// Control() gives nullptr for a control the variant lacks, so such controls are reached only after
// a branch on the variant.
QString Text(QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }
// A value the program writes (a picked payer, a copied part) stays whole:
// the fields' limits hold for typing only.
void SetText(QWidget* w, const QString& text) { static_cast<QLineEdit*>(w)->setText(text); }
bool Checked(QWidget* w) { return static_cast<QCheckBox*>(w)->isChecked(); }
void SetChecked(QWidget* w, bool on) { static_cast<QCheckBox*>(w)->setChecked(on); }
QComboBox* Box(QWidget* w) { return static_cast<QComboBox*>(w); }
QDateEdit* DateOf(QWidget* w) { return static_cast<QDateEdit*>(w); }

// Copies a list's choice: the same entry when the source shows one of its
// entries, otherwise its text as typed.
void CopyChoice(QComboBox* from, QComboBox* to) {
  // The choice is copied by index only when the source's text is still that entry's text and the
  // target has that many entries. Source entry 3 untouched sets target entry 3; a code typed over
  // it, or a target with only 3 entries, copies the text instead.
  const int index = from->currentIndex();
  if (index >= 0 && index < to->count() && from->itemText(index) == from->currentText())
    to->setCurrentIndex(index);
  else
    to->setCurrentText(from->currentText());
}

}  // namespace

// Indexes by the field's value; the static_assert above keeps the table one control per field.
PanelControl ControlOf(CheckedField field) { return kFieldControls[std::size_t(field)]; }

OrderPanel::OrderPanel(QWidget* owner, OrderPanelSpec design)
    : QObject(owner), m_spec(std::move(design)), m_owner(owner) {
  // With no form in the design, the panel uses the variant's single form, against which CheckOrder
  // checks every part.
  if (!m_spec.form)
    m_spec.form = &Form(m_spec.variant == PanelVariant::Qr ? u"qr1"_qs : u"ocr1-top"_qs);
  // The order matters: Name() reads m_spec, so it is moved in first; AlignColumns needs both grids
  // filled; WatchForWarnings connects the controls the builders have put in m_controls.
  BuildPayer();
  BuildRecipient();
  AlignColumns(static_cast<QGridLayout*>(m_payer->layout()),
               static_cast<QGridLayout*>(m_recipient->layout()));
  WatchForWarnings();
}

QString OrderPanel::Name(PanelControl control) const {
  // A window's own name wins over the rule: neither the suffix nor the OCR date switch's "1" is
  // added to it.
  if (const auto named = m_spec.names.constFind(control); named != m_spec.names.cend())
    return *named;
  QString base = BaseName(control, m_spec.variant);
  // The OCR forms number their date switch from 1: cDatum1, cDatum2.
  if (control == C::PrintDate && m_spec.variant == PanelVariant::Ocr)
    return base + (m_spec.suffix.isEmpty() ? QStringLiteral("1") : m_spec.suffix);
  return base + m_spec.suffix;
}

// nullptr for a control this variant never built, such as the BIC on a QR panel.
QWidget* OrderPanel::Control(PanelControl control) const { return m_controls.value(control); }

// The controls are made first and placed in the grid after, in rows 0 to 5: captions in column 1,
// fields in column 2, the gap in column 3, captions in column 4 and fields in column 5.
void OrderPanel::BuildPayer() {
  const bool qr = m_spec.variant == PanelVariant::Qr;
  // The OCR windows name their panels in full.
  m_payer = MakeColouredPanel(m_owner, (qr ? u"pPlacnik"_qs : u"panPlacnik"_qs) + m_spec.suffix,
                              kPayerColour);
  QWidget* p = m_payer;
  QGridLayout* grid = PanelGrid(p, u"PLAČNIK"_qs, kMaroon, 6);
  // Records the control under its PanelControl so Control() and Part() find it, and hands it back
  // for the layout code.
  auto add = [this](PanelControl c, QWidget* w) {
    m_controls.insert(c, w);
    return w;
  };
  QLineEdit* iban = MakeAccountField(p, Name(C::PayerIban));
  iban->setToolTip(QString::fromUtf8(kIbanHint));
  add(C::PayerIban, iban);
  add(C::PayerRef1, TextField(p, Name(C::PayerRef1), 4, 4));
  add(C::PayerRef2, TextField(p, Name(C::PayerRef2), m_spec.payerRef2Limit, 21));
  for (PanelControl c : {C::PayerNaziv, C::PayerUlica, C::PayerKraj})
    add(c, TextField(p, Name(c), m_spec.nameLimit, 33));
  add(C::Polog, MakeCheck(p, Name(C::Polog), QStringLiteral("Polog"), true));
  add(C::Dvig, MakeCheck(p, Name(C::Dvig), QStringLiteral("Dvig"), false));
  add(C::Nujno, MakeCheck(p, Name(C::Nujno), QStringLiteral("Nujno"), false));
  // The main QR part's list shows 25 codes; a suffixed part's list and every OCR list show 20.
  auto* koda = PurposeCodeBox(p, Name(C::Koda), qr && m_spec.suffix.isEmpty() ? 25 : 20);
  // Takes the width of the payer's name field, which must already be built and fixed in width for
  // this to read it.
  koda->setFixedWidth(Control(C::PayerNaziv)->width());
  add(C::Koda, koda);
  add(C::Namen, TextField(p, Name(C::Namen), m_spec.purposeLimit, 42));
  auto* pick = MakeButton(p, Name(C::PickPayer), QStringLiteral("IZBERI"),
                          u"Izberi plačnika iz šifranta"_qs);
  connect(pick, &QPushButton::clicked, this, &OrderPanel::PickPayer);
  add(C::PickPayer, pick);

  grid->addWidget(MakeCaption(p, QStringLiteral("IBAN:")), 0, 1);
  grid->addWidget(MakePrefixed(p, QStringLiteral("SI56"), iban), 0, 2);
  grid->addWidget(MakeCaption(p, QStringLiteral("Referenca:")), 1, 1);
  grid->addWidget(MakeRow(p, {Control(C::PayerRef1), Control(C::PayerRef2)}), 1, 2);
  grid->addWidget(MakeCaption(p, QStringLiteral("Naziv:")), 2, 1);
  grid->addWidget(Control(C::PayerNaziv), 2, 2);
  grid->addWidget(MakeCaption(p, QStringLiteral("Ulica:")), 3, 1);
  grid->addWidget(Control(C::PayerUlica), 3, 2);
  grid->addWidget(MakeCaption(p, QStringLiteral("Kraj:")), 4, 1);
  grid->addWidget(Control(C::PayerKraj), 4, 2);
  grid->addWidget(MakeCaption(p, qr ? u"Namen plačila:"_qs : u"Namen / rok plačila:"_qs), 5, 1);
  // Spans columns 2 to 4, so AlignColumns sizes no column by it.
  grid->addWidget(Control(C::Namen), 5, 2, 1, 3);
  grid->addWidget(ColumnGap(p), 0, 3);
  grid->addWidget(MakeRow(p, {Control(C::Polog), Control(C::Dvig), Control(C::Nujno)}), 0, 5);
  grid->addWidget(MakeCaption(p, QStringLiteral("Koda namena:")), 2, 4);
  grid->addWidget(koda, 2, 5);
  // Only the QR payer has the amount and the due date, in rows 1 and 3 of the right column; the
  // OCR panel builds its amount and date on the recipient's side.
  if (qr) {
    auto* znesek = MakeAmountField(p, Name(C::Znesek));
    add(C::Znesek, znesek);
    auto* eur = new QLabel(QStringLiteral("EUR"), p);
    MakeBold(eur);
    grid->addWidget(MakeCaption(p, QStringLiteral("Znesek:")), 1, 4);
    grid->addWidget(MakeRow(p, {znesek, eur}), 1, 5);
    add(C::Date, DateField(p, Name(C::Date)));
    add(C::PrintDate, MakeCheck(p, Name(C::PrintDate), QStringLiteral("Tiskaj"), false));
    grid->addWidget(MakeCaption(p, u"Rok plačila:"_qs), 3, 4);
    grid->addWidget(MakeRow(p, {Control(C::Date), Control(C::PrintDate)}), 3, 5);
  }
  grid->addWidget(pick, 5, 5, Qt::AlignRight);
  // Column 5 takes the spare width, so the columns on its left keep the widths AlignColumns gave
  // them.
  grid->setColumnStretch(5, 1);
}

void OrderPanel::BuildRecipient() {
  const bool qr = m_spec.variant == PanelVariant::Qr;
  m_recipient = MakeColouredPanel(
      m_owner, (qr ? u"pPrejemnik"_qs : u"panPrejemnik"_qs) + m_spec.suffix, kRecipientColour);
  QWidget* p = m_recipient;
  QGridLayout* grid = PanelGrid(p, QStringLiteral("PREJEMNIK"), kOlive, qr ? 4 : 5);
  auto add = [this](PanelControl c, QWidget* w) {
    m_controls.insert(c, w);
    return w;
  };
  // Only the recipient's first reference is built with Letters::Capitals; every other text field
  // keeps its letters as typed.
  auto* ref1 = TextField(p, Name(C::RecipientRef1), 4, 4, OrderTextField::Letters::Capitals);
  add(C::RecipientRef1, ref1);
  add(C::RecipientRef2, TextField(p, Name(C::RecipientRef2), m_spec.recipientRef2Limit, 22));
  for (PanelControl c : {C::RecipientNaziv, C::RecipientUlica, C::RecipientKraj})
    add(c, TextField(p, Name(c), m_spec.nameLimit, 33));

  grid->addWidget(MakeCaption(p, QStringLiteral("Referenca:")), 0, 1);
  grid->addWidget(MakeRow(p, {ref1, Control(C::RecipientRef2)}), 0, 2);
  grid->addWidget(MakeCaption(p, QStringLiteral("Naziv:")), 1, 1);
  grid->addWidget(Control(C::RecipientNaziv), 1, 2);
  grid->addWidget(MakeCaption(p, QStringLiteral("Ulica:")), 2, 1);
  grid->addWidget(Control(C::RecipientUlica), 2, 2);
  grid->addWidget(MakeCaption(p, QStringLiteral("Kraj:")), 3, 1);
  grid->addWidget(Control(C::RecipientKraj), 3, 2);
  grid->addWidget(ColumnGap(p), 0, 3);
  grid->addWidget(MakeCaption(p, QStringLiteral("IBAN:")), 0, 4);
  auto* hint = new QLabel(QString::fromUtf8(kIbanHint), p);
  hint->setObjectName(QStringLiteral("lPrIBANHint") + m_spec.suffix);
  grid->addWidget(hint, 1, 5);
  // The QR recipient has an account field with its own picker. The OCR recipient has a list of own
  // accounts, a BIC, the amount, the payment date and "Izjava".
  if (qr) {
    QLineEdit* iban = MakeAccountField(p, Name(C::RecipientIban));
    add(C::RecipientIban, iban);
    grid->addWidget(MakePrefixed(p, QStringLiteral("SI56"), iban), 0, 5);
    auto* pick = MakeButton(p, Name(C::PickRecipient), QStringLiteral("IZBERI"),
                            u"Izberi prejemnika iz šifranta mojih računov"_qs);
    connect(pick, &QPushButton::clicked, this, &OrderPanel::PickRecipient);
    add(C::PickRecipient, pick);
    grid->addWidget(pick, 3, 5, Qt::AlignRight);
  } else {
    auto* accounts = new QComboBox(p);
    accounts->setObjectName(Name(C::RecipientIban));
    accounts->setEditable(true);
    accounts->setInsertPolicy(QComboBox::NoInsert);
    // Typing offers the accounts it matches in a list under the field. The
    // field never completes itself: Tab would take a completed account the
    // user did not choose, and only a choice from a list fills the recipient.
    accounts->completer()->setCompletionMode(QCompleter::PopupCompletion);
    accounts->setFixedWidth(Control(C::RecipientNaziv)->width());
    // activated fires only when an entry is chosen from a list, not while typing, so typed text
    // alone never fills the recipient's name and address.
    connect(accounts, &QComboBox::activated, this, &OrderPanel::AccountChosen);
    add(C::RecipientIban, accounts);
    grid->addWidget(accounts, 0, 5);
    // Limit 0: no typing limit of its own; the field is 11 capitals wide.
    add(C::Bic, TextField(p, Name(C::Bic), 0, 11));
    grid->addWidget(MakeCaption(p, QStringLiteral("BIC banke prejemnika:")), 2, 4);
    grid->addWidget(Control(C::Bic), 2, 5);
    auto* znesek = MakeAmountField(p, Name(C::Znesek));
    add(C::Znesek, znesek);
    auto* eur = new QLabel(QStringLiteral("EUR"), p);
    MakeBold(eur);
    grid->addWidget(MakeCaption(p, QStringLiteral("Znesek:")), 4, 1);
    grid->addWidget(MakeRow(p, {znesek, eur}), 4, 2);
    add(C::Date, DateField(p, Name(C::Date)));
    add(C::PrintDate, MakeCheck(p, Name(C::PrintDate), QStringLiteral("Tiskaj"), true));
    add(C::Izjava, MakeCheck(p, Name(C::Izjava), QStringLiteral("Izjava"), false));
    grid->addWidget(MakeCaption(p, u"Datum plačila:"_qs), 3, 4);
    grid->addWidget(MakeRow(p, {Control(C::Date), Control(C::PrintDate), Control(C::Izjava)}), 3,
                    5);
  }
  grid->setColumnStretch(5, 1);
}

// A side's row of buttons is made on its first button and reused after: the payer's in row 4 and
// the recipient's in row 2, both in column 5. The button is reparented into the row, so the row
// owns it.
void OrderPanel::AddButton(PanelSide side, QPushButton* button) {
  QWidget* panel = side == PanelSide::Payer ? m_payer : m_recipient;
  QWidget*& row = m_buttons[side];
  if (!row) {
    row = MakeRow(panel, {});
    static_cast<QGridLayout*>(panel->layout())->addWidget(row, side == PanelSide::Payer ? 4 : 2, 5);
  }
  button->setParent(row);
  auto* layout = static_cast<QHBoxLayout*>(row->layout());
  layout->insertWidget(layout->count() - 1, button);  // before the closing stretch
}

namespace {

// The controls a grid cell holds that take the focus from the keyboard, in
// their order: the cell's widget, or the widgets of a row of them.
QList<QWidget*> FocusableIn(QWidget* cell) {
  // A widget with no tab focus of its own is searched through its layout, and the widgets it holds
  // are taken in their layout order. A row of both references gives [ref1, ref2].
  QList<QWidget*> found;
  const auto take = [&found](QWidget* w) {
    if (w->focusPolicy() & Qt::TabFocus) found << w;
  };
  take(cell);
  if (QLayout* row = cell->layout()) {
    for (int i = 0; i < row->count(); ++i) {
      QWidget* w = row->itemAt(i)->widget();
      if (!w) continue;
      if (w->focusPolicy() & Qt::TabFocus)
        found << w;
      else
        found << FocusableIn(w);  // a field behind its fixed "SI56"
    }
  }
  return found;
}

// A panel's controls down each column of its grid, left column first.
QList<QWidget*> ByColumns(QWidget* panel) {
  // Each widget is taken with its grid position, then sorted by column, then row. The stable sort
  // keeps the grid's own order for widgets in the same cell, and captions without tab focus drop
  // out in FocusableIn.
  auto* grid = static_cast<QGridLayout*>(panel->layout());
  struct Cell {
    int column;
    int row;
    QWidget* widget;
  };
  std::vector<Cell> cells;
  for (int i = 0; i < grid->count(); ++i) {
    QWidget* widget = grid->itemAt(i)->widget();
    if (!widget) continue;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
    cells.push_back({column, row, widget});
  }
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  });
  QList<QWidget*> order;
  for (const Cell& cell : cells) order << FocusableIn(cell.widget);
  return order;
}

}  // namespace

// All the payer's controls come before any of the recipient's.
QList<QWidget*> OrderPanel::TabOrder() const { return ByColumns(m_payer) + ByColumns(m_recipient); }

// Every control both variants share is read the same way. The variant decides where the
// recipient's account comes from (field or list text) and whether the date and its print switch go
// into the order (QR) or into the part (OCR, with the BIC and "Izjava").
FormPart OrderPanel::Part() const {
  FormPart part;
  PaymentOrder& o = part.order;
  o.placnik.iban = Text(Control(C::PayerIban));
  o.placnik.ref1 = Text(Control(C::PayerRef1));
  o.placnik.ref2 = Text(Control(C::PayerRef2));
  o.placnik.naziv = Text(Control(C::PayerNaziv));
  o.placnik.naslov = Text(Control(C::PayerUlica));
  o.placnik.kraj = Text(Control(C::PayerKraj));
  o.polog = Checked(Control(C::Polog));
  o.dvig = Checked(Control(C::Dvig));
  o.nujno = Checked(Control(C::Nujno));
  // An amount the field cannot read is read as zero here; AmountProblem() is what tells that case
  // from a real zero.
  o.znesek = Amount()->amount().value_or(Money());
  o.kodanamena = Box(Control(C::Koda))->currentText();
  o.namen = Text(Control(C::Namen));
  o.prejemnik.ref1 = Text(Control(C::RecipientRef1));
  o.prejemnik.ref2 = Text(Control(C::RecipientRef2));
  o.prejemnik.naziv = Text(Control(C::RecipientNaziv));
  o.prejemnik.naslov = Text(Control(C::RecipientUlica));
  o.prejemnik.kraj = Text(Control(C::RecipientKraj));
  const QDate date = DateOf(Control(C::Date))->date();
  const bool printDate = Checked(Control(C::PrintDate));
  if (m_spec.variant == PanelVariant::Qr) {
    o.prejemnik.iban = Text(Control(C::RecipientIban));
    o.rok = date;
    o.tiskajRok = printDate;
  } else {
    o.prejemnik.iban = Box(Control(C::RecipientIban))->currentText();
    part.datum = date;
    part.tiskajDatum = printDate;
    part.bic = Text(Control(C::Bic));
    part.izjava = Checked(Control(C::Izjava));
  }
  // The lists (purpose code, accounts) are no fields of ours and take a
  // pasted line break.
  o = WithoutControlCharacters(o);
  return part;
}

// The mirror of Part(): each value goes back into the control it came from. setAmount replaces
// whatever text the amount field held, which is why SetPartKeepingAmount exists.
void OrderPanel::SetPart(const FormPart& part) {
  const PaymentOrder& o = part.order;
  SetText(Control(C::PayerIban), o.placnik.iban);
  SetText(Control(C::PayerRef1), o.placnik.ref1);
  SetText(Control(C::PayerRef2), o.placnik.ref2);
  SetText(Control(C::PayerNaziv), o.placnik.naziv);
  SetText(Control(C::PayerUlica), o.placnik.naslov);
  SetText(Control(C::PayerKraj), o.placnik.kraj);
  SetChecked(Control(C::Polog), o.polog);
  SetChecked(Control(C::Dvig), o.dvig);
  SetChecked(Control(C::Nujno), o.nujno);
  Amount()->setAmount(o.znesek);
  // On the editable list this sets the shown text, so a code not in the list still shows as
  // written.
  Box(Control(C::Koda))->setCurrentText(o.kodanamena);
  SetText(Control(C::Namen), o.namen);
  SetText(Control(C::RecipientRef1), o.prejemnik.ref1);
  SetText(Control(C::RecipientRef2), o.prejemnik.ref2);
  SetText(Control(C::RecipientNaziv), o.prejemnik.naziv);
  SetText(Control(C::RecipientUlica), o.prejemnik.naslov);
  SetText(Control(C::RecipientKraj), o.prejemnik.kraj);
  if (m_spec.variant == PanelVariant::Qr) {
    SetText(Control(C::RecipientIban), o.prejemnik.iban);
    DateOf(Control(C::Date))->setDate(o.rok);
    SetChecked(Control(C::PrintDate), o.tiskajRok);
  } else {
    Box(Control(C::RecipientIban))->setCurrentText(o.prejemnik.iban);
    DateOf(Control(C::Date))->setDate(part.datum);
    SetChecked(Control(C::PrintDate), part.tiskajDatum);
    SetText(Control(C::Bic), part.bic);
    SetChecked(Control(C::Izjava), part.izjava);
  }
}

void OrderPanel::WatchForWarnings() {
  // Each text change rechecks with no field finished, and leaving or confirming a line edit
  // rechecks with that edit as finished. A list only rechecks on its text changing.
  for (PanelControl c : kFieldControls) {
    QWidget* control = Control(c);
    if (c == C::Znesek) continue;  // its reading marks it itself
    // Control() gives nullptr for a field the variant lacks, such as the BIC on a QR panel;
    // qobject_cast of nullptr gives nullptr, so that field gets no connection.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      connect(edit, &QLineEdit::textChanged, this, [this] { ShowWarnings(nullptr); });
      connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ShowWarnings(edit); });
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
      connect(box, &QComboBox::currentTextChanged, this, [this] { ShowWarnings(nullptr); });
    }
  }
}

void OrderPanel::RefreshWarnings() { ShowWarnings(nullptr); }

void OrderPanel::ShowWarnings(const QWidget* finished) {
  QHash<PanelControl, QStringList> found;
  // Runs the one order check on the part as the controls hold it now, against the design's form
  // and its place on the sheet, and groups the messages by the control that shows each field. Two
  // findings on the payer's account become a two-line warning on that one control.
  for (const FieldFinding& finding : CheckOrder(*m_spec.form, Part(), m_spec.formPart).findings)
    found[ControlOf(finding.field)] << finding.message;
  for (PanelControl c : kFieldControls) {
    QWidget* control = Control(c);
    if (!control || c == C::Znesek) continue;
    // A control without findings gets an empty warning, which replaces whatever it showed before.
    const QString warning = found.value(c).join(QLatin1Char('\n'));
    ShowFieldWarning(control, warning, control == finished);
  }
}

// The cast assumes the amount control is an AmountField; both variants build it with
// MakeAmountField.
AmountField* OrderPanel::Amount() const { return static_cast<AmountField*>(Control(C::Znesek)); }

QString OrderPanel::AmountProblem() const { return Amount()->problem(); }

// Keeps the amount field's text, not its amount, so a text it cannot read is put back as the user
// left it instead of being turned into a number.
void OrderPanel::SetPartKeepingAmount(const FormPart& part) {
  const QString amount = Amount()->text();
  SetPart(part);
  Amount()->setText(amount);
}

void OrderPanel::CopyFrom(const OrderPanel& source) {
  // SetPart alone would copy an unreadable amount as zero and the lists by text only; the two
  // steps after it correct both.
  SetPart(source.Part());
  // An amount the source cannot read is copied as it stands, not as zero.
  Amount()->setText(source.Amount()->text());
  CopyChoice(Box(source.Control(C::Koda)), Box(Control(C::Koda)));
  // Only the OCR account is a list; the QR account is a line edit, which SetPart has already
  // copied.
  if (m_spec.variant == PanelVariant::Ocr)
    CopyChoice(Box(source.Control(C::RecipientIban)), Box(Control(C::RecipientIban)));
}

void OrderPanel::LoadAccounts() {
  auto* list = qobject_cast<QComboBox*>(Control(C::RecipientIban));
  // qobject_cast gives nullptr when the control is a line edit.
  if (!list) return;  // the QR panel's account is a field
  // Clearing the list would also clear the edit text, so what was typed is kept and put back after
  // the list is refilled.
  const QString typed = list->currentText();
  list->clear();
  QString error;
  // An account without a number cannot be a recipient.
  for (const AccountEntry& account : OwnAccounts(&error))
    if (!ReadAccount(account.iban).digits.isEmpty())
      list->addItem(QStringLiteral("%1 (%2)").arg(account.iban, account.naziv));
  list->setCurrentText(typed);
  // Both lists, the one under the field and the one typing offers, as wide
  // as a whole entry, number and holder, where the field is narrower.
  for (QAbstractItemView* view : {list->view(), list->completer()->popup()}) {
    view->ensurePolished();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                          view->verticalScrollBar()->sizeHint().width());
  }
  // A register error is shown only after the list holds whatever accounts did come back.
  if (!error.isEmpty()) ShowError(error);
}

// Fills the recipient from the own-accounts register when an entry is chosen; an empty entry text
// does nothing.
void OrderPanel::AccountChosen(int index) {
  QComboBox* list = Box(Control(C::RecipientIban));
  const QString text = list->itemText(index);
  if (text.isEmpty()) return;
  // The account's digits in view, not the end of the holder's name. After
  // the list has put the chosen text in, which leaves the cursor at its end.
  QMetaObject::invokeMethod(
      list->lineEdit(), [edit = list->lineEdit()] { edit->setCursorPosition(0); },
      Qt::QueuedConnection);
  // Entries are written as "iban (naziv)", so the first 15 characters are the account:
  // "123456789012345 (Name)" gives "123456789012345". The first register account with that number
  // fills the name, street, town and BIC; with none, they stay as they were.
  const QString iban = text.left(15);
  for (const AccountEntry& account : OwnAccounts()) {
    if (account.iban != iban) continue;
    SetText(Control(C::RecipientNaziv), account.naziv);
    SetText(Control(C::RecipientUlica), account.naslov);
    SetText(Control(C::RecipientKraj), account.kraj);
    SetText(Control(C::Bic), account.bic);
    return;
  }
}

// Nothing changes when the picker comes back empty. The QR part takes the payer's stored amount
// along with the rest, so SetPart writes it; the OCR part leaves the amount and keeps the text
// typed in it.
void OrderPanel::PickPayer() {
  const std::optional<PayerEntry> payer = nalogar::PickPayer(m_owner);
  if (!payer) return;
  FormPart part = Part();
  if (m_spec.variant == PanelVariant::Qr) {
    ApplyPayer(*payer, part.order, PayerAmount::Take);
    SetPart(part);
  } else {
    ApplyPayer(*payer, part.order, PayerAmount::Leave);
    SetPartKeepingAmount(part);
  }
}

// The picked account goes into the current part; the amount text is kept as it stood.
void OrderPanel::PickRecipient() {
  const std::optional<AccountEntry> account = PickAccount(m_owner);
  if (!account) return;
  FormPart part = Part();
  ApplyAccount(*account, part.order);
  SetPartKeepingAmount(part);
}

// Stores the payer read from the current part. Only the QR part stores the amount, so only it
// refuses to save while the amount cannot be read; storing would otherwise save zero in its place.
void OrderPanel::SavePayer() {
  const PayerAmount amount =
      m_spec.variant == PanelVariant::Qr ? PayerAmount::Take : PayerAmount::Leave;
  // An amount that cannot be read is never stored as another one.
  if (amount == PayerAmount::Take && !AmountProblem().isEmpty()) {
    ShowDialog(AmountProblem(), DialogKind::Error, true);
    return;
  }
  // StorePayer gives an error text when storing fails; the success message is shown only when it
  // gives none.
  if (const std::optional<QString> error = StorePayer(PayerFromOrder(Part().order, amount))) {
    ShowError(*error);
    return;
  }
  ShowDialog(u"Podatki plačnika shranjeni."_qs, DialogKind::Information, true);
}

}  // namespace nalogar
