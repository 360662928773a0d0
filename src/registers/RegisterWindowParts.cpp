#include "registers/RegisterWindowParts.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

#include "shell/MsgDlg.h"

namespace nalogar {

QTableView* CreateRegisterGrid(QWidget* owner, const QString& name, QAbstractItemModel* model) {
  auto* grid = new QTableView(owner);
  grid->setObjectName(name);
  grid->setModel(model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setShowGrid(true);
  grid->setAlternatingRowColors(false);
  grid->setWordWrap(false);
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->horizontalHeader()->setHighlightSections(false);
  return grid;
}

int CurrentRow(const QTableView* grid) {
  const QModelIndex current = grid->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void SelectFirstRow(QTableView* grid) {
  if (grid->model()->rowCount() > 0) {
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->scrollToTop();
  }
}

namespace {

class EnterPicks final : public QObject {
 public:
  EnterPicks(QDialog* window, QTableView* grid, std::function<bool()> selecting)
      : QObject(grid), m_window(window), m_selecting(std::move(selecting)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !m_selecting()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    m_window->accept();
    return true;
  }

 private:
  QDialog* m_window;
  std::function<bool()> m_selecting;
};

}  // namespace

void PickOnEnter(QDialog* window, QTableView* grid, std::function<bool()> selecting) {
  grid->installEventFilter(new EnterPicks(window, grid, std::move(selecting)));
}

QPushButton* MakeIconButton(QWidget* owner, const QString& name, QStyle::StandardPixmap icon,
                            const QString& hint) {
  QPushButton* button = MakeButton(owner, name, QString(), hint);
  button->setIcon(QApplication::style()->standardIcon(icon));
  return button;
}

bool Succeeded(const DbError& error) {
  if (!error) return true;
  ShowError(*error);
  return false;
}

QPushButton* MakeDeleteAllButton(QWidget* owner, const QString& name, const QString& hint) {
  QPushButton* button = MakeIconButton(owner, name, QStyle::SP_TrashIcon, hint);
  const QSize size = button->iconSize();
  const QPixmap bin = button->icon().pixmap(size);
  QPixmap pair(QSize(size.width() * 2 - size.width() / 4, size.height()));
  pair.fill(Qt::transparent);
  QPainter painter(&pair);
  painter.drawPixmap(0, 0, bin);
  painter.drawPixmap(size.width() - size.width() / 4, 0, bin);
  painter.end();
  button->setIcon(QIcon(pair));
  button->setIconSize(pair.size());
  return button;
}

}  // namespace nalogar
