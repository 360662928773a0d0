#include "shell/Nastavitve.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "core/Formats.h"
#include "platform/print/PrintOutput.h"
#include "sheets/CalibrationSheet.h"
#include "shell/MsgDlg.h"
#include "shell/PrintAction.h"

namespace nalogar {

namespace {

void Load(TANastavitve& dialog, const PrintSettingsSpec& spec) {
  PrintSettings settings = ReadPrintSettings(spec);
  for (const PrintSettingBinding& b : PrintSettingBindings(spec)) {
    if (const auto* field = std::get_if<int& (*)(PrintSettings&)>(&b.field))
      dialog.findChild<QSpinBox*>(b.control)->setValue((*field)(settings));
    else
      dialog.findChild<QCheckBox*>(b.control)->setChecked(
          std::get<bool& (*)(PrintSettings&)>(b.field)(settings));
  }
}

// The settings as the fields show them now, saved or not.
PrintSettings FromFields(const TANastavitve& dialog, const PrintSettingsSpec& spec) {
  PrintSettings settings;
  for (const PrintSettingBinding& b : PrintSettingBindings(spec)) {
    if (const auto* field = std::get_if<int& (*)(PrintSettings&)>(&b.field))
      (*field)(settings) = dialog.findChild<QSpinBox*>(b.control)->value();
    else
      std::get<bool& (*)(PrintSettings&)>(b.field)(settings) =
          dialog.findChild<QCheckBox*>(b.control)->isChecked();
  }
  return settings;
}

// One page for each layout the form's settings serve, as one job.
void PrintTestSheet(const SheetForm& form, const PrintSettings& settings) {
  std::vector<report::Report> pages;
  for (const CheckedLayout* layout : LayoutsOfSettings(form))
    pages.push_back(CalibrationSheet(*layout, settings));
  std::vector<const report::Report*> run;
  for (const report::Report& page : pages) run.push_back(&page);
  report::FixedPageRun job(std::move(run));
  if (const std::optional<PrintProblem> problem = OutputPages(job, settings.preview))
    ShowDialog(problem->text, problem->kind, true);
}

PrintSettingsShower& Shower() {
  static PrintSettingsShower shower;
  return shower;
}

// A whole-number field without limits (offsets may be negative).
QSpinBox* Spin(QWidget* parent, const char* name, int value = 0) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  spin->setValue(value);
  spin->setFixedWidth(90);
  return spin;
}

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLabel* Note(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setContentsMargins(0, 4, 0, 4);
  return label;
}

// Room between a button's caption and its edges.
constexpr int kButtonPadding = 12;

QLineEdit* MillimetreField(QWidget* parent, const QString& name, const char16_t* hint) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(60);
  edit->setPlaceholderText(QStringLiteral("0,0"));
  edit->setToolTip(QString::fromUtf16(hint));
  return edit;
}

// An offset field plus a move, kept inside the field's range.
void AddPixels(QSpinBox* spin, int px) {
  spin->setValue(
      int(std::clamp<qint64>(qint64(spin->value()) + px, spin->minimum(), spin->maximum())));
}

}  // namespace

TANastavitve::TANastavitve(QWidget* parent) : QDialog(parent) {
  setObjectName("ANastavitve");
  setWindowTitle("Nalogar - Nastavitve");
  setFont(QFont("Tahoma", 8));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName("PageControl");
  m_pages[Zamiki] = BuildOffsetsTab();
  m_pages[PosameznoTrojni] = BuildTripleTab();
  m_pages[RoboviRtf] = BuildRtfTab();
  m_pages[Zamiki]->setWindowTitle("Zamiki");
  m_pages[PosameznoTrojni]->setWindowTitle("Posamezni zamiki za trojni QR");
  m_pages[RoboviRtf]->setWindowTitle("Robovi RTF dokumenta");
  for (QWidget* page : m_pages) page->setParent(this);
  for (QWidget* page : m_pages) page->hide();
  m_tabs->addTab(m_pages[Zamiki], m_pages[Zamiki]->windowTitle());

  auto* printing = new QGroupBox("Tiskanje", this);
  auto* printingLayout = new QVBoxLayout(printing);
  for (auto [name, text] : {std::pair{"cPredogled", "Prikaži predogled tiska"},
                            std::pair{"cOCR", "Tiskaj vrstico OCR za SI12"}}) {
    auto* check = new QCheckBox(QString::fromUtf8(text), printing);
    check->setObjectName(name);
    check->setChecked(true);
    printingLayout->addWidget(check);
  }

  auto* buttons = new QHBoxLayout;
  auto* testSheet = new QPushButton("Testni list", this);
  testSheet->setObjectName("sbTestniList");
  testSheet->setToolTip(QString::fromUtf8(
      "Natisne obrazec na navaden papir: obrise vseh polj z njihovimi imeni,\n"
      "merilo v milimetrih (s številkami v centimetrih) ob zgornjem in levem robu\n"
      "ter križce v kotih obrazca, vse premaknjeno za zamike, kot so zdaj vpisani\n"
      "(tudi če še niso shranjeni).\n"
      "Položite ga na predtiskan obrazec in preverite, kam pade izpis. Ničesar ne shrani."));
  connect(testSheet, &QPushButton::clicked, this, &TANastavitve::testSheetRequested);
  auto* cancel = new QPushButton("Prekliči", this);
  cancel->setObjectName("sbPreklici");
  auto* save = new QPushButton("Shrani", this);
  save->setObjectName("sbShrani");
  save->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(testSheet);
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(save);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(printing);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TANastavitve::BuildOffsetsTab() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  form->addRow("Zamik levo/desno:", Spin(page, "seLevo"));
  form->addRow("Zamik gor/dol:", Spin(page, "seGor"));
  form->addRow(
      Note("Zamik v plus bo tekst premaknil desno ali dol,\nv minus pa levo ali gor.", page));
  BuildMoveRows(form, page);
  m_qrRows.first = form->rowCount();
  form->addRow(Heading("Dodatni zamik samo QR kode:", page));
  form->addRow("Levo/desno:", Spin(page, "seQRLevo"));
  form->addRow("Gor/dol:", Spin(page, "seQRGor"));
  form->addRow(Note(QString::fromUtf8("Zamik kode se prišteje k zgornjim zamikom."), page));
  m_qrRows.second = form->rowCount();
  m_offsets = form;
  return page;
}

void TANastavitve::BuildMoveRows(QFormLayout* form, QWidget* page) {
  form->addRow(Heading("za koliko mm premakniti", page));
  QHBoxLayout* row = MoveRow(page, {}, m_move, &TANastavitve::AddMillimetres);
  row->setContentsMargins(0, 0, 0, 6);  // apart from the QR symbol's offsets below
  form->addRow(row);
}

QHBoxLayout* TANastavitve::MoveRow(QWidget* page, const QString& suffix, MoveFields& fields,
                                   void (TANastavitve::*add)()) {
  fields.right = MillimetreField(page, QStringLiteral("eMmDesno") + suffix,
                                 u"Za koliko milimetrov naj gre izpis v desno (v minus: v levo),\n"
                                 u"na primer 0,5 ali -1,2.");
  fields.down = MillimetreField(page, QStringLiteral("eMmDol") + suffix,
                                u"Za koliko milimetrov naj gre izpis navzdol (v minus: navzgor),\n"
                                u"na primer 0,5 ali -1,2.");
  auto* button = new QPushButton(QString::fromUtf8("Prištej k zamikom"), page);
  button->setObjectName(QStringLiteral("sbPristej") + suffix);
  // Room around the caption: the style's own leaves it touching the edge.
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) +
                          2 * kButtonPadding);
  button->setToolTip(
      QString::fromUtf8("Milimetre pretvori v enote zamika (1 mm je približno 3,78 enote)\n"
                        "in jih prišteje k zamikoma levo/desno in gor/dol.\n"
                        "Shranijo se šele s tipko »Shrani«."));
  connect(button, &QPushButton::clicked, this, add);
  // Enter in a millimetre field adds, instead of saving the dialog.
  for (QLineEdit* edit : {fields.right, fields.down}) {
    edit->installEventFilter(this);
    m_addOnEnter.insert(edit, add);
  }
  auto* row = new QHBoxLayout;
  for (auto [text, edit] : {std::pair{"Desno:", fields.right}, std::pair{"Dol:", fields.down}}) {
    auto* label = new QLabel(text, page);
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit);
  }
  row->addWidget(button);
  row->addStretch();
  return row;
}

void TANastavitve::AddMillimetres() {
  AddMillimetresTo(m_move, findChild<QSpinBox*>("seLevo"), findChild<QSpinBox*>("seGor"));
}

void TANastavitve::AddMillimetresToPart() {
  const QByteArray part = QByteArray::number(m_movedPart->currentIndex() + 1);
  AddMillimetresTo(m_partMove, findChild<QSpinBox*>("seLevo" + part),
                   findChild<QSpinBox*>("seGor" + part));
}

void TANastavitve::AddMillimetresTo(const MoveFields& move, QSpinBox* right, QSpinBox* down) {
  std::optional<double> mm[2];
  QLineEdit* const fields[2] = {move.right, move.down};
  for (int i = 0; i < 2; ++i) {
    mm[i] = ParseMillimetres(fields[i]->text());
    if (mm[i]) continue;
    ShowError(QStringLiteral(u"Premik »%1« ni veljaven: vpišite število milimetrov do 297,\n"
                             u"na primer 0,5 ali -1,2.")
                  .arg(ValueInMessage(fields[i]->text().trimmed())));
    fields[i]->setFocus();
    fields[i]->selectAll();
    return;
  }
  AddPixels(right, MillimetresToLayoutPx(*mm[0]));
  AddPixels(down, MillimetresToLayoutPx(*mm[1]));
  for (QLineEdit* field : fields) field->clear();
}

bool TANastavitve::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (const auto add = m_addOnEnter.constFind(watched); add != m_addOnEnter.cend()) {
        (this->*(*add))();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

QWidget* TANastavitve::BuildTripleTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel("Levo/desno:", page), 0, 1);
  grid->addWidget(new QLabel("Gor/dol:", page), 0, 2);
  const char* rows[] = {"Zgornji del:", "Srednji del:", "Spodnji del:"};
  for (int i = 0; i < 3; ++i) {
    const QByteArray suffix = QByteArray::number(i + 1);
    grid->addWidget(new QLabel(rows[i], page), i + 1, 0);
    grid->addWidget(Spin(page, ("seLevo" + suffix).constData()), i + 1, 1);
    grid->addWidget(Spin(page, ("seGor" + suffix).constData()), i + 1, 2);
  }
  grid->addWidget(Note(QString::fromUtf8("Ti zamiki se prištejejo k splošnim zamikom."), page), 4,
                  0, 1, 3);
  // What the test sheet shows of one part, moved in millimetres.
  grid->addWidget(Heading("za koliko mm premakniti", page), 5, 0, 1, 3);
  auto* move = new QHBoxLayout;
  m_movedPart = new QComboBox(page);
  m_movedPart->setObjectName("cbMmDel");
  for (const char* part : rows) m_movedPart->addItem(QString::fromUtf8(part).chopped(1));
  m_movedPart->setToolTip(QString::fromUtf8("Del lista, čigar zamika se premakneta."));
  move->addWidget(m_movedPart);
  move->addLayout(
      MoveRow(page, QStringLiteral("Del"), m_partMove, &TANastavitve::AddMillimetresToPart));
  grid->addLayout(move, 6, 0, 1, 3);
  grid->setRowStretch(7, 1);
  return page;
}

namespace {

// Two opposite margins of the letter: each at least 0, and together they
// leave the letter at least a few millimetres of the area above the form.
void PairMargins(QSpinBox* first, QSpinBox* second, int area) {
  constexpr int kLeastLetter = 20;  // layout pixels, about 5 mm
  for (QSpinBox* spin : {first, second}) spin->setRange(0, area - kLeastLetter);
  QObject::connect(first, &QSpinBox::valueChanged, second,
                   [=](int value) { second->setMaximum(area - kLeastLetter - value); });
  QObject::connect(second, &QSpinBox::valueChanged, first,
                   [=](int value) { first->setMaximum(area - kLeastLetter - value); });
}

}  // namespace

QWidget* TANastavitve::BuildRtfTab() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  QSpinBox* top = Spin(page, "seRobZgoraj", 40);
  QSpinBox* bottom = Spin(page, "seRobSpodaj", 40);
  QSpinBox* left = Spin(page, "seRobLevo", 40);
  QSpinBox* right = Spin(page, "seRobDesno", 40);
  form->addRow("Rob zgoraj:", top);
  form->addRow("Rob spodaj:", bottom);
  form->addRow("Rob levo:", left);
  form->addRow("Rob desno:", right);
  auto* grey = new QCheckBox(
      QString::fromUtf8(
          "Sivo ozadje RTF dokumenta (za lažjo \nnastavitev robov ob predogledu tiska)"),
      page);
  grey->setObjectName("cSivo");
  form->addRow(grey);
  form->addRow(
      Note("Nastavite lahko širino robov pripetega\nRTF dokumenta. Privzeto je 40 (~1cm).", page));
  form->addRow(Heading(QString::fromUtf8("Zamiki naslova plačnika:"), page));
  form->addRow("Zamik levo/desno:", Spin(page, "sePlacnikLevo"));
  form->addRow("Zamik gor/dol:", Spin(page, "sePlacnikGor"));
  return page;
}

void TANastavitve::ShowTab(Tab tab) {
  if (IsTabShown(tab)) return;
  // Keep the designed order of the tabs whatever order they are shown in.
  int position = 0;
  for (int before = 0; before < tab; ++before) position += IsTabShown(Tab(before)) ? 1 : 0;
  m_tabs->insertTab(position, m_pages[tab], m_pages[tab]->windowTitle());
  m_tabs->setCurrentWidget(m_pages[Zamiki]);
}

bool TANastavitve::IsTabShown(Tab tab) const { return m_tabs->indexOf(m_pages[tab]) >= 0; }

void TANastavitve::HideQrOffsets() {
  for (int row = m_qrRows.first; row < m_qrRows.second; ++row) m_offsets->setRowVisible(row, false);
}

void TANastavitve::SetLetterArea(int widthPx, int heightPx) {
  PairMargins(findChild<QSpinBox*>("seRobZgoraj"), findChild<QSpinBox*>("seRobSpodaj"), heightPx);
  PairMargins(findChild<QSpinBox*>("seRobLevo"), findChild<QSpinBox*>("seRobDesno"), widthPx);
}

void TANastavitve::HideOcrLine() { findChild<QCheckBox*>("cOCR")->hide(); }

void SetPrintSettingsShower(PrintSettingsShower shower) { Shower() = std::move(shower); }

bool EditPrintSettings(const SheetForm& form, QWidget* parent) {
  const PrintSettingsSpec& spec = form.settings;
  TANastavitve dialog(parent);
  dialog.setWindowTitle(QString::fromUtf16(spec.caption));
  if (spec.partOffsets > 0) dialog.ShowTab(TANastavitve::PosameznoTrojni);
  if (spec.letter) {
    // The letter's area: the sheet above the form, in layout pixels.
    const SheetLayout& sheet = form.layout().table();
    dialog.SetLetterArea(sheet.letterAreaWidthPx, sheet.letterAreaHeightPx);
    dialog.ShowTab(TANastavitve::RoboviRtf);
  }
  if (!spec.ocrLine) dialog.HideOcrLine();
  // Nothing reads the QR symbol's own offsets on a form without symbols.
  if (!spec.qrOffsets) dialog.HideQrOffsets();
  Load(dialog, spec);
  QObject::connect(&dialog, &TANastavitve::testSheetRequested, &dialog,
                   [&dialog, &form] { PrintTestSheet(form, FromFields(dialog, form.settings)); });
  const bool confirmed = Shower() ? Shower()(dialog) : dialog.exec() == QDialog::Accepted;
  if (confirmed) WritePrintSettings(spec, FromFields(dialog, spec));
  return confirmed;
}

}  // namespace nalogar
