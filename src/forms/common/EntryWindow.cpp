/*
 * Builds the entry dialog of a form from its window design and prints what it holds. The
 * constructor makes one OrderPanel per design part, on tabs when there are several, wires the copy
 * buttons between panels, then builds the button bar, the optional envelope and RTF options, and
 * finally fixes the tab order and size. m_panels and m_printBoxes are filled in design order and
 * indexed alike, one entry per part. Printing gathers each panel's part, its print switch and
 * amount problem, and hands them with the page options to PrintWindowParts.
 */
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
#include "platform/window/WindowState.h"
#include "shell/FileDialog.h"
#include "shell/MsgDlg.h"
#include "shell/Nastavitve.h"
#include "shell/TypedWork.h"
#include "shell/WindowParts.h"

namespace nalogar {

namespace {

OrderPanelSpec PanelSpec(const SheetForm& form, const WindowPartDesign& part) {
  OrderPanelSpec spec;
  // Forms with an OCR line get OCR panels with their own length limits; QR panels keep the spec's
  // defaults.
  spec.variant = form.ocrLine ? PanelVariant::Ocr : PanelVariant::Qr;
  spec.suffix = QString::fromLatin1(part.suffix);
  for (const auto& [field, name] : part.names)
    spec.names.insert(ControlOf(field), QString::fromLatin1(name));
  spec.form = &form;
  spec.formPart = part.part;
  if (spec.variant == PanelVariant::Ocr) {
    spec.nameLimit = 50;
    spec.purposeLimit = 0;
    spec.recipientRef2Limit = 21;
  }
  return spec;
}

// The widgets of a layout and of the layouts in it, in their order.
QList<QWidget*> WidgetsOf(QLayout* layout) {
  QList<QWidget*> widgets;
  // Depth first: a nested layout's widgets come at its position; spacers and stretches, neither
  // widget nor layout, are skipped.
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* widget = item->widget())
      widgets << widget;
    else if (QLayout* inner = item->layout())
      widgets << WidgetsOf(inner);
  }
  return widgets;
}

std::vector<RememberedProperty> Remembered(const FormWindowDesign& design) {
  std::vector<RememberedProperty> remembered;
  for (const RememberedControl& control : design.remembered)
    remembered.push_back({control.control, control.property});
  return remembered;
}

}  // namespace

SheetOrders PageOf(const SheetPageOptions& options) {
  SheetOrders sheet;
  sheet.envelope = options.tiskajNaslov;
  // The path is dropped unless the letter is switched on, so a path left in the field is not used.
  if (options.pripniRtf) sheet.letter = options.rtfPath;
  return sheet;
}

QString RtfHelpText() {
  // The empty strings become blank lines once everything is joined with CRLF.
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

EntryWindow::EntryWindow(const SheetForm& form, QWidget* parent) : QDialog(parent), m_form(form) {
  const FormWindowDesign& design = form.window;
  m_column =
      SetUpEntryWindow(this, QString::fromLatin1(design.name), QString::fromUtf16(design.title));
  // A single part sits straight in the dialog's column; only several parts need tabs.
  if (design.parts.size() > 1) {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QString::fromLatin1(design.tabsName));
    if (design.boldTabs) MakeBold(m_tabs->tabBar());
    m_column->addWidget(m_tabs);
  }
  for (const WindowPartDesign& part : design.parts) {
    QWidget* page = this;
    QBoxLayout* pageLayout = m_column;
    if (m_tabs) {
      page = new QWidget(m_tabs);
      page->setObjectName(QString::fromLatin1(part.tab));
      pageLayout = new QVBoxLayout(page);
      pageLayout->setContentsMargins(0, 0, 0, 0);
      pageLayout->setSpacing(0);
      m_tabs->addTab(page, QString::fromUtf16(part.caption));
    }
    auto* panel = new OrderPanel(page, PanelSpec(form, part));
    // The Koda control is taken to be a combo box; the design sets how many codes its list shows.
    static_cast<QComboBox*>(panel->Control(PanelControl::Koda))
        ->setMaxVisibleItems(design.visibleCodes);
    pageLayout->addWidget(panel->payerPanel());
    pageLayout->addWidget(panel->recipientPanel());
    // A part with a recipient model starts with it in the first recipient reference.
    if (const QString model = QString::fromUtf16(part.recipientModel); !model.isEmpty())
      static_cast<QLineEdit*>(panel->Control(PanelControl::RecipientRef1))->setText(model);
    panel->LoadAccounts();
    m_panels.push_back(panel);
  }
  const PanelSide copiesOn = design.copiesOnRecipient ? PanelSide::Recipient : PanelSide::Payer;
  for (const WindowCopyDesign& copy : design.copies) {
    QPushButton* button =
        MakeButton(this, QString::fromLatin1(copy.button), QString::fromUtf16(copy.caption),
                   QString::fromUtf16(copy.hint));
    // The button sits on the source panel, on the side the design picks; copy.from and copy.to
    // must be valid part indices.
    m_panels[std::size_t(copy.from)]->AddButton(copiesOn, button);
    connect(button, &QPushButton::clicked, this, [this, copy] {
      // The print switches stay as they are: a copy moves an order, not a
      // choice of what to print.
      m_panels[std::size_t(copy.to)]->CopyFrom(*m_panels[std::size_t(copy.from)]);
    });
  }
  // Order matters: BuildPageOptions fills m_ownButtons, made by BuildButtonBar, and Finish needs
  // every widget in place to set the tab order and the fixed size.
  m_column->addWidget(BuildButtonBar());
  if (m_tabs) m_tabs->setCurrentIndex(0);
  BuildPageOptions();
  Finish();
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
  for (const WindowPartDesign& part : m_form.window.parts) {
    QCheckBox* box = nullptr;
    if (part.printBox) {
      // The "Tiskaj:" caption goes before the first switch only, and not at all when no part has
      // one.
      if (!anyBox) row->addWidget(MakeCaption(bar, QStringLiteral("Tiskaj:")));
      anyBox = true;
      box = MakeCheck(bar, QString::fromLatin1(part.printBox),
                      QString::fromUtf16(part.printCaption), true);
      box->setToolTip(QString::fromUtf16(part.printHint));
      row->addWidget(box);
    }
    // A null entry for a part without a switch keeps m_printBoxes aligned with m_panels, which
    // sbNatisniClick and PrintSwitch rely on.
    m_printBoxes.push_back(box);
  }
  row->addStretch();
  row->addWidget(m_sbNatisni);
  return bar;
}

void EntryWindow::BuildPageOptions() {
  // Without either option no checks are added, and m_rtfRow and the option widgets stay null,
  // which Finish, PageOptions and SetPageOptions check.
  if (!m_form.printsEnvelope() && !m_form.printsLetter()) return;
  auto* checks = new QVBoxLayout;
  checks->setSpacing(2);
  if (m_form.printsEnvelope()) {
    m_cNaslov = MakeCheck(this, "cNaslov", u"Tiskaj naslov plačnika"_qs, false);
    m_cNaslov->setToolTip(
        u"Ali želite natisniti plačnikov naslov v zgornjem delu papirja?\n"
        u"Tako imate ob pravilnem prepogibu pripravljen naslov za v kuverto \"amerikanko\"."_qs);
    checks->addWidget(m_cNaslov);
  }
  if (m_form.printsLetter()) {
    m_cRTF = MakeCheck(this, "cRTF", QStringLiteral("Pripni RTF dokument na vrh lista"), false);
    m_cRTF->setToolTip(
        u"Če želite, lahko na prazen prostor nad položnico pripnete enostaven RTF dokument."_qs);
    checks->addWidget(m_cRTF);
    m_column->addWidget(BuildRtfRow());
    // Hidden at first, so the fixed height measured in Finish leaves the row out.
    m_rtfRow->hide();
    connect(m_cRTF, &QCheckBox::toggled, this, &EntryWindow::cRTFToggled);
  }
  m_ownButtons->addLayout(checks);
}

QWidget* EntryWindow::BuildRtfRow() {
  m_rtfRow = new QWidget(this);
  m_rtfRow->setObjectName("pRTF");
  m_rtfRow->setFixedHeight(kRtfRowHeight);
  auto* rtf = new QHBoxLayout(m_rtfRow);
  rtf->setContentsMargins(10, 0, 10, 8);
  m_sbTekst = MakeButton(m_rtfRow, "sbTekst", QStringLiteral("Izberi RTF dokument"),
                         QStringLiteral("Izberi RTF datoteko iz računalnika."));
  m_eRTF = new QLineEdit(m_rtfRow);
  m_eRTF->setObjectName("eRTF");
  m_eRTF->setReadOnly(true);
  m_eRTF->setFrame(false);
  m_eRTF->setFocusPolicy(Qt::ClickFocus);
  m_sbPomoc = MakeButton(m_rtfRow, "sbPomoc", QStringLiteral("Pomoč"));
  connect(m_sbTekst, &QPushButton::clicked, this, &EntryWindow::sbTekstClick);
  connect(m_sbPomoc, &QPushButton::clicked, this, &EntryWindow::sbPomocClick);
  rtf->addWidget(m_sbTekst);
  rtf->addWidget(m_eRTF, 1);
  rtf->addWidget(m_sbPomoc);
  return m_rtfRow;
}

void EntryWindow::Finish() {
  QList<QWidget*> order;
  for (const OrderPanel* panel : m_panels) order << panel->TabOrder();
  order << m_sbShrani << m_sbNastavitve << WidgetsOf(m_ownButtons);
  for (QCheckBox* box : m_printBoxes)
    if (box) order << box;
  order << m_sbNatisni;
  if (m_rtfRow) order << m_sbTekst << m_eRTF << m_sbPomoc;
  // Each widget is chained to the next, so focus follows the list from the first panel to the RTF
  // row's last button.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // Activating the layout first makes sizeHint reflect every widget just added before the size is
  // fixed.
  m_column->activate();
  setFixedSize(sizeHint());
  m_baseHeight = height();
  CentreOnScreen(this);
  // Attached last, once the size is fixed, with the design's remembered controls.
  WindowState::Attach(this, QString::fromLatin1(m_form.window.name), Placement::PositionAndState,
                      Remembered(m_form.window));
}

void EntryWindow::cRTFToggled(bool checked) {
  m_rtfRow->setVisible(checked);
  // The fixed height grows by kRtfRowHeight while the row shows: a base of 400 becomes 449.
  setFixedHeight(m_baseHeight + (checked ? kRtfRowHeight : 0));
}

std::vector<FormPart> EntryWindow::Parts() const {
  std::vector<FormPart> parts;
  for (const OrderPanel* panel : m_panels) parts.push_back(panel->Part());
  return parts;
}

void EntryWindow::SetParts(const std::vector<FormPart>& parts) {
  // Extra parts are ignored, and panels beyond a shorter list keep their content.
  for (std::size_t i = 0; i < parts.size() && i < m_panels.size(); ++i)
    m_panels[i]->SetPart(parts[i]);
}

SheetPageOptions EntryWindow::PageOptions() const {
  SheetPageOptions options;
  options.tiskajNaslov = m_cNaslov && m_cNaslov->isChecked();
  options.pripniRtf = m_cRTF && m_cRTF->isChecked();
  if (m_eRTF) options.rtfPath = m_eRTF->text();
  return options;
}

void EntryWindow::SetPageOptions(const SheetPageOptions& options) {
  if (m_cNaslov) m_cNaslov->setChecked(options.tiskajNaslov);
  if (m_cRTF) m_cRTF->setChecked(options.pripniRtf);
  if (m_eRTF) m_eRTF->setText(options.rtfPath);
}

// Tabs were added in panel order, so the current tab index is the panel's index; without tabs the
// only panel is 0.
void EntryWindow::sbShraniClick() {
  // The part of the tab that is shown.
  m_panels[std::size_t(m_tabs ? m_tabs->currentIndex() : 0)]->SavePayer();
}

void EntryWindow::sbNastavitveClick() { EditPrintSettings(m_form, this); }

void EntryWindow::sbNatisniClick() {
  std::vector<WindowPart> parts;
  // A part without a print switch always prints; each panel's amount problem goes along with its
  // part.
  for (std::size_t i = 0; i < m_panels.size(); ++i)
    parts.push_back({m_panels[i]->Part(), m_form.window.parts[i].part,
                     !m_printBoxes[i] || m_printBoxes[i]->isChecked(),
                     m_panels[i]->AmountProblem()});
  // The window keeps every field afterwards, so the same orders can go again.
  bool printed = false;
  // printed, passed to PrintWindowParts, is checked apart from any problem shown, so both can
  // follow one click.
  if (const std::optional<PrintProblem> problem =
          PrintWindowParts(m_form, parts, PageOf(PageOptions()), &printed))
    ShowDialog(problem->text, problem->kind, true);
  // Closing the window loses nothing that has not gone to paper.
  if (printed) TypedWorkPrinted(this);
}

void EntryWindow::sbTekstClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Izberi RTF dokument");
  const QString path = ChooseFile(this, request);
  // An empty path leaves the previous choice in place.
  if (!path.isEmpty()) m_eRTF->setText(path);
}

void EntryWindow::sbPomocClick() { ShowDialog(RtfHelpText(), DialogKind::Information, true); }

}  // namespace nalogar
