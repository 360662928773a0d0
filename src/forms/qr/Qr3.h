#pragma once

#include <QDialog>

#include <QList>

#include <array>

#include "forms/qr/Qr3Print.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace nalogar {

class OrderPanel;

// The triple QR entry window ("A4 trojni UPN s QR kodo"): three order parts
// on the tabs "Zgornji del", "Srednji del" and "Spodnji del", each in the
// shared order panel, the print switch of each part and "Tiskaj!".
class TAQr3 : public QDialog {
  Q_OBJECT

 public:
  explicit TAQr3(QWidget* parent = nullptr);

  // The three parts as the controls hold them, and the reverse.
  Qr3Parts Parts() const;
  void SetParts(const Qr3Parts& parts);
  // The order panel of part 0 (top), 1 (middle) or 2 (bottom).
  OrderPanel& Panel(int part) const { return *m_panels[std::size_t(part)]; }

 public slots:
  void sbKopirajSredinaClick();
  void sbKopirajDolClick();
  void sbKopirajDol2Click();
  void sbShraniClick();
  void sbNastavitveClick();
  void sbNatisniClick();

 private:
  QWidget* BuildTab(int part);
  QWidget* BuildButtonBar();

  QTabWidget* m_pcDel = nullptr;
  std::array<OrderPanel*, 3> m_panels{};
  std::array<QCheckBox*, 3> m_cTiskaj{};
  std::array<QList<QPushButton*>, 3> m_copies;  // "Kopiraj v …" of each part
};

}  // namespace nalogar
