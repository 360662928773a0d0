#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "core/PaymentOrder.h"
#include "core/QrSymbol.h"
#include "forms/qr/iQr1.h"
#include "shell/MsgDlg.h"

namespace nalogar {

// What the single QR window prints besides the order: the payer's address
// for a window envelope and an attached RTF letter.
struct Qr1PageOptions {
  bool tiskajNaslov = false;  // "Tiskaj naslov plačnika"
  bool pripniRtf = false;     // "Pripni RTF dokument na vrh lista"
  QString rtfPath;
};

// The "Qr1\…" print settings, read anew for every print. Offsets and
// margins are in layout pixels (1/96 inch).
struct Qr1PrintSettings {
  int zamikLevo = 0;
  int zamikGor = 0;
  int zamikQRLevo = 0;
  int zamikQRGor = 0;
  bool predogled = true;
  int placnikLevo = 0;
  int placnikGor = 0;
  int robZgoraj = 40;
  int robLevo = 40;
  int robDesno = 40;
  int robSpodaj = 40;
  bool robSivo = false;

  static Qr1PrintSettings Read();
};

// Why a print did not happen, as the window shows it.
struct PrintProblem {
  QString text;
  DialogKind kind = DialogKind::Error;
};

// A filled and moved sheet ready for output, or the reason there is none.
// Warnings (a missing letter) do not stop the print.
struct Qr1Sheet {
  std::unique_ptr<TAiQr1> layout;
  std::optional<PrintProblem> error;
  QStringList warnings;
};

// Everything of "Tiskaj!" up to the output: purpose-code check, filling,
// envelope address, marks, deadline, zero amounts, offsets, the QR symbol
// and the attached letter. The blank-form picture stays off.
Qr1Sheet BuildQr1Sheet(const PaymentOrder& order, const Qr1PageOptions& options,
                       const Qr1PrintSettings& settings);
// The same with the order's symbol made beforehand (batches make their
// symbols on every core, then fill the sheets one by one).
Qr1Sheet BuildQr1Sheet(const PaymentOrder& order, const Qr1PageOptions& options,
                       const Qr1PrintSettings& settings, const QrSymbolResult& symbol);

// "Tiskaj!" of the single QR window: reads the settings, builds the sheet,
// shows its warnings, and previews it (with the blank form behind) or prints
// it on the default printer through the active print sink. Returns what the
// window must show when nothing was printed; the window keeps its fields.
std::optional<PrintProblem> PrintQr1(const PaymentOrder& order, const Qr1PageOptions& options);

}  // namespace nalogar
