#include "shell/Main.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Formats.h"
#include "core/PaymentOrder.h"
#include "core/QrSymbol.h"
#include "core/Version.h"
#include "platform/DataFolder.h"
#include "platform/db/OlderDatabase.h"
#include "platform/db/Schema.h"
#include "platform/settings/MakerAddresses.h"
#include "platform/settings/SettingsKeys.h"
#include "platform/window/WindowState.h"
#include "sheets/JobHistory.h"
#include "sheets/SheetForms.h"
#include "shell/ButtonPictures.h"
#include "shell/Features.h"
#include "shell/MsgDlg.h"
#include "shell/SettingsMigration.h"
#include "shell/WebPage.h"

namespace nalogar {

namespace {

// The forms of the start-up list, in the order of their values of "Odpri"
// (0 opens nothing).
std::vector<const SheetForm*> StartForms() {
  std::vector<const SheetForm*> forms = SheetForms();
  std::sort(forms.begin(), forms.end(), [](const SheetForm* a, const SheetForm* b) {
    return a->launcher.startValue < b->launcher.startValue;
  });
  return forms;
}

QToolButton* PictureButton(QWidget* parent, const char* name, const QString& text,
                           const QPixmap& picture, Qt::ToolButtonStyle style) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setIcon(picture);
  button->setIconSize(picture.size());
  button->setToolButtonStyle(style);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  button->setAutoRaise(false);
  return button;
}

// The QR symbol is made in process; the probe encodes one symbol of an empty
// order, which is what every print needs to work.
QString ProbeQrGenerator() {
  const QrSymbolResult probe = MakeUpnQrSymbol(PaymentOrder{});
  if (!probe.ok()) return probe.error;
  if (probe.matrix.size <= 0) return "prazen simbol";
  return {};
}

}  // namespace

QString TAMain::QrGeneratorMissingText() {
  return QString::fromUtf8(
      "Generator QR kode ne deluje - izdelava QR kode ni mogoča!\r\n"
      "Prosimo ponovno namestite program s spleta.\r\n\r\n"
      "Želite obiskati spletno stran?");
}

TAMain::TAMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("AMain");
  setWindowTitle("Nalogar");
  setFont(QFont("Tahoma", 8));
  // A fixed window with a minimise box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildControls();
  BuildMenu();
  UpdateFeatureButtons();

  FormCreate();

  m_clockTimer = new QTimer(this);
  m_clockTimer->setObjectName("TimerUra");
  m_clockTimer->start(1000);
  connect(m_clockTimer, &QTimer::timeout, this, &TAMain::ShowClock);
  QTimer::singleShot(1000, this, &TAMain::TimerOdpriTimer);
  QTimer::singleShot(2000, this, &TAMain::TimerPreveriTimer);
  QTimer::singleShot(5000, this, &TAMain::TimerUpdateTimer);

  adjustSize();
  setFixedSize(sizeHint());
  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  WindowState::Attach(this, "AMain", Placement::PositionAndState);
}

void TAMain::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);

  // A button for every form of the register, in its group and place.
  auto* qrGroup = new QGroupBox("UPN obrazci s QR kodo", central);
  auto* qrLayout = new QGridLayout(qrGroup);
  auto* ocrGroup = new QGroupBox("UPN obrazci z OCR vrstico", central);
  auto* ocrLayout = new QGridLayout(ocrGroup);
  for (const SheetForm* form : SheetForms()) {
    const FormLauncher& l = form->launcher;
    const bool qr = l.group == LauncherGroup::Qr;
    QToolButton* b = PictureButton(qr ? qrGroup : ocrGroup, l.button, QString::fromUtf16(l.caption),
                                   SheetPicture(l.thirds, qr),
                                   qr ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    b->setMinimumSize(qr ? QSize(110, 90) : QSize(150, 66));
    (qr ? qrLayout : ocrLayout)->addWidget(b, l.row, l.column);
    m_featureControls.push_back({b, [] { return HasFormWindows(); }});
    connect(b, &QToolButton::clicked, this, [this, form] { OpenFormWindow(*form, this); });
  }

  auto* registers = new QVBoxLayout;
  const auto sideButton = [&](const char* name, const QString& text, const QString& hint,
                              QStyle::StandardPixmap icon, Feature feature) {
    QToolButton* b = PictureButton(central, name, text, style()->standardIcon(icon).pixmap(24, 24),
                                   Qt::ToolButtonTextBesideIcon);
    b->setToolTip(hint);
    b->setMinimumSize(130, 44);
    registers->addWidget(b);
    m_featureControls.push_back({b, [feature] { return HasFeature(feature); }});
    connect(b, &QToolButton::clicked, this, [this, feature] { OpenFeature(feature, this); });
  };
  sideButton("sbPlacniki", "Plačniki", "Odpri seznam plačnikov", QStyle::SP_FileDialogDetailedView,
             Feature::Payers);
  sideButton("sbRacuni", "Prejemniki\nMoji računi",
             "Odpri seznam prejemnikov oziroma mojih računov", QStyle::SP_DirHomeIcon,
             Feature::Accounts);
  sideButton("sbPaketno", "Paketno\ntiskanje", "Tiskanje več obrazcev naenkrat",
             QStyle::SP_FileDialogListView, Feature::Batch);
  sideButton("sbZgodovina", "Zgodovina\ntiskanja",
             "Natisnjeni posli: ponovno tiskanje, shranjevanje v PDF in izvoz nalogov",
             QStyle::SP_FileDialogInfoView, Feature::PrintHistory);

  m_odpri = new QComboBox(central);
  m_odpri->setObjectName("cbOdpri");
  // Each item holds its value of "Odpri", which is what is stored.
  m_odpri->addItem("Nič", 0);
  for (const SheetForm* form : StartForms())
    m_odpri->addItem(QString::fromUtf16(form->launcher.startCaption), form->launcher.startValue);
  m_odpri->setToolTip("Ob zagonu programa se bo avtomatično odprl izbran obrazec");
  // Only the user's choice is stored, not the selection made at start.
  connect(m_odpri, &QComboBox::activated, this, [this](int index) {
    SettingsStore().Write(keys::Odpri, m_odpri->itemData(index).toInt());
  });

  m_logo = new QLabel(central);
  m_logo->setObjectName("imgVelnik");
  m_logo->setPixmap(MakerLogo());
  m_logo->setCursor(Qt::PointingHandCursor);
  m_logo->installEventFilter(this);

  m_nova = new QLabel("Na voljo je nova verzija programa! Kliknite tukaj za nadgradnjo.", central);
  m_nova->setObjectName("lNova");
  m_nova->setStyleSheet("color: blue; font-weight: bold;");
  m_nova->setCursor(Qt::PointingHandCursor);
  m_nova->setVisible(false);
  // The window has a fixed size: the label's row is there even while hidden.
  QSizePolicy novaPolicy = m_nova->sizePolicy();
  novaPolicy.setRetainSizeWhenHidden(true);
  m_nova->setSizePolicy(novaPolicy);
  m_nova->installEventFilter(this);

  auto* startRow = new QHBoxLayout;
  startRow->addWidget(new QLabel("Ob zagonu odpri:", central));
  startRow->addWidget(m_odpri);
  startRow->addStretch();
  startRow->addWidget(m_logo);

  auto* forms = new QVBoxLayout;
  forms->addWidget(qrGroup);
  forms->addWidget(ocrGroup);
  auto* top = new QHBoxLayout;
  top->addLayout(forms);
  registers->addStretch();
  top->addLayout(registers);

  auto* layout = new QVBoxLayout(central);
  layout->addLayout(top);
  layout->addLayout(startRow);
  layout->addWidget(m_nova, 0, Qt::AlignHCenter);

  m_version = new QLabel("Verzija", this);
  m_version->setObjectName("StatusVerzija");
  m_version->setMinimumWidth(100);
  m_version->setAlignment(Qt::AlignCenter);
  m_clock = new QLabel("Datum in čas", this);
  m_clock->setObjectName("StatusUra");
  m_clock->setMinimumWidth(130);
  m_clock->setAlignment(Qt::AlignCenter);
  m_notice = new QLabel(this);
  m_notice->setObjectName("StatusObvestilo");
  statusBar()->addWidget(m_version);
  statusBar()->addWidget(m_clock);
  statusBar()->addWidget(m_notice, 1);
  statusBar()->setSizeGripEnabled(false);
}

void TAMain::BuildMenu() {
  QMenu* program = menuBar()->addMenu("Program");
  program->addAction("Izhod", this, &QWidget::close)->setObjectName("miIzhod");

  QMenu* registers = menuBar()->addMenu("Šifranti");
  const auto featureItem = [&](QMenu* menu, const char* name, const QString& text, Feature f) {
    QAction* action = menu->addAction(text, this, [this, f] { OpenFeature(f, this); });
    action->setObjectName(name);
    m_featureControls.push_back({action, [f] { return HasFeature(f); }});
  };
  featureItem(registers, "miPlacniki", "Plačniki", Feature::Payers);
  featureItem(registers, "miRacuni", "Prejemniki / Moji računi", Feature::Accounts);

  QMenu* help = menuBar()->addMenu("Pomoč");
  m_checkAction = help->addAction("Preveri za novo verzijo", this, &TAMain::CheckForUpdateClick);
  m_checkAction->setObjectName("miPreveri");
  featureItem(help, "miSporocilo", "Pišite nam", Feature::MessageToMaker);
  featureItem(help, "miVizitka", "Vizitka", Feature::AboutCard);
}

void TAMain::UpdateFeatureButtons() {
  // Windows that are not part of this build stay visible but cannot be opened.
  for (auto& [control, available] : m_featureControls) control->setProperty("enabled", available());
  m_checkAction->setEnabled(HasNewVersionCheck() && !m_checking);
}

void TAMain::showEvent(QShowEvent* event) {
  UpdateFeatureButtons();
  QMainWindow::showEvent(event);
}

void TAMain::FormCreate() {
  if (QFile::exists(QDir(QDir::currentPath()).filePath("debug"))) m_nova->setVisible(true);

  EnsureDataFolder();
  EnsureLogFile();
  ShowClock();
  const QString older =
      TakeOverOlderDatabase(DataFolderPath(), QCoreApplication::applicationDirPath());
  if (!older.isEmpty()) ShowDialog(older, DialogKind::Warning, true);

  const QString databaseFile = QDir(DataFolderPath()).filePath(kDatabaseFileName);
  SchemaResult schema = PrepareDatabase(databaseFile);
  // Another program writing to the file may be done in a moment: the user
  // says when to try again.
  while (schema.failure == SchemaFailure::Busy &&
         AskYesNo(*schema.error + u"\n\nŽelite poskusiti znova?"_qs))
    schema = PrepareDatabase(databaseFile);
  if (schema.error) {
    // The window still opens; the steps after the failing one wait for a
    // start with a sound file.
    if (schema.failure != SchemaFailure::Busy) ShowError(*schema.error);
    return;
  }
  // A file of a later release: read, never written, and the user knows why.
  if (!schema.warning.isEmpty()) ShowDialog(schema.warning, DialogKind::Warning, true);
  m_databaseReady = true;
  StartJobHistory(!schema.readOnly);
  m_version->setText(QString("Nalogar v%1 b%2").arg(kVersionText).arg(schema.version));

  MigrateOldSettings();
  m_odpri->setCurrentIndex(std::max(0, m_odpri->findData(SettingsStore().Read(keys::Odpri))));
  WriteLog("Zagon.");
}

void TAMain::ShowClock() {
  const QLocale locale;  // the program's, Slovenian whatever the system's
  const QDateTime now = QDateTime::currentDateTime();
  // The long time format without its time zone, which the panel has no room for.
  const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove('t').trimmed();
  // The program-wide short date format is dd.mm.yyyy, whatever the region says.
  m_clock->setText(FormatPrintedDate(now.date()) + ' ' + locale.toString(now.time(), timeFormat));
}

void TAMain::TimerOdpriTimer() {
  const int odpri = SettingsStore().Read(keys::Odpri);
  for (const SheetForm* form : SheetForms())
    if (form->launcher.startValue == odpri) OpenFormWindow(*form, this);
}

void TAMain::TimerPreveriTimer() {
  const QString qrError = ProbeQrGenerator();
  if (!qrError.isEmpty()) {
    WriteLog("Generator QR kode: " + qrError);
    if (AskYesNo(QrGeneratorMissingText())) OpenWebPage(ReadMakerAddresses().productPage);
  }
  // Without a database the user has already seen why; there is nothing to count.
  if (!m_databaseReady || !HasFeature(Feature::Accounts)) return;
  int accounts = 0;
  QString problem;
  {
    // The read ends before any question: another program may write to the
    // file while the user answers.
    QSqlQuery query(QSqlDatabase::database(kDatabaseConnection));
    if (query.exec("select count(*) as st from racuni") && query.next())
      accounts = query.value("st").toInt();
    else
      problem = EngineErrorText(query.lastError());
  }
  if (!problem.isEmpty()) {
    ShowError(problem);
    return;
  }
  if (accounts <= 0 && AskYesNo("Seznam vaših TRR je prazen. Želite sedaj dodati račun?"))
    OpenFeature(Feature::Accounts, this);
}

void TAMain::TimerUpdateTimer() {
  // A question or window the user is answering keeps the check waiting, so
  // its messages never land on top of it.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(1000, this, &TAMain::TimerUpdateTimer);
    return;
  }
  const QDate today = QDate::currentDate();
  const QDateTime last = SettingsStore().Read(keys::UpdateCheck);
  if (last.isValid() && last.date().daysTo(today) < 1) return;
  // Until an update check is part of the build there is nothing to ask, and
  // the day stays open for the first real check.
  if (!HasNewVersionCheck() || m_checking) return;
  StartVersionCheck([this, today](const VersionAnswer& answer) {
    if (answer.kind == VersionAnswer::Kind::Failed) {
      // Nobody asked for this check, so no dialog: the status bar says it,
      // and the day stays open for the next start.
      WriteLog(u"Preverjanje nove verzije: "_qs + answer.failure);
      m_notice->setText(u"Nove verzije ni bilo mogoče preveriti."_qs);
      m_notice->setToolTip(answer.failure);
      return;
    }
    if (answer.kind == VersionAnswer::Kind::Newer) m_nova->setVisible(true);
    SettingsStore().Write(keys::UpdateCheck, today.startOfDay());
  });
}

void TAMain::CheckForUpdateClick() {
  if (m_checking) return;
  StartVersionCheck([this](const VersionAnswer& answer) {
    // The user's own check replaces what an automatic one said.
    m_notice->clear();
    m_notice->setToolTip({});
    switch (answer.kind) {
      case VersionAnswer::Kind::Newer:
        m_nova->setVisible(true);
        if (AskYesNo("Na voljo je nova verzija programa. Želite nadgraditi?")) lNovaClick();
        break;
      case VersionAnswer::Kind::Current:
        m_nova->setVisible(false);
        ShowDialog("Uporabljate zadnjo verzijo.", DialogKind::Information, true);
        break;
      case VersionAnswer::Kind::Failed:
        // The failure says it all; whether the version is current is not known.
        ShowError(answer.failure);
        break;
    }
  });
}

void TAMain::StartVersionCheck(std::function<void(const VersionAnswer&)> handle) {
  // The answer comes from the background; the menu item waits for it.
  m_checking = true;
  m_checkAction->setEnabled(false);
  CheckForNewVersion(this, [this, handle = std::move(handle)](const VersionAnswer& answer) {
    m_checking = false;
    m_checkAction->setEnabled(HasNewVersionCheck());
    handle(answer);
  });
}

void TAMain::BringForward() {
  WriteLog(
      u"Program je bil zagnan še enkrat na istih podatkih; odprti program je prišel v ospredje."_qs);
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  // A question or window open above it is what the user answers first.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
}

void TAMain::lNovaClick() { OpenFeature(Feature::Updater, this); }

bool TAMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_nova) {
    if (event->type() == QEvent::Enter) m_nova->setStyleSheet("color: red; font-weight: bold;");
    if (event->type() == QEvent::Leave) m_nova->setStyleSheet("color: blue; font-weight: bold;");
    if (event->type() == QEvent::MouseButtonRelease) lNovaClick();
  } else if (watched == m_logo && event->type() == QEvent::MouseButtonRelease) {
    OpenWebPage(ReadMakerAddresses().webSite);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace nalogar
