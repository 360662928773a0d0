#pragma once

#include "core/PaymentOrder.h"
#include "forms/common/EntryWindow.h"
#include "forms/qr/Qr1Print.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nalogar {

// The single QR entry window ("A4 enojni UPN s QR kodo spodaj"): one order
// part in the shared order panel, the page options and "Tiskaj!".
class TAQr1 : public EntryWindow {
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
  void sbTekstClick();
  void sbPomocClick();

 protected:
  SheetOrders Page() const override { return Qr1Page(PageOptions()); }

 private:
  QWidget* BuildRtfRow();
  void cRTFToggled(bool checked);

  QCheckBox* m_cNaslov = nullptr;
  QCheckBox* m_cRTF = nullptr;
  QWidget* m_rtfRow = nullptr;
  QPushButton* m_sbTekst = nullptr;
  QLineEdit* m_eRTF = nullptr;
  QPushButton* m_sbPomoc = nullptr;

  int m_baseHeight = 0;  // the window's height without the RTF row
};

// The help text of "Pomoč" on the RTF row.
QString RtfHelpText();

}  // namespace nalogar
