#include "forms/ocr/OcrWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/common/PanelPrint.h"
#include "shell/MsgDlg.h"
#include "shell/Nastavitve.h"
#include "shell/WindowParts.h"

namespace nalogar {

namespace {

OrderPanelSpec PanelSpec(const OcrPartSpec& part, const SheetForm* form) {
  OrderPanelSpec design;
  design.variant = PanelVariant::Ocr;
  design.suffix = part.suffix;
  design.nameLimit = 50;
  design.purposeLimit = 0;
  design.payerRef2Limit = 21;
  design.recipientRef2Limit = 21;
  design.names = part.names;
  design.form = form;
  design.formPart = part.form;
  return design;
}

}  // namespace

OcrWindow::OcrWindow(OcrWindowSpec design, QWidget* parent)
    : QDialog(parent), m_spec(std::move(design)) {
  QVBoxLayout* layout = SetUpEntryWindow(this, QString::fromLatin1(m_spec.name), m_spec.title);
  if (m_spec.parts.size() > 1) {
    m_pcOCR = new QTabWidget(this);
    m_pcOCR->setObjectName(QStringLiteral("pcOCR"));
    MakeBold(m_pcOCR->tabBar());
    layout->addWidget(m_pcOCR);
  }
  for (const OcrPartSpec& part : m_spec.parts) {
    QWidget* page = this;
    if (m_pcOCR) {
      page = new QWidget(m_pcOCR);
      page->setObjectName(QString::fromLatin1(part.tab));
      auto* column = new QVBoxLayout(page);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      m_pcOCR->addTab(page, part.caption);
    }
    auto* panel = new OrderPanel(page, PanelSpec(part, m_spec.form));
    panel->payerPanel()->setObjectName(QStringLiteral("panPlacnik") + part.suffix);
    panel->recipientPanel()->setObjectName(QStringLiteral("panPrejemnik") + part.suffix);
    static_cast<QBoxLayout*>(page->layout())->addWidget(panel->payerPanel());
    static_cast<QBoxLayout*>(page->layout())->addWidget(panel->recipientPanel());
    static_cast<QLineEdit*>(panel->Control(PanelControl::RecipientRef1))
        ->setText(part.recipientModel);
    panel->LoadAccounts();
    m_panels.push_back(panel);
  }
  for (const OcrCopySpec& copy : m_spec.copies) {
    QPushButton* button = MakeButton(this, QString::fromLatin1(copy.button), copy.caption);
    m_panels[std::size_t(copy.from)]->AddPayerButton(button);
    connect(button, &QPushButton::clicked, this, [this, copy] {
      m_panels[std::size_t(copy.to)]->CopyFrom(*m_panels[std::size_t(copy.from)]);
    });
    m_copyButtons.push_back(button);
  }
  layout->addWidget(BuildButtonBar());
  SetTabOrder();

  layout->activate();
  setFixedSize(sizeHint());
  CentreOnScreen(this);
  WindowState::Attach(this, QString::fromLatin1(m_spec.name), Placement::PositionAndState,
                      m_spec.remembered);
}

QWidget* OcrWindow::BuildButtonBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pSpodaj"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(10, 8, 10, 8);
  m_sbShrani = MakeButton(bar, QStringLiteral("sbShrani"), u"Shrani plačnika"_qs);
  m_sbNastavitve = MakeButton(bar, QStringLiteral("sbNastavitve"), QStringLiteral("Nastavitve"));
  m_sbNatisni = MakeButton(bar, QStringLiteral("sbNatisni"), QStringLiteral("Tiskaj!"));
  MakeBold(m_sbNatisni);
  m_sbNatisni->setMinimumSize(96, 34);
  connect(m_sbShrani, &QPushButton::clicked, this, &OcrWindow::sbShraniClick);
  connect(m_sbNastavitve, &QPushButton::clicked, this, &OcrWindow::sbNastavitveClick);
  connect(m_sbNatisni, &QPushButton::clicked, this, &OcrWindow::sbNatisniClick);
  row->addWidget(m_sbShrani);
  row->addWidget(m_sbNastavitve);
  row->addStretch();
  bool anyBox = false;
  for (const OcrPartSpec& part : m_spec.parts) {
    QCheckBox* box = nullptr;
    if (part.printBox) {
      if (!anyBox) row->addWidget(new QLabel(QStringLiteral("Tiskaj:"), bar));
      anyBox = true;
      box = MakeCheck(bar, QString::fromLatin1(part.printBox), part.printCaption, true);
      box->setToolTip(part.printHint);
      row->addWidget(box);
    }
    m_printBoxes.push_back(box);
  }
  row->addSpacing(12);
  row->addWidget(m_sbNatisni);
  return bar;
}

void OcrWindow::SetTabOrder() {
  QList<QWidget*> order;
  for (std::size_t i = 0; i < m_panels.size(); ++i) order << m_panels[i]->TabOrder();
  for (QPushButton* button : m_copyButtons) order << button;
  order << m_sbShrani << m_sbNastavitve;
  for (QCheckBox* box : m_printBoxes)
    if (box) order << box;
  order << m_sbNatisni;
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

std::vector<FormPart> OcrWindow::Parts() const {
  std::vector<FormPart> parts;
  for (const OrderPanel* panel : m_panels) parts.push_back(panel->Part());
  return parts;
}

void OcrWindow::SetParts(const std::vector<FormPart>& parts) {
  for (std::size_t i = 0; i < parts.size() && i < m_panels.size(); ++i)
    m_panels[i]->SetPart(parts[i]);
}

void OcrWindow::sbShraniClick() {
  // The part of the tab that is shown.
  m_panels[std::size_t(m_pcOCR ? m_pcOCR->currentIndex() : 0)]->SavePayer();
}

void OcrWindow::sbNastavitveClick() { EditPrintSettings(m_spec.settings, this); }

void OcrWindow::sbNatisniClick() {
  std::vector<PanelPart> parts;
  for (std::size_t i = 0; i < m_spec.parts.size(); ++i)
    parts.push_back(
        {m_panels[i], m_spec.parts[i].form, !m_printBoxes[i] || m_printBoxes[i]->isChecked()});
  // The window keeps every field afterwards, so the same orders can go again.
  if (const std::optional<PrintProblem> problem = PrintPanels(Form(), parts))
    ShowDialog(problem->text, problem->kind, true);
}

}  // namespace nalogar
