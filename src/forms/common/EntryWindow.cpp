#include "forms/common/EntryWindow.h"

#include <QCheckBox>
#include <QComboBox>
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
#include "shell/TypedWork.h"
#include "shell/WindowParts.h"

namespace nalogar {

namespace {

OrderPanelSpec PanelSpec(const EntryWindowDesign& window, const EntryPartDesign& part) {
  OrderPanelSpec design;
  design.variant = window.variant;
  design.suffix = part.suffix;
  design.names = part.names;
  design.form = window.form;
  design.formPart = part.form;
  if (window.variant == PanelVariant::Ocr) {
    design.nameLimit = 50;
    design.purposeLimit = 0;
    design.recipientRef2Limit = 21;
  }
  return design;
}

// The widgets of a layout and of the layouts in it, in their order.
QList<QWidget*> WidgetsOf(QLayout* layout) {
  QList<QWidget*> widgets;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* widget = item->widget())
      widgets << widget;
    else if (QLayout* inner = item->layout())
      widgets << WidgetsOf(inner);
  }
  return widgets;
}

}  // namespace

EntryWindow::EntryWindow(EntryWindowDesign design, QWidget* parent)
    : QDialog(parent), m_design(std::move(design)) {
  m_column = SetUpEntryWindow(this, QString::fromLatin1(m_design.name), m_design.title);
  if (m_design.parts.size() > 1) {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QString::fromLatin1(m_design.tabsName));
    if (m_design.boldTabs) MakeBold(m_tabs->tabBar());
    m_column->addWidget(m_tabs);
  }
  for (const EntryPartDesign& part : m_design.parts) {
    QWidget* page = this;
    QBoxLayout* pageLayout = m_column;
    if (m_tabs) {
      page = new QWidget(m_tabs);
      page->setObjectName(QString::fromLatin1(part.tab));
      pageLayout = new QVBoxLayout(page);
      pageLayout->setContentsMargins(0, 0, 0, 0);
      pageLayout->setSpacing(0);
      m_tabs->addTab(page, part.caption);
    }
    auto* panel = new OrderPanel(page, PanelSpec(m_design, part));
    static_cast<QComboBox*>(panel->Control(PanelControl::Koda))
        ->setMaxVisibleItems(m_design.visibleCodes);
    pageLayout->addWidget(panel->payerPanel());
    pageLayout->addWidget(panel->recipientPanel());
    if (!part.recipientModel.isEmpty())
      static_cast<QLineEdit*>(panel->Control(PanelControl::RecipientRef1))
          ->setText(part.recipientModel);
    panel->LoadAccounts();
    m_panels.push_back(panel);
  }
  for (const EntryCopyDesign& copy : m_design.copies) {
    QPushButton* button =
        MakeButton(this, QString::fromLatin1(copy.button), copy.caption, copy.hint);
    m_panels[std::size_t(copy.from)]->AddButton(m_design.copiesOn, button);
    connect(button, &QPushButton::clicked, this, [this, copy] {
      // The print switches stay as they are: a copy moves an order, not a
      // choice of what to print.
      m_panels[std::size_t(copy.to)]->CopyFrom(*m_panels[std::size_t(copy.from)]);
    });
  }
  m_column->addWidget(BuildButtonBar());
  if (m_tabs) m_tabs->setCurrentIndex(0);
}

QWidget* EntryWindow::BuildButtonBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pSpodaj"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(10, 8, 10, 8);
  m_sbShrani = MakeButton(bar, QStringLiteral("sbShrani"), u"Shrani plačnika"_qs);
  m_sbNastavitve = MakeButton(bar, QStringLiteral("sbNastavitve"), QStringLiteral("Nastavitve"));
  m_sbNatisni = MakeButton(bar, QStringLiteral("sbNatisni"), QStringLiteral("Tiskaj!"));
  MakeBold(m_sbNatisni);
  m_sbNatisni->setMinimumSize(96, 34);
  connect(m_sbShrani, &QPushButton::clicked, this, &EntryWindow::sbShraniClick);
  connect(m_sbNastavitve, &QPushButton::clicked, this, &EntryWindow::sbNastavitveClick);
  connect(m_sbNatisni, &QPushButton::clicked, this, &EntryWindow::sbNatisniClick);
  row->addWidget(m_sbShrani);
  row->addWidget(m_sbNastavitve);
  row->addSpacing(12);
  m_ownButtons = new QHBoxLayout;
  row->addLayout(m_ownButtons);
  bool anyBox = false;
  for (const EntryPartDesign& part : m_design.parts) {
    QCheckBox* box = nullptr;
    if (part.printBox) {
      if (!anyBox) row->addWidget(MakeCaption(bar, QStringLiteral("Tiskaj:")));
      anyBox = true;
      box = MakeCheck(bar, QString::fromLatin1(part.printBox), part.printCaption, true);
      box->setToolTip(part.printHint);
      row->addWidget(box);
    }
    m_printBoxes.push_back(box);
  }
  row->addStretch();
  row->addWidget(m_sbNatisni);
  return bar;
}

void EntryWindow::Finish(const QList<QWidget*>& ownControls) {
  QList<QWidget*> order;
  for (const OrderPanel* panel : m_panels) order << panel->TabOrder();
  order << m_sbShrani << m_sbNastavitve << WidgetsOf(m_ownButtons);
  for (QCheckBox* box : m_printBoxes)
    if (box) order << box;
  order << m_sbNatisni << ownControls;
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  m_column->activate();
  setFixedSize(sizeHint());
  CentreOnScreen(this);
  WindowState::Attach(this, QString::fromLatin1(m_design.name), Placement::PositionAndState,
                      m_design.remembered);
}

std::vector<FormPart> EntryWindow::Parts() const {
  std::vector<FormPart> parts;
  for (const OrderPanel* panel : m_panels) parts.push_back(panel->Part());
  return parts;
}

void EntryWindow::SetParts(const std::vector<FormPart>& parts) {
  for (std::size_t i = 0; i < parts.size() && i < m_panels.size(); ++i)
    m_panels[i]->SetPart(parts[i]);
}

void EntryWindow::sbShraniClick() {
  // The part of the tab that is shown.
  m_panels[std::size_t(m_tabs ? m_tabs->currentIndex() : 0)]->SavePayer();
}

void EntryWindow::sbNastavitveClick() { EditPrintSettings(Form().settings, this); }

void EntryWindow::sbNatisniClick() {
  std::vector<PanelPart> parts;
  for (std::size_t i = 0; i < m_panels.size(); ++i)
    parts.push_back(
        {m_panels[i], m_design.parts[i].form, !m_printBoxes[i] || m_printBoxes[i]->isChecked()});
  // The window keeps every field afterwards, so the same orders can go again.
  bool printed = false;
  if (const std::optional<PrintProblem> problem = PrintPanels(Form(), parts, Page(), &printed))
    ShowDialog(problem->text, problem->kind, true);
  // Closing the window loses nothing that has not gone to paper.
  if (printed) TypedWorkPrinted(this);
}

}  // namespace nalogar
