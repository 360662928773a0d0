#include "history/Zgodovina.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

#include "core/Formats.h"
#include "history/HistoryModel.h"
#include "platform/settings/SettingsKeys.h"
#include "platform/window/WindowState.h"
#include "sheets/SheetsJson.h"
#include "shell/FileDialog.h"
#include "shell/MsgDlg.h"
#include "shell/PdfSave.h"
#include "shell/PrintAction.h"
#include "shell/WindowParts.h"

namespace nalogar {

namespace {

// A row of the orders list: which sheet and part it stands on.
constexpr int kSheetRole = Qt::UserRole;

QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignLeft) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(align | Qt::AlignVCenter);
  return item;
}

}  // namespace

TAZgodovina::TAZgodovina(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AZgodovina"));
  setWindowTitle(QStringLiteral(u"Zgodovina tiskanja"));
  auto* layout = new QVBoxLayout(this);

  m_model = new HistoryModel(this);
  m_jobs = new QTableView(this);
  m_jobs->setObjectName(QStringLiteral("gPosli"));
  m_jobs->setModel(m_model);
  m_jobs->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_jobs->setSelectionMode(QAbstractItemView::SingleSelection);
  m_jobs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_jobs->verticalHeader()->hide();
  m_jobs->horizontalHeader()->setStretchLastSection(true);
  // The widths come from the newest jobs, not from every one of thousands.
  m_jobs->horizontalHeader()->setResizeContentsPrecision(50);
  m_jobs->setToolTip(QStringLiteral(u"Natisnjeni posli, najnovejši na vrhu"));
  layout->addWidget(MakeCaption(this, QStringLiteral(u"Posli:"), Qt::AlignLeft));
  layout->addWidget(m_jobs, 3);

  m_orders = new QTableWidget(0, 6, this);
  m_orders->setObjectName(QStringLiteral("gNalogi"));
  m_orders->setHorizontalHeaderLabels({QStringLiteral(u"List"), QStringLiteral(u"Del"),
                                       QStringLiteral(u"Plačnik"), QStringLiteral(u"Prejemnik"),
                                       QStringLiteral(u"Znesek"), QStringLiteral(u"Namen")});
  m_orders->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_orders->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_orders->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_orders->verticalHeader()->hide();
  m_orders->horizontalHeader()->setStretchLastSection(true);
  m_orders->setToolTip(
      QStringLiteral(u"Izberite naloge, katerih liste želite natisniti znova; brez izbire velja "
                     u"ves posel"));
  layout->addWidget(MakeCaption(this, QStringLiteral(u"Nalogi izbranega posla:"), Qt::AlignLeft));
  layout->addWidget(m_orders, 2);
  m_refused = new QLabel(this);
  m_refused->setObjectName(QStringLiteral("lZavrnjeno"));
  m_refused->setWordWrap(true);
  m_refused->hide();
  layout->addWidget(m_refused);

  m_print = MakeButton(this, QStringLiteral("sbNatisni"), QStringLiteral(u"Natisni znova"),
                       QStringLiteral(u"Izbrane liste (ali ves posel) natisne znova z današnjimi "
                                      u"nastavitvami tiskanja"));
  m_pdf = MakeButton(this, QStringLiteral("sbShraniPdf"), QStringLiteral(u"Shrani PDF"),
                     QStringLiteral(u"Izbrane liste (ali ves posel) shrani v datoteko PDF"));
  m_export =
      MakeButton(this, QStringLiteral("sbIzvozi"), QStringLiteral(u"Izvozi naloge"),
                 QStringLiteral(u"Naloge posla zapiše v datoteko JSON, ki jo bere nalogar-export"));
  auto* close = MakeButton(this, QStringLiteral("sbZapri"), QStringLiteral(u"Zapri"));
  layout->addWidget(MakeRow(this, {m_print, m_pdf, MakePdfFormCheck(this), m_export, close}));

  m_keep = MakeCheck(this, QStringLiteral("cVodi"), QStringLiteral(u"Vodi zgodovino tiskanja"),
                     SettingsStore().Read(keys::zgodovina::Vodi));
  m_months = new QSpinBox(this);
  m_months->setObjectName(QStringLiteral("seMeseci"));
  m_months->setRange(1, kMostKeptMonths);
  m_months->setValue(KeptMonths());
  m_months->setToolTip(QStringLiteral(u"Starejši posli se izbrišejo ob zagonu programa"));
  layout->addWidget(
      MakeRow(this, {m_keep, MakeCaption(this, QStringLiteral(u"Hrani mesecev:")), m_months}));

  connect(m_jobs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { ShowChosenJob(); });
  connect(m_print, &QPushButton::clicked, this, [this] { sbNatisniClick(); });
  connect(m_pdf, &QPushButton::clicked, this, [this] { sbShraniPdfClick(); });
  connect(m_export, &QPushButton::clicked, this, [this] { sbIzvoziClick(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Takes effect with the next job, whichever way it is switched.
  connect(m_keep, &QCheckBox::toggled, this,
          [](bool keep) { SettingsStore().Write(keys::zgodovina::Vodi, keep); });
  connect(m_months, &QSpinBox::valueChanged, this,
          [](int months) { SettingsStore().Write(keys::zgodovina::Meseci, months); });

  resize(760, 560);
  WindowState::Attach(this, QStringLiteral("AZgodovina"), Placement::PositionAndSize);
  Load();
}

void TAZgodovina::Load() {
  // The job chosen before stays chosen (a new one comes in on top).
  const qint64 chosen =
      m_jobs->currentIndex().isValid() ? m_model->job(m_jobs->currentIndex().row()).id : 0;
  DbError error;
  std::optional<std::vector<HistoryJob>> jobs = ReadHistory(error);
  if (!jobs) {
    ShowError(QStringLiteral(u"Zgodovine tiskanja ni mogoče prebrati. ") +
              error.value_or(QString()));
    jobs.emplace();
  }
  m_model->setJobs(std::move(*jobs));
  m_jobs->resizeColumnsToContents();
  int row = 0;
  for (int r = 0; chosen != 0 && r < m_model->rowCount(); ++r)
    if (m_model->job(r).id == chosen) row = r;
  if (m_model->rowCount() > 0)
    m_jobs->setCurrentIndex(m_model->index(row, 0));
  else
    ShowChosenJob();
}

void TAZgodovina::ShowChosenJob() {
  m_orders->setRowCount(0);
  m_shown.reset();
  m_refused->hide();
  const int row = m_jobs->currentIndex().row();
  const bool chosen = row >= 0 && row < m_model->rowCount();
  for (QPushButton* button : {m_print, m_pdf, m_export}) button->setEnabled(false);
  if (!chosen) return;
  const HistoryJob& job = m_model->job(row);
  if (!job.refused.isEmpty()) {
    m_refused->setText(QStringLiteral(u"Zavrnjeno: ") + QString(job.refused).replace('\n', "; "));
    m_refused->show();
  }
  QString problem;
  m_shown = ReadPastJob(job, problem);
  if (!m_shown) {
    m_refused->setText(problem);
    m_refused->show();
    return;
  }
  for (QPushButton* button : {m_print, m_pdf, m_export}) button->setEnabled(true);
  for (int sheet = 0; sheet < int(m_shown->sheets.size()); ++sheet) {
    const SheetOrders& orders = m_shown->sheets[std::size_t(sheet)];
    for (int part = 0; part < int(orders.parts.size()); ++part) {
      if (!orders.parts[std::size_t(part)]) continue;
      const PaymentOrder& order = orders.parts[std::size_t(part)]->order;
      const int at = m_orders->rowCount();
      m_orders->insertRow(at);
      auto* first = Cell(QString::number(sheet + 1), Qt::AlignRight);
      first->setData(kSheetRole, sheet);
      m_orders->setItem(at, 0, first);
      m_orders->setItem(at, 1, Cell(PartCaption(*m_shown->form, part + 1)));
      m_orders->setItem(at, 2, Cell(order.placnik.naziv));
      m_orders->setItem(at, 3, Cell(order.prejemnik.naziv));
      m_orders->setItem(at, 4, Cell(FormatAmount(order.znesek), Qt::AlignRight));
      m_orders->setItem(at, 5, Cell(order.namen));
    }
  }
  // Parts are named on sheets of several forms only.
  m_orders->setColumnHidden(1, m_shown->form->parts() == 1);
  m_orders->resizeColumnsToContents();
}

std::optional<PastJob> TAZgodovina::ChosenSheets() {
  if (!m_shown) return std::nullopt;
  std::set<int> chosen;
  for (const QModelIndex& index : m_orders->selectionModel()->selectedRows())
    chosen.insert(m_orders->item(index.row(), 0)->data(kSheetRole).toInt());
  if (chosen.empty()) return m_shown;
  PastJob some{m_shown->form, {}};
  for (int sheet : chosen) some.sheets.push_back(m_shown->sheets[std::size_t(sheet)]);
  return some;
}

void TAZgodovina::sbNatisniClick() {
  std::optional<PastJob> job = ChosenSheets();
  if (!job) return;
  if (const std::optional<PrintProblem> problem = PrintSheets(*job->form, std::move(job->sheets)))
    ShowDialog(problem->text, problem->kind, true);
  Load();
}

void TAZgodovina::sbShraniPdfClick() {
  std::optional<PastJob> job = ChosenSheets();
  if (!job) return;
  PreparedRun prepared =
      PrepareSheetRun(*job->form, std::move(job->sheets), ReadPrintSettings(job->form->settings));
  if (const std::optional<PrintProblem> refused = RefusalOf(*job->form, prepared)) {
    ShowDialog(refused->text, refused->kind, true);
    return;
  }
  // What the check doubts and what only is told, as before printing.
  if (!ConfirmPlan(*job->form, prepared)) return;
  const QString path = ChoosePdfFile(this, prepared.run->jobName());
  if (path.isEmpty()) return;
  SavePdf(*prepared.run, path, PdfWithForm());
  Load();
}

void TAZgodovina::sbIzvoziClick() {
  std::optional<PastJob> job = ChosenSheets();
  if (!job) return;
  FileDialogRequest request;
  request.save = true;
  request.title = QStringLiteral(u"Izvozi naloge");
  request.defaultSuffix = QStringLiteral("json");
  request.defaultName = QStringLiteral(u"nalogi");
  request.filter = QStringLiteral("*.json");
  request.askBeforeReplacing = true;
  const QString path = ChooseFile(this, request);
  if (path.isEmpty()) return;
  if (const std::optional<QString> problem = WriteSheetsJson(path, *job->form, job->sheets)) {
    ShowError(*problem);
    return;
  }
  ShowDialog(QStringLiteral(u"Nalogi so zapisani v datoteko »%1«. Natisne jih ukaz "
                            u"nalogar-export --form %2.")
                 .arg(QDir::toNativeSeparators(path), job->form->name),
             DialogKind::Information, true);
}

}  // namespace nalogar
