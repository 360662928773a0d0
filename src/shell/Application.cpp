#include "shell/Application.h"

#include <QFontInfo>
#include <QHelpEvent>
#include <QIcon>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

#include <exception>

#include "platform/print/PrintOutput.h"
#include "shell/MsgDlg.h"
#include "shell/PdfSave.h"
#include "shell/Translations.h"

// The resource lives in a static library, so it is brought in by hand.
static void InitProgramIconResource() { Q_INIT_RESOURCE(ProgramIcon); }

namespace nalogar {

bool RunGuarded(const std::function<bool()>& work) {
  try {
    return work();
  } catch (const std::exception& error) {
    ShowError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowError("Neznana napaka.");
  }
  return false;
}

namespace {

class HintStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return TApplication::kHintPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

void UseProportionalInterfaceFont() {
  const QFont current = QApplication::font();
  if (!QFontInfo(current).fixedPitch()) return;
  // The package's dependencies: DejaVu is fontconfig's first choice of a
  // sans face, Liberation and Lato are the printout's.
  for (const char* family : {"DejaVu Sans", "Liberation Sans", "Lato"}) {
    QFont font = current;
    font.setFamilies({QString::fromLatin1(family)});
    font.setStyleHint(QFont::SansSerif);
    const QFontInfo info(font);
    if (info.family() == QLatin1String(family) && !info.fixedPitch()) {
      QApplication::setFont(font);
      return;
    }
  }
}

void SetUpApplication(QApplication& app) {
  // No display name: the platform would append it to every window caption.
  QApplication::setApplicationName("Nalogar");
  // The menu entry's name, so the desktop matches windows to its icon.
  QGuiApplication::setDesktopFileName("si.velnik.Nalogar");
  InitProgramIconResource();
  QApplication::setWindowIcon(QIcon(":/shell/nalogar.svg"));
  QApplication::setStyle(new HintStyle);
  UseProportionalInterfaceFont();
  UseSlovenianLocale();
  InstallSlovenianTranslations(app);
  report::UseRealPrinter();
  report::SetPreviewToolbarExtension(&AddPdfSaving);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  SetUpApplication(*this);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // A hint stays up for a fixed time, not one that depends on its length.
  if (event->type() == QEvent::ToolTip && receiver->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(receiver);
    if (!widget->toolTip().isEmpty()) {
      const auto* help = static_cast<QHelpEvent*>(event);
      QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintHide);
      return true;
    }
  }
  return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

}  // namespace nalogar
