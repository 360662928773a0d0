#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace nalogar {

// The about card: the program's emblem, name and version, and the maker's
// logo leading to the maker's web site.
class TAVizitka : public QDialog {
  Q_OBJECT

 public:
  explicit TAVizitka(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* img;
  QLabel* l1;
  QLabel* lVerzija;
  QLabel* Image1;
  QPushButton* bbOk;
};

}  // namespace nalogar
