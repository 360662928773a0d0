#include "forms/qr/Qr1.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/window/WindowState.h"
#include "shell/FileDialog.h"
#include "shell/MsgDlg.h"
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

namespace {

EntryWindowDesign Design() {
  EntryWindowDesign design;
  design.name = "AQr1";
  design.title = QStringLiteral("A4 enojni UPN s QR kodo spodaj");
  design.form = &Qr1Form();
  design.visibleCodes = 25;
  design.remembered = {{"cPolog", "checked"}, {"cDvig", "checked"}, {"cNujno", "checked"},
                       {"cRok", "checked"},   {"ePrRef1", "text"},  {"cNaslov", "checked"}};
  return design;
}

}  // namespace

TAQr1::TAQr1(QWidget* parent) : EntryWindow(Design(), parent) {
  m_cNaslov = MakeCheck(this, "cNaslov", u"Tiskaj naslov plačnika"_qs, false);
  m_cNaslov->setToolTip(
      u"Ali želite natisniti plačnikov naslov v zgornjem delu papirja?\n"
      u"Tako imate ob pravilnem prepogibu pripravljen naslov za v kuverto \"amerikanko\"."_qs);
  m_cRTF = MakeCheck(this, "cRTF", QStringLiteral("Pripni RTF dokument na vrh lista"), false);
  m_cRTF->setToolTip(
      u"Če želite, lahko na prazen prostor nad položnico pripnete enostaven RTF dokument."_qs);
  auto* checks = new QVBoxLayout;
  checks->setSpacing(2);
  checks->addWidget(m_cNaslov);
  checks->addWidget(m_cRTF);
  OwnButtons()->addLayout(checks);
  Column()->addWidget(BuildRtfRow());

  m_rtfRow->hide();
  Finish({m_sbTekst, m_eRTF, m_sbPomoc});
  m_baseHeight = height();
  connect(m_cRTF, &QCheckBox::toggled, this, &TAQr1::cRTFToggled);
}

QWidget* TAQr1::BuildRtfRow() {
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
  connect(m_sbTekst, &QPushButton::clicked, this, &TAQr1::sbTekstClick);
  connect(m_sbPomoc, &QPushButton::clicked, this, &TAQr1::sbPomocClick);
  rtf->addWidget(m_sbTekst);
  rtf->addWidget(m_eRTF, 1);
  rtf->addWidget(m_sbPomoc);
  return m_rtfRow;
}

void TAQr1::cRTFToggled(bool checked) {
  m_rtfRow->setVisible(checked);
  setFixedHeight(m_baseHeight + (checked ? kRtfRowHeight : 0));
}

PaymentOrder TAQr1::Order() const { return Parts().front().order; }

void TAQr1::SetOrder(const PaymentOrder& order) { SetParts({FormPart(order)}); }

Qr1PageOptions TAQr1::PageOptions() const {
  return {m_cNaslov->isChecked(), m_cRTF->isChecked(), m_eRTF->text()};
}

void TAQr1::SetPageOptions(const Qr1PageOptions& options) {
  m_cNaslov->setChecked(options.tiskajNaslov);
  m_cRTF->setChecked(options.pripniRtf);
  m_eRTF->setText(options.rtfPath);
}

void TAQr1::sbTekstClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Izberi RTF dokument");
  const QString path = ChooseFile(this, request);
  if (!path.isEmpty()) m_eRTF->setText(path);
}

void TAQr1::sbPomocClick() { ShowDialog(RtfHelpText(), DialogKind::Information, true); }

}  // namespace nalogar
