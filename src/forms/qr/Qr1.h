#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "core/PaymentOrder.h"
#include "forms/qr/Qr1Print.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nalogar {

// The single QR entry window ("A4 enojni UPN s QR kodo spodaj"). It holds one
// order in its controls; the batch window creates it hidden, writes an order
// into it with SetOrder and SetPageOptions and calls sbNatisniClick.
class TAQr1 : public QDialog {
  Q_OBJECT

 public:
  // Extra height of the window while the RTF row is shown.
  static constexpr int kRtfRowHeight = 49;

  explicit TAQr1(QWidget* parent = nullptr);

  // The order as the controls hold it, and the reverse.
  PaymentOrder Order() const;
  void SetOrder(const PaymentOrder& order);

  // The page-level choices: the envelope address and the attached RTF file.
  Qr1PageOptions PageOptions() const;
  void SetPageOptions(const Qr1PageOptions& options);

 public slots:
  void sbIzberiClick();
  void sbIzberiPClick();
  void sbShraniClick();
  void sbNastavitveClick();
  void sbTekstClick();
  void sbPomocClick();
  void sbNatisniClick();

 private:
  QWidget* BuildPayerPanel();
  QWidget* BuildRecipientPanel();
  QWidget* BuildBottomPanel();
  void SetTabOrder();
  void cRTFToggled(bool checked);

  QLineEdit* m_ePIBAN = nullptr;
  QLineEdit* m_ePRef1 = nullptr;
  QLineEdit* m_ePRef2 = nullptr;
  QLineEdit* m_ePNaziv = nullptr;
  QLineEdit* m_ePUlica = nullptr;
  QLineEdit* m_ePKraj = nullptr;
  QCheckBox* m_cPolog = nullptr;
  QCheckBox* m_cDvig = nullptr;
  QCheckBox* m_cNujno = nullptr;
  QLineEdit* m_veZnesek = nullptr;
  QComboBox* m_cbPKoda = nullptr;
  QDateEdit* m_dtRok = nullptr;
  QCheckBox* m_cRok = nullptr;
  QLineEdit* m_ePNamen = nullptr;
  QPushButton* m_sbIzberi = nullptr;

  QLineEdit* m_ePrRef1 = nullptr;
  QLineEdit* m_ePrRef2 = nullptr;
  QLineEdit* m_ePrNaziv = nullptr;
  QLineEdit* m_ePrUlica = nullptr;
  QLineEdit* m_ePrKraj = nullptr;
  QLineEdit* m_ePrIBAN = nullptr;
  QPushButton* m_sbIzberiP = nullptr;

  QPushButton* m_sbShrani = nullptr;
  QPushButton* m_sbNastavitve = nullptr;
  QCheckBox* m_cNaslov = nullptr;
  QCheckBox* m_cRTF = nullptr;
  QPushButton* m_sbNatisni = nullptr;
  QWidget* m_rtfRow = nullptr;
  QPushButton* m_sbTekst = nullptr;
  QLineEdit* m_eRTF = nullptr;
  QPushButton* m_sbPomoc = nullptr;

  int m_baseHeight = 0;  // the window's height without the RTF row
};

// The help text of "Pomoč" on the RTF row.
QString RtfHelpText();

// How "Izberi RTF dokument" asks for a file: the platform's file-open dialog
// unless a test installs its own chooser (nullptr restores the dialog). An
// empty result means the user chose nothing.
using RtfFileChooser = std::function<QString(QWidget* parent)>;
void SetRtfFileChooser(RtfFileChooser chooser);

}  // namespace nalogar
