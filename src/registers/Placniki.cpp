#include "registers/Placniki.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Formats.h"
#include "platform/db/Database.h"
#include "platform/window/GridColumns.h"
#include "platform/window/WindowState.h"
#include "registers/CsvFiles.h"
#include "registers/NovPlacnik.h"
#include "registers/PayerCsvTransfer.h"
#include "registers/RegisterStore.h"
#include "registers/RegisterWindowParts.h"
#include "shell/Features.h"
#include "shell/MsgDlg.h"
#include "shell/WorkProgress.h"

namespace nalogar {

namespace {

constexpr int kNazivColumn = 1;

// The amount as every screen shows it; empty for a payer without one.
QString AmountCell(const PayerEntry& p) {
  if (!p.hasZnesek) return {};
  return FormatAmount(p.znesek) + QStringLiteral(u" €");
}

// Wide enough for the largest amount the fields take, as the locale writes it.
int AmountColumnWidth(const QTableView& grid) {
  PayerEntry largest;
  largest.znesek = Money::FromCents(99999999999);
  largest.hasZnesek = true;
  const int frame = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  return grid.fontMetrics().horizontalAdvance(AmountCell(largest)) + 2 * frame + 8;
}

QList<EntryTableModel<PayerEntry>::Column> PayerColumns() {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return {
      {"IBAN", [](const PayerEntry& p) { return p.iban; }},
      {"Naziv", [](const PayerEntry& p) { return p.naziv; }},
      {"Naslov", [](const PayerEntry& p) { return p.naslov; }},
      {"Kraj", [](const PayerEntry& p) { return p.kraj; }},
      {"Koda namena", [](const PayerEntry& p) { return p.kodanamena; }},
      {"Namen", [](const PayerEntry& p) { return p.namen; }},
      {"Koda ref", [](const PayerEntry& p) { return p.ref1; }},
      {"Referenca", [](const PayerEntry& p) { return p.ref2; }},
      {"Znesek", AmountCell, right},
  };
}

}  // namespace

TAPlacniki::TAPlacniki(QWidget* parent)
    : QDialog(parent),
      m_list(this, "JvDBGridPlacniki", PayerColumns(),
             {LoadPayers, InsertPayer, UpdatePayer, DeletePayer, DeleteAllPayers},
             RunEntryDialog<TANovPlacnik, PayerEntry>),
      m_grid(m_list.grid()) {
  setObjectName("APlacniki");
  setWindowTitle(QStringLiteral(u"Plačniki"));
  setSizeGripEnabled(true);
  resize(1200, 580);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildButtons());
  layout->addWidget(m_grid, 1);
  BuildContextMenu();

  m_grid->installEventFilter(this);
  connect(m_grid, &QTableView::doubleClicked, this, &TAPlacniki::GridDoubleClick);
  PickOnEnter(this, m_grid, [this] { return m_izbira; });

  ReloadList();
  m_list.ResizeColumns({125, 0, 150, 125, 88, 165, 62, 110, AmountColumnWidth(*m_grid)});
  LoadGridColumns(*m_grid);
  // "Naziv" takes the width the other columns leave.
  m_grid->horizontalHeader()->setSectionResizeMode(kNazivColumn, QHeaderView::Stretch);
  WindowState::Attach(this, objectName(), Placement::PositionSizeAndState);
}

QWidget* TAPlacniki::BuildButtons() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);

  auto* list = new QGroupBox(QStringLiteral(u"Seznam plačnikov"), bar);
  auto* listRow = new QHBoxLayout(list);
  auto* dodaj = MakeButton(list, "sbDodaj", QStringLiteral(u"Dodaj plačnika"));
  auto* uredi = MakeButton(list, "sbUredi", QStringLiteral(u"Uredi plačnika"));
  auto* zbrisi = MakeIconButton(list, "sbZbrisi", QStyle::SP_TrashIcon,
                                QStringLiteral(u"Zbriši označenega plačnika"));
  auto* zbrisiVse =
      MakeDeleteAllButton(list, "sbZbrisiVse", QStringLiteral(u"Zbriši VSE plačnike!"));
  for (QPushButton* b : {dodaj, uredi, zbrisi, zbrisiVse}) listRow->addWidget(b);

  auto* csv = new QGroupBox(QStringLiteral(u"Izvoz / uvoz v CSV (Excel)"), bar);
  auto* csvRow = new QHBoxLayout(csv);
  auto* izvoz = MakeButton(csv, "sbIzvoz", QStringLiteral(u"Izvozi"),
                           QStringLiteral(u"Izvozi seznam vseh plačnikov v CSV datoteko"));
  auto* uvozi = MakeButton(csv, "sbUvozi", QStringLiteral(u"Uvozi"),
                           QStringLiteral(u"Uvozi plačnike iz CSV datoteke"));
  auto* pomoc = MakeButton(csv, "sbPomoc", QStringLiteral(u"Pomoč"),
                           QStringLiteral(u"Informacije o uvozu CSV datoteke"));
  for (QPushButton* b : {izvoz, uvozi, pomoc}) csvRow->addWidget(b);

  auto* paketno = MakeButton(bar, "sbPaketno", QStringLiteral(u"Paketno\ntiskanje"),
                             QStringLiteral(u"Tiskanje več obrazcev naenkrat"));
  paketno->setMinimumHeight(list->sizeHint().height() - 8);
  paketno->setEnabled(HasFeature(Feature::Batch));
  m_izberi = MakeButton(bar, "sbIzberi", QStringLiteral(u"Izberi"));
  m_izberi->setMinimumHeight(paketno->minimumHeight());
  m_izberi->setMinimumWidth(100);
  m_izberi->setVisible(false);

  row->addWidget(list);
  row->addWidget(csv);
  row->addWidget(paketno, 0, Qt::AlignBottom);
  row->addStretch(1);
  row->addWidget(m_izberi, 0, Qt::AlignBottom);

  connect(dodaj, &QPushButton::clicked, this, &TAPlacniki::sbDodajClick);
  connect(uredi, &QPushButton::clicked, this, &TAPlacniki::sbUrediClick);
  connect(zbrisi, &QPushButton::clicked, this, &TAPlacniki::sbZbrisiClick);
  connect(zbrisiVse, &QPushButton::clicked, this, &TAPlacniki::sbZbrisiVseClick);
  connect(izvoz, &QPushButton::clicked, this, &TAPlacniki::sbIzvozClick);
  connect(uvozi, &QPushButton::clicked, this, &TAPlacniki::sbUvoziClick);
  connect(pomoc, &QPushButton::clicked, this, &TAPlacniki::sbPomocClick);
  connect(paketno, &QPushButton::clicked, this, &TAPlacniki::sbPaketnoClick);
  connect(m_izberi, &QPushButton::clicked, this, &TAPlacniki::sbIzberiClick);
  return bar;
}

void TAPlacniki::BuildContextMenu() {
  m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto add = [this](const QString& text, void (TAPlacniki::*handler)()) {
    auto* action = new QAction(text, m_grid);
    connect(action, &QAction::triggered, this, handler);
    m_grid->addAction(action);
  };
  add(QStringLiteral(u"Dodaj novega plačnika"), &TAPlacniki::sbDodajClick);
  add(QStringLiteral(u"Uredi tega plačnika"), &TAPlacniki::sbUrediClick);
  auto* separator = new QAction(m_grid);
  separator->setSeparator(true);
  m_grid->addAction(separator);
  add(QStringLiteral(u"Zbriši tega plačnika"), &TAPlacniki::sbZbrisiClick);
}

void TAPlacniki::SetIzbira(bool izbira) {
  m_izbira = izbira;
  m_izberi->setVisible(izbira);
}

void TAPlacniki::sbDodajClick() { m_list.Add(QStringLiteral(u"Dodaj plačnika")); }

void TAPlacniki::sbUrediClick() { m_list.Edit(QStringLiteral(u"Uredi plačnika")); }

void TAPlacniki::sbZbrisiClick() {
  const PayerEntry current = CurrentEntry();
  m_list.Delete(QStringLiteral(u"Zbrišem označenega plačnika?\n\n(%1, %2, %3)")
                    .arg(current.naziv, current.naslov, current.kraj));
}

void TAPlacniki::sbZbrisiVseClick() {
  m_list.DeleteAll(QStringLiteral(u"Zbrišem VSE plačnike?"),
                   QStringLiteral(u"Resnično želite izbrisati VSE PLAČNIKE na seznamu?"));
}

void TAPlacniki::sbIzvozClick() {
  if (!AskYesNo(QStringLiteral(
          u"Seznam vseh plačnikov bo izvožen v tekstovno CSV datoteko. Nadaljujem?")))
    return;
  const QStringList lines = ExportPayerLines(List(), LocaleDecimalSeparator());
  SelectFirstRow(m_grid);
  const QString path = ChooseFile(this, {true, "CSV", "csv", "Nalogar_placniki", "CSV (*.csv)"});
  if (path.isEmpty()) {
    ShowDialog(QStringLiteral("Izvoz preklican."), DialogKind::Error, true);
    return;
  }
  if (const auto error = WriteWholeFile(path, EncodeCsv(JoinCsvLines(lines), m_encoding))) {
    ShowError(*error + QStringLiteral(u"\n\nIzvoz ni bil opravljen."));
    return;
  }
  ShowDialog(QStringLiteral("Izvoz opravljen."), DialogKind::Information, true);
}

void TAPlacniki::sbUvoziClick() {
  const QString path = ChooseFile(this, {false, "CSV", "csv", {}, "CSV (*.csv)"});
  if (path.isEmpty()) return;
  const DatabaseTarget database = CurrentDatabaseTarget();
  const QChar separator = LocaleDecimalSeparator();
  // A large file takes a while: it is read and stored on a thread of its
  // own, over a connection of that thread's own.
  const std::optional<ImportOutcome> outcome = RunWithProgress<ImportOutcome>(
      this, QStringLiteral(u"Uvoz plačnikov"), QStringLiteral(u"Uvažam plačnike …"),
      [database, path, separator](const CancelFlag& cancel, WorkProgress& progress) {
        ThreadConnection connection(database);
        if (connection.error()) {
          ImportOutcome failed;
          failed.dbError = connection.error();
          return failed;
        }
        return ImportPayerFile(connection.db(), path, separator, [&](qint64 done, qint64 total) {
          progress.Set(done, total);
          return !cancel.IsCancelled();
        });
      });
  if (!outcome) return;  // the program is ending
  if (!outcome->fileError) m_encoding = outcome->encoding;
  const bool failed = outcome->fileError || outcome->dbError;
  const bool noted = outcome->skipped > 0 || outcome->shortened > 0;
  ShowDialog(ImportReport(*outcome),
             failed  ? DialogKind::Error
             : noted ? DialogKind::Warning
                     : DialogKind::Information,
             true);
  if (outcome->imported > 0) ReloadList();
}

void TAPlacniki::sbPomocClick() {
  ShowDialog(QStringLiteral(u"Datoteka CSV za uvoz mora imeti devet stolpcev, enako razporejenih "
                            u"kot jih ima seznam plačnikov.\n\nStolpci morajo biti ločeni s "
                            u"podpičjem (;). Prva vrstica v datoteki se ignorira.\n\nZa primer "
                            u"veljavne CSV datoteke lahko uporabite datoteko, ki jo izvozi "
                            u"program."),
             DialogKind::Information, true);
}

void TAPlacniki::sbPaketnoClick() { OpenFeature(Feature::Batch, this); }

void TAPlacniki::sbIzberiClick() { accept(); }

void TAPlacniki::GridDoubleClick() {
  if (m_izbira) {
    accept();
  } else {
    sbUrediClick();
  }
}

bool TAPlacniki::eventFilter(QObject* watched, QEvent* event) {
  // The Delete key in the grid deletes the current payer, in both modes.
  if (watched == m_grid && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    sbZbrisiClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TAPlacniki::done(int result) {
  SaveGridColumns(*m_grid);
  QDialog::done(result);
}

}  // namespace nalogar
