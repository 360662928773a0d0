#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QTimer;

namespace nalogar {

enum class Feature;
struct VersionAnswer;

// The main window: home screen and owner of the program-wide resources. It
// prepares the data folder, the log, the database and the settings while it
// is being created, and runs the start-up timers.
class TAMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TAMain(QWidget* parent = nullptr);

  // The question asked when the QR symbol cannot be made.
  static QString QrGeneratorMissingText();

  // The timers' work, callable directly so a test need not wait for them.
  // The update checks return at once; their answers come later.
  void TimerOdpriTimer();
  void TimerPreveriTimer();
  void TimerUpdateTimer();
  void CheckForUpdateClick();

  // Whether the database was prepared at start (false after an engine error).
  bool DatabaseReady() const { return m_databaseReady; }

  // Brings the program forward when it is started again on the same data:
  // the window, or the window the user is answering above it.
  void BringForward();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void FormCreate();
  void ShowClock();
  void UpdateFeatureButtons();
  void lNovaClick();
  void StartVersionCheck(std::function<void(const VersionAnswer&)> handle);

  QLabel* m_version = nullptr;
  QLabel* m_clock = nullptr;
  QLabel* m_notice = nullptr;  // what the program says without a dialog
  QLabel* m_nova = nullptr;
  QLabel* m_logo = nullptr;
  QComboBox* m_odpri = nullptr;
  QTimer* m_clockTimer = nullptr;
  // Buttons and menu items, each opening one feature's window, with whether
  // this build has it.
  std::vector<std::pair<QObject*, std::function<bool()>>> m_featureControls;
  QAction* m_checkAction = nullptr;
  bool m_databaseReady = false;
  bool m_checking = false;  // an update check is on its way
};

}  // namespace nalogar
