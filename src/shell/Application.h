#pragma once

#include <QApplication>

#include <functional>

namespace nalogar {

// Runs one piece of work; an error that escapes it (one that no window
// handled) is shown in the error window with its text, and the program goes
// on. Returns the work's result, or false after an error.
bool RunGuarded(const std::function<bool()>& work);

// The program's name, the hint timing, and Qt's texts, dates and numbers in
// Slovenian whatever the system's language. Window captions are exactly the
// program's texts: nothing is appended to them.
void SetUpApplication(QApplication& app);

// Where no interface face is installed, the default font may come out
// fixed-pitch (a printout face is all fontconfig has): the windows then take
// a proportional face the package brings, at the default's size.
void UseProportionalInterfaceFont();

// The program's application object: every event is delivered through
// RunGuarded, so an unhandled error never ends the program. Hints appear
// after 200 ms and stay for 30 s.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  static constexpr int kHintPause = 200;
  static constexpr int kHintHide = 30000;

  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace nalogar
