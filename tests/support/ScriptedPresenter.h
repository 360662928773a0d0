#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

#include "shell/MsgDlg.h"

namespace nalogar::test {

// Replaces the message dialog for the lifetime of the object: records every
// message and answers questions from a script (then with a default answer).
class ScriptedPresenter final : public MessagePresenter {
 public:
  struct Shown {
    QString text;
    DialogKind kind;
    bool okOnly;
  };

  explicit ScriptedPresenter(bool defaultAnswer = false) : m_default(defaultAnswer) {
    SetMessagePresenter(this);
  }
  ~ScriptedPresenter() override { SetMessagePresenter(nullptr); }
  ScriptedPresenter(const ScriptedPresenter&) = delete;
  ScriptedPresenter& operator=(const ScriptedPresenter&) = delete;

  void Answer(bool answer) { m_answers.append(answer); }
  // Runs while each message is up, for what other programs do while the
  // user reads it.
  void WhileShown(std::function<void(const QString& text)> during) { m_during = std::move(during); }

  bool Present(const QString& text, DialogKind kind, bool okOnly) override {
    m_shown.append({text, kind, okOnly});
    if (m_during) m_during(text);
    if (okOnly) return true;
    return m_answers.isEmpty() ? m_default : m_answers.takeFirst();
  }

  const QList<Shown>& shown() const { return m_shown; }
  QStringList texts() const {
    QStringList result;
    for (const Shown& s : m_shown) result << s.text;
    return result;
  }
  void clear() { m_shown.clear(); }

 private:
  bool m_default;
  QList<bool> m_answers;
  QList<Shown> m_shown;
  std::function<void(const QString&)> m_during;
};

}  // namespace nalogar::test
