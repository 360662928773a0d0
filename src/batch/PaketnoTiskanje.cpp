/*
 * A dialog for printing one order for each marked payer, all to one chosen recipient, on a chosen
 * sheet type. The user marks payers by clicking rows and picks a recipient, a sheet type, a start
 * part and print options. "Tiskaj!" reads the controls into BatchOptions, plans and checks the job
 * with PlanBatch, and asks for confirmation with BatchQuestion. It then runs the job with
 * RunBatch, unmarks the payers whose sheets went out, and shows BatchSummary. RunProgress reports
 * the read-back and output passes in one modal dialog whose "Prekliči" stops the run. The
 * m_printing flag blocks a second run while one is under way.
 */
#include "batch/PaketnoTiskanje.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "batch/BatchPayers.h"
#include "batch/BatchRun.h"
#include "batch/BatchTexts.h"
#include "platform/window/WindowState.h"
#include "shell/FileDialog.h"
#include "shell/MsgDlg.h"
#include "shell/PdfSave.h"
#include "shell/WindowParts.h"

namespace nalogar {

namespace {

// The forms "Tip položnice" offers, in the order of the table of forms.
std::vector<const SheetForm*> OfferedForms() {
  // Only forms that carry batch data are offered. Each form's index in this vector becomes its
  // button id in m_rgTip, and ChosenForm maps the id back to the form.
  std::vector<const SheetForm*> offered;
  for (const SheetForm* form : SheetForms())
    if (form->batch) offered.push_back(form);
  return offered;
}

// A label the user can select and copy from but not edit, used for each line of the recipient's
// details.
QLabel* Shown(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Shows the sheets drawn so far and lets the user stop before the next one.
class RunProgress {
 public:
  // The range runs from 0 to the sheet count, so the bar is full at the last sheet. The pdf flag
  // switches all wording between written and printed.
  RunProgress(QWidget* parent, int sheets, bool pdf)
      : m_dialog(
            pdf ? QStringLiteral(u"Zapisovanje listov …") : QStringLiteral(u"Tiskanje listov …"),
            QStringLiteral(u"Prekliči"), 0, sheets, parent),
        m_done(pdf ? QStringLiteral(u"Zapisanih listov: %1 od %2")
                   : QStringLiteral(u"Natisnjenih listov: %1 od %2")) {
    m_dialog.setObjectName("dlgNapredek");
    m_dialog.setWindowTitle(QStringLiteral("Paketno tiskanje"));
    m_dialog.setMinimumWidth(TitleBarWidth(m_dialog));
    m_dialog.setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 shows the dialog at once. With autoClose off, the dialog stays on
    // screen when the read-back pass reaches the last sheet, so the output pass that follows
    // reports in the same window.
    m_dialog.setMinimumDuration(0);
    m_dialog.setAutoClose(false);
    m_dialog.setValue(0);
  }
  // The call operator lets RunProgress serve as a report::PageProgress; it returns false once
  // "Prekliči" was pressed.
  bool operator()(int done, int count) { return tell(m_done, done, count); }
  // Before any sheet goes out, every symbol is read back.
  bool checked(int done, int count) {
    return tell(QStringLiteral(u"Preverjenih kod QR: %1 od %2 listov"), done, count);
  }

 private:
  bool tell(const QString& text, int done, int count) {
    // The text holds %1 and %2: done 3 of count 10 gives "Natisnjenih listov: 3 od 10".
    m_dialog.setLabelText(text.arg(done).arg(count));
    m_dialog.setValue(done);
    // The sheets are drawn on this thread: let the click on "Prekliči" in.
    QCoreApplication::processEvents();
    // False tells RunBatch to stop before the next sheet.
    return !m_dialog.wasCanceled();
  }

  QProgressDialog m_dialog;
  QString m_done;
};

}  // namespace

// BuildBottomPanel must run before the later steps, because it creates m_dtRok, m_rtfRow, m_cRTF
// and m_cPDF, which those steps use.
TAPaketnoTiskanje::TAPaketnoTiskanje(QWidget* parent) : QDialog(parent) {
  setObjectName("APaketnoTiskanje");
  setWindowTitle(QStringLiteral("Paketno tiskanje"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
  setMinimumSize(1100, 300);

  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QStringList{u"Paketno tiskanje vam omogoča hitro tiskanje izbranih plačnikov, brez "
                  u"odpiranja okna s položnico za vsakega plačnika posebej."_qs,
                  u"Preprosto izberite želene plačnike s spodnjega seznama s klikom nanje. "
                  u"Izbrani se bodo pobarvali zeleno. Nato izberite želen račun prejemnika in "
                  u"tip položnice."_qs,
                  u"Natisnili se bodo podatki, ki jih vidite na seznamu. Če kak podatek manjka, "
                  u"bo manjkal tudi na položnici!"_qs}
          .join(QLatin1Char('\n')),
      this);
  intro->setObjectName("lUvod");
  intro->setWordWrap(true);
  layout->addWidget(intro);

  m_payers = new BatchPayersModel(this);
  m_grid = new BatchPayersGrid(m_payers, this);
  m_grid->setObjectName("JvDBGridPaketno");
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setWordWrap(false);
  m_grid->verticalHeader()->setVisible(false);
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
  m_grid->horizontalHeader()->setHighlightSections(false);
  connect(m_grid, &QTableView::clicked, this, &TAPaketnoTiskanje::JvDBGridPaketnoCellClick);
  layout->addWidget(m_grid, 1);
  layout->addWidget(BuildBottomPanel());

  // The list is read once; changes to the register made meanwhile are not seen.
  QString error;
  // A load error is shown, but the window still opens with whatever list AllPayers returned.
  m_payers->SetPayers(AllPayers(&error));
  if (!error.isEmpty()) ShowError(error);
  // Every column in view at the smallest width, each title whole; the name
  // takes what is left.
  const int widths[] = {46, 125, 0, 150, 110, 80, 140, 60, 100, 80};
  for (int column = 0; column < int(std::size(widths)); ++column)
    if (widths[column] > 0)
      m_grid->setColumnWidth(
          column, std::max(widths[column], m_grid->horizontalHeader()->sectionSizeHint(column)));
  m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  if (m_payers->rowCount() > 0) m_grid->setCurrentIndex(m_payers->index(0, 0));

  // The default deadline is fourteen days from today.
  m_dtRok->setDate(QDate::currentDate().addDays(14));
  m_rtfRow->hide();
  connect(m_cRTF, &QCheckBox::toggled, this, &TAPaketnoTiskanje::cRTFToggled);
  connect(m_cPDF, &QCheckBox::toggled, this, &TAPaketnoTiskanje::cPDFToggled);
  // Called once so the preview box starts enabled and the form-behind box disabled, matching the
  // unticked PDF box.
  cPDFToggled(false);
  resize(1100, 560);
  CentreOnScreen(this);
  // Links the window's position and size and the ticks of cPredogled and cNaslov to WindowState
  // under this name. The other boxes are not listed.
  WindowState::Attach(this, "APaketnoTiskanje", Placement::PositionAndSize,
                      {{"cPredogled", "checked"}, {"cNaslov", "checked"}});
}

TAPaketnoTiskanje::~TAPaketnoTiskanje() = default;

// Four labels that sbPrejemnikClick fills, plus the button that picks the recipient.
QWidget* TAPaketnoTiskanje::BuildRecipientBox(QWidget* parent) {
  auto* box = new QGroupBox(QStringLiteral("Prejemnik"), parent);
  box->setObjectName("gbPrejemnik");
  auto* grid = new QGridLayout(box);
  m_lPrIBAN = Shown(box, "lPrIBAN");
  m_lPrNaziv = Shown(box, "lPrNaziv");
  m_lPrNaslov = Shown(box, "lPrNaslov");
  m_lPrKraj = Shown(box, "lPrKraj");
  auto* choose = MakeButton(box, "sbPrejemnik", QStringLiteral("Izberi prejemnika"));
  connect(choose, &QPushButton::clicked, this, &TAPaketnoTiskanje::sbPrejemnikClick);
  grid->addWidget(m_lPrNaziv, 0, 0);
  grid->addWidget(m_lPrNaslov, 1, 0);
  grid->addWidget(m_lPrKraj, 2, 0);
  grid->addWidget(m_lPrIBAN, 3, 0);
  // The button spans all four label rows and stays at the right, centred vertically.
  grid->addWidget(choose, 0, 1, 4, 1, Qt::AlignRight | Qt::AlignVCenter);
  grid->setColumnStretch(0, 1);
  box->setMinimumWidth(330);
  return box;
}

QWidget* TAPaketnoTiskanje::BuildBottomPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("pSpodaj");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  column->addLayout(row);

  auto* marks = new QVBoxLayout;
  auto* all = MakeButton(panel, "sbVse", QStringLiteral("Izberi vse"),
                         QStringLiteral("Izbere vse plačnike na seznamu"));
  auto* invert = MakeButton(panel, "sbObrni", QStringLiteral("Obrni izbiro"),
                            QStringLiteral("Izbere neizbrane plačnike in obratno"));
  connect(all, &QPushButton::clicked, this, &TAPaketnoTiskanje::sbVseClick);
  connect(invert, &QPushButton::clicked, this, &TAPaketnoTiskanje::sbObrniClick);
  marks->addWidget(all);
  marks->addWidget(invert);
  marks->addStretch();
  row->addLayout(marks);
  row->addWidget(BuildRecipientBox(panel));

  auto* type = new QGroupBox(u"Tip položnice"_qs, panel);
  type->setObjectName("rgTip");
  auto* types = new QGridLayout(type);
  m_rgTip = new QButtonGroup(type);
  // m_offered is filled before the buttons are made, so each button id indexes it.
  m_offered = OfferedForms();
  for (int id = 0; id < int(m_offered.size()); ++id) {
    const BatchOffer& offer = *m_offered[std::size_t(id)]->batch;
    auto* button = new QRadioButton(QString::fromUtf16(offer.caption), type);
    button->setObjectName(offer.button);
    m_rgTip->addButton(button, id);
    types->addWidget(button, id, 0);
  }
  m_cbZacetek = new QComboBox(type);
  m_cbZacetek->setObjectName("cbZacetek");
  m_cbZacetek->setToolTip(
      u"Če je na listu od zadnjega tiskanja ostal prazen del, ga vstavite v tiskalnik in "
      u"začnite na njem."_qs);
  // Beside the last form, where the triple sheet has always had it.
  const int startRow = std::max(0, int(m_offered.size()) - 1);
  types->addWidget(new QLabel(u"Začni z:"_qs, type), startRow, 1);
  types->addWidget(m_cbZacetek, startRow, 2);
  connect(m_rgTip, &QButtonGroup::idClicked, this, &TAPaketnoTiskanje::TypeChosen);
  // Fills the start list once before any type is clicked. With no button checked, this gives the
  // three triple-sheet captions and a disabled list.
  TypeChosen();
  row->addWidget(type);

  auto* options = new QGridLayout;
  m_cRok = MakeCheck(panel, "cRok", u"Tiskaj rok plačila:"_qs, false);
  m_dtRok = new QDateEdit(panel);
  m_dtRok->setObjectName("dtRok");
  m_dtRok->setCalendarPopup(true);
  m_dtRok->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  m_cPredogled = MakeCheck(panel, "cPredogled", QStringLiteral("Prikaži predogled tiska"), false);
  m_cNaslov = MakeCheck(panel, "cNaslov", u"Naslov plačnika na enojnem QR"_qs, false);
  m_cRTF = MakeCheck(panel, "cRTF", QStringLiteral("Pripni RTF nad enojnim QR"), false);
  m_cRTF->setToolTip(
      u"Če želite, lahko na prazen prostor nad položnico pripnete enostaven RTF dokument."_qs);
  options->addWidget(m_cRok, 0, 0);
  options->addWidget(m_dtRok, 0, 1);
  options->addWidget(m_cPredogled, 1, 0, 1, 2);
  options->addWidget(m_cNaslov, 2, 0, 1, 2);
  options->addWidget(m_cRTF, 3, 0, 1, 2);
  // Into one file instead of the printer, with the blank form behind as the
  // user last chose (the preview's "Shrani PDF" shares the choice).
  m_cPDF = MakeCheck(panel, "cPDF", QStringLiteral("Natisni v datoteko PDF"), false);
  m_cObrazec = MakePdfFormCheck(panel);
  options->addWidget(m_cPDF, 4, 0, 1, 2);
  // Indented: a choice of the file only.
  auto* form = new QHBoxLayout;
  form->setContentsMargins(20, 0, 0, 0);
  form->addWidget(m_cObrazec);
  options->addLayout(form, 5, 0, 1, 2);
  row->addLayout(options);
  row->addStretch();

  auto* print = MakeButton(panel, "sbTiskaj", QStringLiteral("Tiskaj!"));
  MakeBold(print);
  print->setMinimumSize(96, 34);
  connect(print, &QPushButton::clicked, this, &TAPaketnoTiskanje::sbTiskajClick);
  row->addWidget(print, 0, Qt::AlignBottom);

  m_rtfRow = new QWidget(panel);
  m_rtfRow->setObjectName("pRTF");
  // The fixed height equals kRtfRowHeight, so the window's minimum height changes in cRTFToggled
  // by exactly the row's height.
  m_rtfRow->setFixedHeight(kRtfRowHeight);
  auto* rtf = new QHBoxLayout(m_rtfRow);
  rtf->setContentsMargins(0, 0, 0, 0);
  auto* choose = MakeButton(m_rtfRow, "sbTekst", QStringLiteral("Izberi RTF dokument"),
                            QStringLiteral("Izberi RTF datoteko iz računalnika."));
  connect(choose, &QPushButton::clicked, this, &TAPaketnoTiskanje::sbTekstClick);
  m_eRTF = new QLineEdit(m_rtfRow);
  m_eRTF->setObjectName("eRTF");
  // The path is set only through sbTekstClick, not by typing.
  m_eRTF->setReadOnly(true);
  m_eRTF->setFocusPolicy(Qt::ClickFocus);
  rtf->addWidget(choose);
  rtf->addWidget(m_eRTF, 1);
  column->addWidget(m_rtfRow);
  return panel;
}

const SheetForm* TAPaketnoTiskanje::ChosenForm() const {
  // checkedId is -1 while no type is chosen, which yields nullptr.
  const int id = m_rgTip->checkedId();
  return id >= 0 && id < int(m_offered.size()) ? m_offered[std::size_t(id)] : nullptr;
}

void TAPaketnoTiskanje::TypeChosen() {
  // Only a sheet of several parts has another part to start on: an item for
  // each of its parts (the triple sheet's three while no such form is
  // chosen), and the list is off for any other.
  const SheetForm* form = ChosenForm();
  // The index is read before clear() so the chosen start part survives a change of form. The clamp
  // pulls an index past the new list onto its last item, and turns -1 (the empty list before the
  // first fill) into 0.
  const int chosen = m_cbZacetek->currentIndex();
  m_cbZacetek->clear();
  if (form && form->parts() > 1) {
    for (int part = 1; part <= form->parts(); ++part)
      m_cbZacetek->addItem(StartCaption(PartOf(*form, part)));
  } else {
    for (OrderPart part : {OrderPart::Top, OrderPart::Middle, OrderPart::Bottom})
      m_cbZacetek->addItem(StartCaption(part));
  }
  m_cbZacetek->setCurrentIndex(std::clamp(chosen, 0, int(m_cbZacetek->count()) - 1));
  m_cbZacetek->setEnabled(form && form->parts() > 1);
}

void TAPaketnoTiskanje::cRTFToggled(bool checked) {
  // Returns when the row already matches the box, so the minimum height moves only once per real
  // change.
  if (m_rtfRow->isHidden() != checked) return;
  // The row takes its room from the list, which keeps its least height: the
  // window grows only when it has no more to give. The window's size stays
  // the user's, so it reopens at the size it was closed at.
  m_rtfRow->setVisible(checked);
  setMinimumHeight(minimumHeight() + (checked ? kRtfRowHeight : -kRtfRowHeight));
}

void TAPaketnoTiskanje::cPDFToggled(bool checked) {
  // A run into a file shows no preview.
  m_cPredogled->setEnabled(!checked);
  m_cObrazec->setEnabled(checked);
}

BatchOptions TAPaketnoTiskanje::Options() const {
  BatchOptions options;
  options.form = ChosenForm();
  options.tiskajRok = m_cRok->isChecked();
  options.rok = m_dtRok->date();
  options.pdf = m_cPDF->isChecked();
  options.pdfForm = m_cObrazec->isChecked();
  // The preview box can stay ticked while disabled for PDF, so preview is cleared here as well.
  options.preview = m_cPredogled->isChecked() && !options.pdf;
  options.naslov = m_cNaslov->isChecked();
  // An attached letter counts only once a file has been chosen.
  options.rtf = m_cRTF->isChecked() && !m_eRTF->text().isEmpty();
  options.rtfPath = m_eRTF->text();
  // The combo index is 0-based and parts are 1-based: item 0 is part 1. The value is passed even
  // while the list is disabled. ConfirmationText names it only when it lies within the form's
  // parts.
  options.firstPart = m_cbZacetek->currentIndex() + 1;
  return options;
}

void TAPaketnoTiskanje::JvDBGridPaketnoCellClick(const QModelIndex& index) {
  // A click in any cell of a row toggles that payer's mark.
  if (index.isValid()) m_payers->Toggle(index.row());
}

void TAPaketnoTiskanje::sbVseClick() { m_payers->MarkAll(); }

void TAPaketnoTiskanje::sbObrniClick() { m_payers->InvertAll(); }

void TAPaketnoTiskanje::sbPrejemnikClick() {
  const std::optional<AccountEntry> account = PickAccount(this);
  // A cancelled pick keeps the previous recipient and its labels.
  if (!account) return;
  m_recipient = *account;
  m_lPrIBAN->setText(m_recipient.iban);
  m_lPrNaziv->setText(m_recipient.naziv);
  m_lPrNaslov->setText(m_recipient.naslov);
  m_lPrKraj->setText(m_recipient.kraj);
}

void TAPaketnoTiskanje::sbTekstClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Izberi RTF dokument");
  const QString path = ChooseFile(this, request);
  // A cancelled file dialog keeps the previous path.
  if (!path.isEmpty()) m_eRTF->setText(path);
}

void TAPaketnoTiskanje::sbTiskajClick() {
  // The previews and messages run their own event loops, in which a second
  // click would start a second run.
  if (m_printing) return;
  const BatchOptions options = Options();
  const QList<PayerEntry> marked = m_payers->Marked();
  const auto warn = [](const QString& text) { ShowDialog(text, DialogKind::Warning, true); };
  // Recipient, form and payers are checked in that order, and only the first one missing is warned
  // about. `return warn(...)` is valid because both return void.
  if (m_recipient.id == 0) return warn(u"Prejemnik še ni izbran."_qs);
  if (!options.form) return warn(u"Tip položnice še ni izbran."_qs);
  if (marked.isEmpty()) return warn(u"Noben plačnik ni izbran."_qs);

  m_printing = true;
  // Clears m_printing on every return below, the early ones included, so the button works again
  // after any outcome.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_printing};
  // Every order is checked and the letter read before the question, which
  // tells what the check found.
  BatchJob job = PlanBatch(marked, m_recipient, options);
  if (job.error) {
    ShowDialog(*job.error, DialogKind::Error, true);
    return;
  }
  // No run means the check refused every marked payer; NothingToPrintText lists them and why.
  if (!job.run) return warn(NothingToPrintText(job));
  if (!AskYesNo(BatchQuestion(job, options))) return;
  QString pdf;
  if (options.pdf) {
    // The suggested file name is "Paketno_" followed by the form's table title. An empty path
    // means the user cancelled, and nothing is printed.
    pdf = ChoosePdfFile(this, QStringLiteral("Paketno_") + job.form->layout().table().title);
    if (pdf.isEmpty()) return;
  }
  const int sheets = job.sheets();
  std::optional<RunProgress> progress;
  // Progress is shown only without previews and for runs of more than kProgressFrom sheets: a run
  // of 4 sheets shows it, a run of 3 does not.
  if (!options.preview && sheets > kProgressFrom) progress.emplace(this, sheets, options.pdf);
  // std::ref passes the RunProgress itself, not a copy, so every report reaches the one dialog and
  // its cancel state.
  const report::PageProgress told =
      progress ? report::PageProgress(std::ref(*progress)) : report::PageProgress();
  // The read-back pass reports through checked(), which shows the QR-check wording in the same
  // dialog.
  const report::PageProgress checked = progress
                                           ? report::PageProgress([&progress](int done, int count) {
                                               return progress->checked(done, count);
                                             })
                                           : report::PageProgress();
  const BatchResult result = RunBatch(job, BatchTarget(options, pdf), told, checked);
  // Closes the progress dialog before the summary message appears.
  progress.reset();
  // What went out is no longer marked, so the marked ones are what is left.
  m_payers->Unmark(result.done);

  const QString summary = BatchSummary(result);
  // After previews with nothing to report, no message is shown.
  if (summary.isEmpty()) return;
  const bool noteworthy = !result.refused.empty() || result.stopped;
  // An error outranks a warning (refused payers or a stopped run), which outranks plain
  // information.
  const DialogKind kind = result.error ? DialogKind::Error
                          : noteworthy ? DialogKind::Warning
                                       : DialogKind::Information;
  ShowDialog(summary, kind, true);
}

}  // namespace nalogar
