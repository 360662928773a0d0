#include "forms/qr/Qr3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/common/OrderPanel.h"
#include "forms/common/PanelPrint.h"
#include "platform/window/WindowState.h"
#include "shell/MsgDlg.h"
#include "shell/Nastavitve.h"
#include "shell/WindowParts.h"

namespace nalogar {

namespace {

const char* const kTabNames[] = {"tab1", "tabSrednji", "tab2"};
const char* const kTabTitles[] = {"Zgornji del", "Srednji del", "Spodnji del"};
const char* const kSuffixes[] = {"", "2", "3"};

QString ToMiddle() { return u"Skopiraj vse podatke tega obrazca v srednji del"_qs; }
QString ToBottom() { return u"Skopiraj vse podatke tega obrazca v spodnji del"_qs; }

// The remembered controls of the window: the print switches, and of each
// part its marks, purpose code, payer's reference model and deadline switch.
std::vector<RememberedProperty> Remembered() {
  std::vector<RememberedProperty> properties;
  for (const char* name : {"cTiskaj1", "cTiskaj2", "cTiskaj3", "cDvig", "cDvig2", "cDvig3",
                           "cPolog", "cPolog2", "cPolog3", "cNujno", "cNujno2", "cNujno3"})
    properties.push_back({name, "checked"});
  for (const char* name : {"cbPKoda", "cbPKoda2", "cbPKoda3"})
    properties.push_back({name, "currentIndex"});
  for (const char* name : {"ePRef1", "ePRef12", "ePRef13"}) properties.push_back({name, "text"});
  for (const char* name : {"cRok", "cRok2", "cRok3"}) properties.push_back({name, "checked"});
  return properties;
}

}  // namespace

TAQr3::TAQr3(QWidget* parent) : QDialog(parent) {
  QVBoxLayout* layout =
      SetUpEntryWindow(this, QStringLiteral("AQr3"), QStringLiteral("A4 trojni UPN s QR kodo"));
  m_pcDel = new QTabWidget(this);
  m_pcDel->setObjectName("pcDel");
  for (int part = 0; part < 3; ++part)
    m_pcDel->addTab(BuildTab(part), QString::fromLatin1(kTabTitles[part]));
  layout->addWidget(m_pcDel);
  layout->addWidget(BuildButtonBar());

  // The copy buttons sit on the recipient panels, after the part's controls.
  QList<QWidget*> order;
  for (int part = 0; part < 3; ++part) {
    order << m_panels[std::size_t(part)]->TabOrder();
    for (QPushButton* copy : m_copies[std::size_t(part)]) order << copy;
  }
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  m_pcDel->setCurrentIndex(0);
  layout->activate();
  setFixedSize(sizeHint());
  CentreOnScreen(this);
  WindowState::Attach(this, "AQr3", Placement::PositionAndState, Remembered());
}

QWidget* TAQr3::BuildTab(int part) {
  auto* tab = new QWidget(this);
  tab->setObjectName(kTabNames[part]);
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  OrderPanelSpec design;
  design.suffix = QString::fromLatin1(kSuffixes[part]);
  design.form = &Qr3Form();
  design.formPart = part + 1;
  auto* panel = new OrderPanel(tab, design);
  m_panels[std::size_t(part)] = panel;
  // This window shows 20 purpose codes at a time in every part.
  static_cast<QComboBox*>(panel->Control(PanelControl::Koda))->setMaxVisibleItems(20);
  column->addWidget(panel->payerPanel());
  column->addWidget(panel->recipientPanel());

  QWidget* recipient = panel->recipientPanel();
  QList<QPushButton*>& copies = m_copies[std::size_t(part)];
  if (part == 0) {
    copies << MakeButton(recipient, "sbKopirajSredina", QStringLiteral("Kopiraj v srednji del"),
                         ToMiddle());
    copies << MakeButton(recipient, "sbKopirajDol", QStringLiteral("Kopiraj v spodnji del"),
                         ToBottom());
    connect(copies[0], &QPushButton::clicked, this, &TAQr3::sbKopirajSredinaClick);
    connect(copies[1], &QPushButton::clicked, this, &TAQr3::sbKopirajDolClick);
  } else if (part == 1) {
    copies << MakeButton(recipient, "sbKopirajDol2", QStringLiteral("Kopiraj v spodnji del"),
                         ToBottom());
    connect(copies[0], &QPushButton::clicked, this, &TAQr3::sbKopirajDol2Click);
  }
  if (!copies.isEmpty()) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QPushButton* copy : copies) row->addWidget(copy);
    row->addStretch();
    static_cast<QGridLayout*>(recipient->layout())->addLayout(row, 2, 5);
  }
  return tab;
}

QWidget* TAQr3::BuildButtonBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("pSpodaj");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(10, 8, 10, 8);
  auto* save = MakeButton(bar, "sbShrani", u"Shrani plačnika"_qs);
  auto* settings = MakeButton(bar, "sbNastavitve", QStringLiteral("Nastavitve"));
  connect(save, &QPushButton::clicked, this, &TAQr3::sbShraniClick);
  connect(settings, &QPushButton::clicked, this, &TAQr3::sbNastavitveClick);
  row->addWidget(save);
  row->addWidget(settings);
  row->addSpacing(12);
  row->addWidget(MakeCaption(bar, QStringLiteral("Tiskaj:")));
  const struct {
    const char* name;
    const char* text;
    QString hint;
  } switches[] = {
      {"cTiskaj1", "zgornji del", u"Ali želite tiskati ZGORNJI obrazec na UPN listu?"_qs},
      {"cTiskaj2", "srednji del", {}},
      {"cTiskaj3", "spodnji del", u"Ali želite tiskati SPODNJI obrazec na UPN listu?"_qs},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    m_cTiskaj[i] = MakeCheck(bar, switches[i].name, QString::fromLatin1(switches[i].text), true);
    m_cTiskaj[i]->setToolTip(switches[i].hint);
    row->addWidget(m_cTiskaj[i]);
  }
  row->addStretch();
  auto* print = MakeButton(bar, "sbNatisni", QStringLiteral("Tiskaj!"));
  MakeBold(print);
  print->setMinimumSize(96, 34);
  connect(print, &QPushButton::clicked, this, &TAQr3::sbNatisniClick);
  row->addWidget(print);
  return bar;
}

Qr3Parts TAQr3::Parts() const {
  Qr3Parts parts;
  for (std::size_t i = 0; i < 3; ++i) {
    parts[i].order = m_panels[i]->Part().order;
    parts[i].print = m_cTiskaj[i]->isChecked();
  }
  return parts;
}

void TAQr3::SetParts(const Qr3Parts& parts) {
  for (std::size_t i = 0; i < 3; ++i) {
    m_panels[i]->SetPart(FormPart(parts[i].order));
    m_cTiskaj[i]->setChecked(parts[i].print);
  }
}

// The print switches stay as they are: a copy moves an order, not a choice
// of what to print.
void TAQr3::sbKopirajSredinaClick() { m_panels[1]->CopyFrom(*m_panels[0]); }

void TAQr3::sbKopirajDolClick() { m_panels[2]->CopyFrom(*m_panels[0]); }

void TAQr3::sbKopirajDol2Click() { m_panels[2]->CopyFrom(*m_panels[1]); }

void TAQr3::sbShraniClick() { m_panels[std::size_t(m_pcDel->currentIndex())]->SavePayer(); }

void TAQr3::sbNastavitveClick() { EditPrintSettings(PrintSettingsForm::Qr3, this); }

void TAQr3::sbNatisniClick() {
  std::vector<PanelPart> parts;
  for (std::size_t i = 0; i < 3; ++i)
    parts.push_back({m_panels[i], int(i) + 1, m_cTiskaj[i]->isChecked()});
  // The window keeps every field afterwards, so the same sheet can go again.
  if (const std::optional<PrintProblem> problem = PrintPanels(Qr3Form(), parts))
    ShowDialog(problem->text, problem->kind, true);
}

}  // namespace nalogar
