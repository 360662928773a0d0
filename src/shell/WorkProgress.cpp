#include "shell/WorkProgress.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "shell/WindowParts.h"

namespace nalogar {

namespace {

constexpr int kRefreshMs = 100;

// A progress dialog that only asks the work to stop: it stays until the work
// has ended (a cancelled import still has to undo what it wrote), so the
// window under it cannot start anything meanwhile.
class WorkDialog final : public QProgressDialog {
 public:
  WorkDialog(QWidget* parent, const QString& title, const QString& label)
      : QProgressDialog(label, QString(), 0, 1000, parent) {
    setObjectName("dlgNapredek");
    setWindowTitle(title);
    m_cancel = new QPushButton(QStringLiteral(u"Prekliči"), this);
    setCancelButton(m_cancel);
    // Only the work ends the dialog: "Prekliči" must not close it at once.
    // Qt makes that connection by name, so it is undone by name.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, &WorkDialog::AskToStop);
    setMinimumWidth(TitleBarWidth(*this));
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setValue(0);
  }

  void Watch(CancelFlag cancel) { m_flag = std::move(cancel); }
  void reject() override { AskToStop(); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    AskToStop();
    event->ignore();
  }

 private:
  void AskToStop() {
    if (m_flag.IsCancelled()) return;
    m_flag.Cancel();
    m_cancel->setEnabled(false);
    setLabelText(QStringLiteral(u"Preklicujem …"));
  }

  QPushButton* m_cancel;
  CancelFlag m_flag;
};

}  // namespace

int WorkProgress::Permille() const {
  const qint64 total = m_total.load();
  const qint64 done = m_done.load();
  if (total <= 0) return 0;
  return static_cast<int>(std::clamp<qint64>(done * 1000 / total, 0, 1000));
}

bool RunWithProgress(QWidget* parent, const QString& title, const QString& label,
                     ProgressWork work) {
  const CancelFlag cancel;
  const auto progress = std::make_shared<WorkProgress>();
  WorkDialog dialog(parent, title, label);
  dialog.Watch(cancel);
  QTimer refresh;
  refresh.setInterval(kRefreshMs);
  QObject::connect(&refresh, &QTimer::timeout, &dialog,
                   [&dialog, progress] { dialog.setValue(progress->Permille()); });
  QEventLoop loop;
  bool ended = false;
  StartInBackground(
      &dialog, cancel, [work = std::move(work), cancel, progress] { work(cancel, *progress); },
      [&ended, &loop] {
        ended = true;
        loop.quit();
      });
  refresh.start();
  loop.exec();
  // The program is ending: the work is told to stop and waited for there.
  if (!ended) cancel.Cancel();
  return ended;
}

}  // namespace nalogar
