#include "forms/qr/Qr1.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/common/OrderPanel.h"
#include "forms/common/PanelPrint.h"
#include "platform/window/WindowState.h"
#include "shell/FileDialog.h"
#include "shell/MsgDlg.h"
#include "shell/Nastavitve.h"
#include "shell/WindowParts.h"

namespace nalogar {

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
  QVBoxLayout* layout = SetUpEntryWindow(this, QStringLiteral("AQr1"),
                                         QStringLiteral("A4 enojni UPN s QR kodo spodaj"));
  m_panel = new OrderPanel(this, OrderPanelSpec{});
  layout->addWidget(m_panel->payerPanel());
  layout->addWidget(m_panel->recipientPanel());
  layout->addWidget(BuildBottomPanel());
  SetTabOrder();

  m_rtfRow->hide();
  layout->activate();
  m_baseHeight = sizeHint().height();
  setFixedSize(sizeHint().width(), m_baseHeight);
  connect(m_cRTF, &QCheckBox::toggled, this, &TAQr1::cRTFToggled);
  m_cRTF->setChecked(false);

  CentreOnScreen(this);

  WindowState::Attach(this, "AQr1", Placement::PositionAndState,
                      {{"cPolog", "checked"},
                       {"cDvig", "checked"},
                       {"cNujno", "checked"},
                       {"cRok", "checked"},
                       {"ePrRef1", "text"},
                       {"cNaslov", "checked"}});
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
  m_sbShrani = MakeButton(buttons, "sbShrani", u"Shrani plačnika"_qs);
  m_sbNastavitve = MakeButton(buttons, "sbNastavitve", QStringLiteral("Nastavitve"));
  m_cNaslov = MakeCheck(buttons, "cNaslov", u"Tiskaj naslov plačnika"_qs, false);
  m_cNaslov->setToolTip(
      u"Ali želite natisniti plačnikov naslov v zgornjem delu papirja?\n"
      u"Tako imate ob pravilnem prepogibu pripravljen naslov za v kuverto \"amerikanko\"."_qs);
  m_cRTF = MakeCheck(buttons, "cRTF", QStringLiteral("Pripni RTF dokument na vrh lista"), false);
  m_cRTF->setToolTip(
      u"Če želite, lahko na prazen prostor nad položnico pripnete enostaven RTF dokument."_qs);
  m_sbNatisni = MakeButton(buttons, "sbNatisni", QStringLiteral("Tiskaj!"));
  MakeBold(m_sbNatisni);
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
  m_sbTekst = MakeButton(m_rtfRow, "sbTekst", QStringLiteral("Izberi RTF dokument"),
                         QStringLiteral("Izberi RTF datoteko iz računalnika."));
  m_eRTF = new QLineEdit(m_rtfRow);
  m_eRTF->setObjectName("eRTF");
  m_eRTF->setReadOnly(true);
  m_eRTF->setFrame(false);
  m_eRTF->setFocusPolicy(Qt::ClickFocus);
  m_sbPomoc = MakeButton(m_rtfRow, "sbPomoc", QStringLiteral("Pomoč"));
  connect(m_sbTekst, &QPushButton::clicked, this, &TAQr1::sbTekstClick);
  connect(m_sbPomoc, &QPushButton::clicked, this, &TAQr1::sbPomocClick);
  rtf->addWidget(m_sbTekst);
  rtf->addWidget(m_eRTF, 1);
  rtf->addWidget(m_sbPomoc);
  column->addWidget(m_rtfRow);
  return panel;
}

void TAQr1::SetTabOrder() {
  QList<QWidget*> order = m_panel->TabOrder();
  order << m_sbShrani << m_sbNastavitve << m_cNaslov << m_cRTF << m_sbNatisni << m_sbTekst << m_eRTF
        << m_sbPomoc;
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TAQr1::cRTFToggled(bool checked) {
  m_rtfRow->setVisible(checked);
  setFixedHeight(m_baseHeight + (checked ? kRtfRowHeight : 0));
}

PaymentOrder TAQr1::Order() const { return m_panel->Part().order; }

void TAQr1::SetOrder(const PaymentOrder& order) { m_panel->SetPart(FormPart(order)); }

Qr1PageOptions TAQr1::PageOptions() const {
  return {m_cNaslov->isChecked(), m_cRTF->isChecked(), m_eRTF->text()};
}

void TAQr1::SetPageOptions(const Qr1PageOptions& options) {
  m_cNaslov->setChecked(options.tiskajNaslov);
  m_cRTF->setChecked(options.pripniRtf);
  m_eRTF->setText(options.rtfPath);
}

void TAQr1::sbIzberiClick() { m_panel->PickPayer(); }

void TAQr1::sbIzberiPClick() { m_panel->PickRecipient(); }

void TAQr1::sbShraniClick() { m_panel->SavePayer(); }

void TAQr1::sbNastavitveClick() { EditPrintSettings(PrintSettingsForm::Qr1, this); }

void TAQr1::sbTekstClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Izberi RTF dokument");
  const QString path = ChooseFile(this, request);
  if (!path.isEmpty()) m_eRTF->setText(path);
}

void TAQr1::sbPomocClick() { ShowDialog(RtfHelpText(), DialogKind::Information, true); }

void TAQr1::sbNatisniClick() {
  // The window keeps every field afterwards, so the same order can go again.
  if (const std::optional<PrintProblem> problem =
          PrintPanels(Qr1Form(), {{m_panel, 1, true}}, Qr1Page(PageOptions())))
    ShowDialog(problem->text, problem->kind, true);
}

}  // namespace nalogar
