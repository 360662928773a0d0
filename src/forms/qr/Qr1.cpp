#include "forms/qr/Qr1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "core/PurposeCodes.h"
#include "platform/db/Database.h"
#include "platform/window/WindowState.h"
#include "registers/Pickers.h"
#include "registers/RegisterStore.h"
#include "shell/MsgDlg.h"
#include "shell/Nastavitve.h"

namespace nalogar {

namespace {

const QColor kPayerColour(255, 223, 223);
const QColor kRecipientColour(255, 255, 187);
const QColor kMaroon(128, 0, 0);
const QColor kOlive(128, 128, 0);

constexpr const char* kIbanHint = "Vpišite 15 cifer brez presledkov in brez SI56.";

// A panel's title written upwards along its left edge.
class VerticalTitle final : public QWidget {
 public:
  VerticalTitle(const QString& text, const QColor& colour, QWidget* parent)
      : QWidget(parent), m_text(text) {
    QFont font(QStringLiteral("Verdana"), 11);
    font.setBold(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
    setFixedWidth(fontMetrics().height() + 8);
    setMinimumHeight(fontMetrics().horizontalAdvance(m_text) + 8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, m_text);
  }

 private:
  QString m_text;
};

// Typed letters of a reference model go in as capitals.
class UpperCaseValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

QWidget* ColouredPanel(QWidget* parent, const char* name, const QColor& colour) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  return panel;
}

QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, int widthChars) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  // Room for a full field of capitals of ordinary width.
  edit->setFixedWidth(QFontMetrics(edit->font()).horizontalAdvance(QLatin1Char('N')) * widthChars +
                      10);
  return edit;
}

QLineEdit* DigitsEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = Edit(parent, name, 15, 0);
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), edit));
  edit->setFixedWidth(QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("0")) * 15 + 14);
  return edit;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text, bool checked) {
  auto* check = new QCheckBox(text, parent);
  check->setObjectName(name);
  check->setChecked(checked);
  return check;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text,
                    const QString& hint = {}) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAutoDefault(false);
  return button;
}

QLabel* Caption(QWidget* parent, const QString& text, Qt::Alignment align = Qt::AlignRight) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

// An account field with its fixed country code and check digits in front.
QWidget* IbanBox(QWidget* parent, QLineEdit* edit) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  row->addWidget(new QLabel(QStringLiteral("SI56"), box));
  edit->setParent(box);
  row->addWidget(edit);
  row->addStretch();
  return box;
}

QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (QWidget* widget : widgets) {
    widget->setParent(box);
    row->addWidget(widget);
  }
  row->addStretch();
  return box;
}

// Gives the same columns of both panels the same width, so the recipient's
// captions and fields stand under the payer's.
void AlignColumns(QGridLayout* first, QGridLayout* second) {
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

// The gap between a panel's two columns of fields. A widget, not a spacer,
// so the grid spaces it like any other column in both panels.
QWidget* ColumnGap(QWidget* parent) {
  auto* gap = new QWidget(parent);
  gap->setFixedSize(10, 1);
  return gap;
}

QString AmountText(Money amount) { return amount.toCentsText(); }

RtfFileChooser& FileChooser() {
  static RtfFileChooser chooser;
  return chooser;
}

QString ChooseRtfFile(QWidget* parent) {
  if (FileChooser()) return FileChooser()(parent);
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Izberi RTF dokument"));
}

}  // namespace

void SetRtfFileChooser(RtfFileChooser chooser) { FileChooser() = std::move(chooser); }

QString RtfHelpText() {
  return QStringList{
      u"RTF je enostaven dokument, ki ga lahko naprimer ustvarite v Word-u."_qs,
      QString(),
      u"Pri shranjevanju dokumenta izberite tip datoteke \"Rich Text Format (*.rtf)\" "
      u"oziroma \"Obogateno besedilo (*.rtf)\"."_qs,
      u"Tak dokument lahko nato pripnete nad UPN položnico s klikom na gumb "
      u"\"Izberi RTF dokument\"."_qs,
      QString(),
      u"Dokument boste verjetno morali malo prilagoditi, da bo ustrezal listu."_qs,
      u"Namig: v nastavitvah vklopite Predogled tiska za hitri ogled, da ne boste tratili "
      u"papirja s testiranjem."_qs,
  }
      .join(QStringLiteral("\r\n"));
}

TAQr1::TAQr1(QWidget* parent) : QDialog(parent) {
  setObjectName("AQr1");
  setWindowTitle(QStringLiteral("A4 enojni UPN s QR kodo spodaj"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  setFont(QFont(QStringLiteral("Tahoma"), 8));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QWidget* payer = BuildPayerPanel();
  QWidget* recipient = BuildRecipientPanel();
  AlignColumns(static_cast<QGridLayout*>(payer->layout()),
               static_cast<QGridLayout*>(recipient->layout()));
  layout->addWidget(payer);
  layout->addWidget(recipient);
  layout->addWidget(BuildBottomPanel());
  SetTabOrder();

  m_dtRok->setDate(QDate::currentDate());
  m_rtfRow->hide();
  layout->activate();
  m_baseHeight = sizeHint().height();
  setFixedSize(sizeHint().width(), m_baseHeight);
  connect(m_cRTF, &QCheckBox::toggled, this, &TAQr1::cRTFToggled);
  m_cRTF->setChecked(false);

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  WindowState::Attach(this, "AQr1", Placement::PositionAndState,
                      {{"cPolog", "checked"},
                       {"cDvig", "checked"},
                       {"cNujno", "checked"},
                       {"cRok", "checked"},
                       {"ePrRef1", "text"},
                       {"cNaslov", "checked"}});
}

QWidget* TAQr1::BuildPayerPanel() {
  QWidget* panel = ColouredPanel(this, "pPlacnik", kPayerColour);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 6, 10, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->addWidget(new VerticalTitle(u"PLAČNIK"_qs, kMaroon, panel), 0, 0, 6, 1);

  m_ePIBAN = DigitsEdit(panel, "ePIBAN");
  m_ePIBAN->setToolTip(kIbanHint);
  m_ePRef1 = Edit(panel, "ePRef1", 4, 4);
  m_ePRef2 = Edit(panel, "ePRef2", 21, 21);
  m_ePNaziv = Edit(panel, "ePNaziv", 33, 33);
  m_ePUlica = Edit(panel, "ePUlica", 33, 33);
  m_ePKraj = Edit(panel, "ePKraj", 33, 33);
  m_cPolog = Check(panel, "cPolog", QStringLiteral("Polog"), true);
  m_cDvig = Check(panel, "cDvig", QStringLiteral("Dvig"), false);
  m_cNujno = Check(panel, "cNujno", QStringLiteral("Nujno"), false);

  m_veZnesek = Edit(panel, "veZnesek", 13, 12);
  m_veZnesek->setAlignment(Qt::AlignRight);
  // Up to 999.999.999,99 EUR: the eleven digits the payment order has room for.
  m_veZnesek->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,9}([.,][0-9]{0,2})?")), m_veZnesek));
  m_veZnesek->setText(AmountText(Money()));
  connect(m_veZnesek, &QLineEdit::editingFinished, this, [this] {
    m_veZnesek->setText(AmountText(Money::Parse(m_veZnesek->text()).value_or(Money())));
  });
  auto* eur = new QLabel(QStringLiteral("EUR"), panel);
  QFont bold = eur->font();
  bold.setBold(true);
  eur->setFont(bold);

  m_cbPKoda = new QComboBox(panel);
  m_cbPKoda->setObjectName("cbPKoda");
  m_cbPKoda->setEditable(true);
  m_cbPKoda->setInsertPolicy(QComboBox::NoInsert);
  m_cbPKoda->addItems(PurposeCodes());
  m_cbPKoda->setMaxVisibleItems(25);
  m_cbPKoda->setCurrentIndex(kDefaultPurposeCodeIndex);
  m_cbPKoda->setFixedWidth(m_ePNaziv->width());

  m_dtRok = new QDateEdit(panel);
  m_dtRok->setObjectName("dtRok");
  m_dtRok->setCalendarPopup(true);
  m_dtRok->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  m_cRok = Check(panel, "cRok", QStringLiteral("Tiskaj"), false);

  m_ePNamen = Edit(panel, "ePNamen", 42, 42);
  m_sbIzberi =
      Button(panel, "sbIzberi", QStringLiteral("IZBERI"), u"Izberi plačnika iz šifranta"_qs);
  connect(m_sbIzberi, &QPushButton::clicked, this, &TAQr1::sbIzberiClick);

  grid->addWidget(Caption(panel, QStringLiteral("IBAN:")), 0, 1);
  grid->addWidget(IbanBox(panel, m_ePIBAN), 0, 2);
  grid->addWidget(Caption(panel, QStringLiteral("Referenca:")), 1, 1);
  grid->addWidget(Row(panel, {m_ePRef1, m_ePRef2}), 1, 2);
  grid->addWidget(Caption(panel, QStringLiteral("Naziv:")), 2, 1);
  grid->addWidget(m_ePNaziv, 2, 2);
  grid->addWidget(Caption(panel, QStringLiteral("Ulica:")), 3, 1);
  grid->addWidget(m_ePUlica, 3, 2);
  grid->addWidget(Caption(panel, QStringLiteral("Kraj:")), 4, 1);
  grid->addWidget(m_ePKraj, 4, 2);
  grid->addWidget(Caption(panel, QStringLiteral("Namen plačila:")), 5, 1);
  grid->addWidget(m_ePNamen, 5, 2, 1, 3);

  grid->addWidget(ColumnGap(panel), 0, 3);
  grid->addWidget(Row(panel, {m_cPolog, m_cDvig, m_cNujno}), 0, 5);
  grid->addWidget(Caption(panel, QStringLiteral("Znesek:")), 1, 4);
  grid->addWidget(Row(panel, {m_veZnesek, eur}), 1, 5);
  grid->addWidget(Caption(panel, QStringLiteral("Koda namena:")), 2, 4);
  grid->addWidget(m_cbPKoda, 2, 5);
  grid->addWidget(Caption(panel, u"Rok plačila:"_qs), 3, 4);
  grid->addWidget(Row(panel, {m_dtRok, m_cRok}), 3, 5);
  grid->addWidget(m_sbIzberi, 5, 5, Qt::AlignRight);
  grid->setColumnStretch(5, 1);
  return panel;
}

QWidget* TAQr1::BuildRecipientPanel() {
  QWidget* panel = ColouredPanel(this, "pPrejemnik", kRecipientColour);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 6, 10, 6);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->addWidget(new VerticalTitle(QStringLiteral("PREJEMNIK"), kOlive, panel), 0, 0, 4, 1);

  m_ePrRef1 = Edit(panel, "ePrRef1", 4, 4);
  m_ePrRef1->setValidator(new UpperCaseValidator(m_ePrRef1));
  m_ePrRef2 = Edit(panel, "ePrRef2", 22, 22);
  m_ePrNaziv = Edit(panel, "ePrNaziv", 33, 33);
  m_ePrUlica = Edit(panel, "ePrUlica", 33, 33);
  m_ePrKraj = Edit(panel, "ePrKraj", 33, 33);
  m_ePrIBAN = DigitsEdit(panel, "ePrIBAN");
  m_sbIzberiP = Button(panel, "sbIzberiP", QStringLiteral("IZBERI"),
                       u"Izberi prejemnika iz šifranta mojih računov"_qs);
  connect(m_sbIzberiP, &QPushButton::clicked, this, &TAQr1::sbIzberiPClick);

  grid->addWidget(Caption(panel, QStringLiteral("Referenca:")), 0, 1);
  grid->addWidget(Row(panel, {m_ePrRef1, m_ePrRef2}), 0, 2);
  grid->addWidget(Caption(panel, QStringLiteral("Naziv:")), 1, 1);
  grid->addWidget(m_ePrNaziv, 1, 2);
  grid->addWidget(Caption(panel, QStringLiteral("Ulica:")), 2, 1);
  grid->addWidget(m_ePrUlica, 2, 2);
  grid->addWidget(Caption(panel, QStringLiteral("Kraj:")), 3, 1);
  grid->addWidget(m_ePrKraj, 3, 2);

  grid->addWidget(ColumnGap(panel), 0, 3);
  grid->addWidget(Caption(panel, QStringLiteral("IBAN:")), 0, 4);
  grid->addWidget(IbanBox(panel, m_ePrIBAN), 0, 5);
  auto* hint = new QLabel(kIbanHint, panel);
  hint->setObjectName("lPrIBANHint");
  grid->addWidget(hint, 1, 5);
  grid->addWidget(m_sbIzberiP, 3, 5, Qt::AlignRight);
  grid->setColumnStretch(5, 1);
  return panel;
}

QWidget* TAQr1::BuildBottomPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("pSpodaj");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* buttons = new QWidget(panel);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(10, 8, 10, 8);
  m_sbShrani = Button(buttons, "sbShrani", u"Shrani plačnika"_qs);
  m_sbNastavitve = Button(buttons, "sbNastavitve", QStringLiteral("Nastavitve"));
  m_cNaslov = Check(buttons, "cNaslov", u"Tiskaj naslov plačnika"_qs, false);
  m_cNaslov->setToolTip(
      u"Ali želite natisniti plačnikov naslov v zgornjem delu papirja?\n"
      u"Tako imate ob pravilnem prepogibu pripravljen naslov za v kuverto \"amerikanko\"."_qs);
  m_cRTF = Check(buttons, "cRTF", QStringLiteral("Pripni RTF dokument na vrh lista"), false);
  m_cRTF->setToolTip(
      u"Če želite, lahko na prazen prostor nad položnico pripnete enostaven RTF dokument."_qs);
  m_sbNatisni = Button(buttons, "sbNatisni", QStringLiteral("Tiskaj!"));
  QFont bold = m_sbNatisni->font();
  bold.setBold(true);
  m_sbNatisni->setFont(bold);
  m_sbNatisni->setMinimumSize(96, 34);
  connect(m_sbShrani, &QPushButton::clicked, this, &TAQr1::sbShraniClick);
  connect(m_sbNastavitve, &QPushButton::clicked, this, &TAQr1::sbNastavitveClick);
  connect(m_sbNatisni, &QPushButton::clicked, this, &TAQr1::sbNatisniClick);

  auto* checks = new QVBoxLayout;
  checks->setSpacing(2);
  checks->addWidget(m_cNaslov);
  checks->addWidget(m_cRTF);
  row->addWidget(m_sbShrani);
  row->addWidget(m_sbNastavitve);
  row->addSpacing(12);
  row->addLayout(checks);
  row->addStretch();
  row->addWidget(m_sbNatisni);
  column->addWidget(buttons);

  m_rtfRow = new QWidget(panel);
  m_rtfRow->setObjectName("pRTF");
  m_rtfRow->setFixedHeight(kRtfRowHeight);
  auto* rtf = new QHBoxLayout(m_rtfRow);
  rtf->setContentsMargins(10, 0, 10, 8);
  m_sbTekst = Button(m_rtfRow, "sbTekst", QStringLiteral("Izberi RTF dokument"),
                     QStringLiteral("Izberi RTF datoteko iz računalnika."));
  m_eRTF = new QLineEdit(m_rtfRow);
  m_eRTF->setObjectName("eRTF");
  m_eRTF->setReadOnly(true);
  m_eRTF->setFrame(false);
  m_eRTF->setFocusPolicy(Qt::ClickFocus);
  m_sbPomoc = Button(m_rtfRow, "sbPomoc", QStringLiteral("Pomoč"));
  connect(m_sbTekst, &QPushButton::clicked, this, &TAQr1::sbTekstClick);
  connect(m_sbPomoc, &QPushButton::clicked, this, &TAQr1::sbPomocClick);
  rtf->addWidget(m_sbTekst);
  rtf->addWidget(m_eRTF, 1);
  rtf->addWidget(m_sbPomoc);
  column->addWidget(m_rtfRow);
  return panel;
}

void TAQr1::SetTabOrder() {
  QWidget* const order[] = {m_ePIBAN,  m_ePRef1,    m_ePRef2,   m_ePNaziv,      m_ePUlica,
                            m_ePKraj,  m_cPolog,    m_cDvig,    m_cNujno,       m_veZnesek,
                            m_cbPKoda, m_dtRok,     m_cRok,     m_ePNamen,      m_sbIzberi,
                            m_ePrRef1, m_ePrRef2,   m_ePrNaziv, m_ePrUlica,     m_ePrKraj,
                            m_ePrIBAN, m_sbIzberiP, m_sbShrani, m_sbNastavitve, m_cNaslov,
                            m_cRTF,    m_sbNatisni, m_sbTekst,  m_eRTF,         m_sbPomoc};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TAQr1::cRTFToggled(bool checked) {
  m_rtfRow->setVisible(checked);
  setFixedHeight(m_baseHeight + (checked ? kRtfRowHeight : 0));
}

PaymentOrder TAQr1::Order() const {
  PaymentOrder order;
  order.placnik.iban = m_ePIBAN->text();
  order.placnik.ref1 = m_ePRef1->text();
  order.placnik.ref2 = m_ePRef2->text();
  order.placnik.naziv = m_ePNaziv->text();
  order.placnik.naslov = m_ePUlica->text();
  order.placnik.kraj = m_ePKraj->text();
  order.polog = m_cPolog->isChecked();
  order.dvig = m_cDvig->isChecked();
  order.nujno = m_cNujno->isChecked();
  order.znesek = Money::Parse(m_veZnesek->text()).value_or(Money());
  order.kodanamena = m_cbPKoda->currentText();
  order.rok = m_dtRok->date();
  order.tiskajRok = m_cRok->isChecked();
  order.namen = m_ePNamen->text();
  order.prejemnik.iban = m_ePrIBAN->text();
  order.prejemnik.ref1 = m_ePrRef1->text();
  order.prejemnik.ref2 = m_ePrRef2->text();
  order.prejemnik.naziv = m_ePrNaziv->text();
  order.prejemnik.naslov = m_ePrUlica->text();
  order.prejemnik.kraj = m_ePrKraj->text();
  return order;
}

void TAQr1::SetOrder(const PaymentOrder& order) {
  m_ePIBAN->setText(order.placnik.iban);
  m_ePRef1->setText(order.placnik.ref1);
  m_ePRef2->setText(order.placnik.ref2);
  m_ePNaziv->setText(order.placnik.naziv);
  m_ePUlica->setText(order.placnik.naslov);
  m_ePKraj->setText(order.placnik.kraj);
  m_cPolog->setChecked(order.polog);
  m_cDvig->setChecked(order.dvig);
  m_cNujno->setChecked(order.nujno);
  m_veZnesek->setText(AmountText(order.znesek));
  m_cbPKoda->setCurrentText(order.kodanamena);
  m_dtRok->setDate(order.rok);
  m_cRok->setChecked(order.tiskajRok);
  m_ePNamen->setText(order.namen);
  m_ePrIBAN->setText(order.prejemnik.iban);
  m_ePrRef1->setText(order.prejemnik.ref1);
  m_ePrRef2->setText(order.prejemnik.ref2);
  m_ePrNaziv->setText(order.prejemnik.naziv);
  m_ePrUlica->setText(order.prejemnik.naslov);
  m_ePrKraj->setText(order.prejemnik.kraj);
}

Qr1PageOptions TAQr1::PageOptions() const {
  return {m_cNaslov->isChecked(), m_cRTF->isChecked(), m_eRTF->text()};
}

void TAQr1::SetPageOptions(const Qr1PageOptions& options) {
  m_cNaslov->setChecked(options.tiskajNaslov);
  m_cRTF->setChecked(options.pripniRtf);
  m_eRTF->setText(options.rtfPath);
}

void TAQr1::sbIzberiClick() {
  const std::optional<PayerEntry> payer = PickPayer(this);
  if (!payer) return;
  PaymentOrder order = Order();
  ApplyPayer(*payer, order);
  SetOrder(order);
}

void TAQr1::sbIzberiPClick() {
  const std::optional<AccountEntry> account = PickAccount(this);
  if (!account) return;
  PaymentOrder order = Order();
  ApplyAccount(*account, order);
  SetOrder(order);
}

void TAQr1::sbShraniClick() {
  if (const DbError error = InsertPayer(Database(), PayerFromOrder(Order()))) {
    ShowError(*error);
    return;
  }
  ShowDialog(u"Podatki plačnika shranjeni."_qs, DialogKind::Information, true);
}

void TAQr1::sbNastavitveClick() { EditPrintSettings(PrintSettingsForm::Qr1, this); }

void TAQr1::sbTekstClick() {
  const QString path = ChooseRtfFile(this);
  if (!path.isEmpty()) m_eRTF->setText(path);
}

void TAQr1::sbPomocClick() { ShowDialog(RtfHelpText(), DialogKind::Information, true); }

void TAQr1::sbNatisniClick() {
  // The window keeps every field afterwards, so the same order can go again.
  if (const std::optional<PrintProblem> problem = PrintQr1(Order(), PageOptions()))
    ShowDialog(problem->text, problem->kind, true);
}

}  // namespace nalogar
