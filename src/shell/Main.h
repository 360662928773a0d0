#pragma once

#include <QMainWindow>

namespace nalogar {

// The main window: home screen and owner of the program-wide resources.
class TAMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TAMain(QWidget* parent = nullptr);
};

}  // namespace nalogar
