#include "shell/Nastavitve.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>
#include <variant>
#include <vector>

#include "platform/settings/SettingsKeys.h"

namespace nalogar {

namespace {

// One control of the dialog and the key it shows.
struct Binding {
  const char* control;
  std::variant<IntKey, BoolKey> key;
};

struct FormSettings {
  const char* caption;
  std::vector<TANastavitve::Tab> extraTabs;
  bool ocrLine;
  bool qrOffsets;
  std::vector<Binding> bindings;  // in the order they are written
};

std::vector<Binding> OcrBindings(const keys::OcrKeys& k) {
  return {{"seLevo", k.ZamikLevo},
          {"seGor", k.ZamikGor},
          {"cPredogled", k.Predogled},
          {"cOCR", k.TiskajOCR}};
}

const FormSettings& SettingsOf(PrintSettingsForm form) {
  namespace q1 = keys::qr1;
  namespace q3 = keys::qr3;
  static const FormSettings kQr1{"Nastavitve za enojni QR",
                                 {TANastavitve::RoboviRtf},
                                 false,
                                 true,
                                 {{"seLevo", q1::ZamikLevo},
                                  {"seGor", q1::ZamikGor},
                                  {"seQRLevo", q1::ZamikQRLevo},
                                  {"seQRGor", q1::ZamikQRGor},
                                  {"cPredogled", q1::Predogled},
                                  {"seRobZgoraj", q1::RobZgoraj},
                                  {"seRobSpodaj", q1::RobSpodaj},
                                  {"seRobLevo", q1::RobLevo},
                                  {"seRobDesno", q1::RobDesno},
                                  {"cSivo", q1::RobSivo},
                                  {"sePlacnikLevo", q1::PlacnikLevo},
                                  {"sePlacnikGor", q1::PlacnikGor}}};
  static const FormSettings kQr3{"Nastavitve za trojni QR",
                                 {TANastavitve::PosameznoTrojni},
                                 false,
                                 true,
                                 {{"seLevo", q3::ZamikLevo},
                                  {"seGor", q3::ZamikGor},
                                  {"seQRLevo", q3::ZamikQRLevo},
                                  {"seQRGor", q3::ZamikQRGor},
                                  {"seLevo1", q3::ZamikLevo1},
                                  {"seGor1", q3::ZamikGor1},
                                  {"seLevo2", q3::ZamikLevo2},
                                  {"seGor2", q3::ZamikGor2},
                                  {"seLevo3", q3::ZamikLevo3},
                                  {"seGor3", q3::ZamikGor3},
                                  {"cPredogled", q3::Predogled}}};
  static const FormSettings kOcr1{"Nalogar - Nastavitve", {}, true, false, OcrBindings(keys::ocr1)};
  static const FormSettings kOcr2{"Nalogar - Nastavitve", {}, true, false, OcrBindings(keys::ocr2)};
  static const FormSettings kOcr3{"Nalogar - Nastavitve", {}, true, false, OcrBindings(keys::ocr3)};
  switch (form) {
    case PrintSettingsForm::Qr1:
      return kQr1;
    case PrintSettingsForm::Qr3:
      return kQr3;
    case PrintSettingsForm::Ocr1:
      return kOcr1;
    case PrintSettingsForm::Ocr2:
      return kOcr2;
    case PrintSettingsForm::Ocr3:
      break;
  }
  return kOcr3;
}

void Load(TANastavitve& dialog, const std::vector<Binding>& bindings) {
  const SettingsStore store;
  for (const Binding& b : bindings) {
    if (const auto* key = std::get_if<IntKey>(&b.key))
      dialog.findChild<QSpinBox*>(b.control)->setValue(store.Read(*key));
    else
      dialog.findChild<QCheckBox*>(b.control)->setChecked(store.Read(std::get<BoolKey>(b.key)));
  }
}

void Save(const TANastavitve& dialog, const std::vector<Binding>& bindings) {
  SettingsStore store;
  store.Hold();
  for (const Binding& b : bindings) {
    if (const auto* key = std::get_if<IntKey>(&b.key))
      store.Write(*key, dialog.findChild<QSpinBox*>(b.control)->value());
    else
      store.Write(std::get<BoolKey>(b.key), dialog.findChild<QCheckBox*>(b.control)->isChecked());
  }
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
  auto* cancel = new QPushButton("Prekliči", this);
  cancel->setObjectName("sbPreklici");
  auto* save = new QPushButton("Shrani", this);
  save->setObjectName("sbShrani");
  save->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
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
  m_qrRows.first = form->rowCount();
  form->addRow(Heading("Dodatni zamik samo QR kode:", page));
  form->addRow("Levo/desno:", Spin(page, "seQRLevo"));
  form->addRow("Gor/dol:", Spin(page, "seQRGor"));
  form->addRow(Note(QString::fromUtf8("Zamik kode se prišteje k zgornjim zamikom."), page));
  m_qrRows.second = form->rowCount();
  m_offsets = form;
  return page;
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
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* TANastavitve::BuildRtfTab() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  form->addRow("Rob zgoraj:", Spin(page, "seRobZgoraj", 40));
  form->addRow("Rob spodaj:", Spin(page, "seRobSpodaj", 40));
  form->addRow("Rob levo:", Spin(page, "seRobLevo", 40));
  form->addRow("Rob desno:", Spin(page, "seRobDesno", 40));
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

void TANastavitve::HideOcrLine() { findChild<QCheckBox*>("cOCR")->hide(); }

void SetPrintSettingsShower(PrintSettingsShower shower) { Shower() = std::move(shower); }

bool EditPrintSettings(PrintSettingsForm form, QWidget* parent) {
  const FormSettings& settings = SettingsOf(form);
  TANastavitve dialog(parent);
  dialog.setWindowTitle(QString::fromUtf8(settings.caption));
  for (TANastavitve::Tab tab : settings.extraTabs) dialog.ShowTab(tab);
  if (!settings.ocrLine) dialog.HideOcrLine();
  // Nothing reads the QR symbol's own offsets on the OCR forms.
  if (!settings.qrOffsets) dialog.HideQrOffsets();
  Load(dialog, settings.bindings);
  const bool confirmed = Shower() ? Shower()(dialog) : dialog.exec() == QDialog::Accepted;
  if (confirmed) Save(dialog, settings.bindings);
  return confirmed;
}

}  // namespace nalogar
