#pragma once

#include <array>
#include <variant>
#include <vector>

#include "platform/settings/SettingsStore.h"

namespace nalogar {

// The forms that keep print settings; each has its own keys.
enum class PrintSettingsForm { Qr1, Qr3, Ocr1, Ocr2, Ocr3 };

// A move in layout pixels (1/96 inch); positive is right and down.
struct Offset {
  int left = 0;
  int down = 0;

  friend bool operator==(const Offset&, const Offset&) = default;
};

// The letter's box above the single QR form, as margins in layout pixels.
struct LetterMargins {
  int top = 40;
  int bottom = 40;
  int left = 40;
  int right = 40;
  bool grey = false;  // a grey box shows its edges while the margins are tuned

  friend bool operator==(const LetterMargins&, const LetterMargins&) = default;
};

// The print settings of one form, read anew for every print. A form reads
// only what its keys name; the rest keeps the defaults here.
struct PrintSettings {
  Offset general;               // every printed item
  Offset qr;                    // the QR symbols, on top of the general one
  std::array<Offset, 3> parts;  // the triple sheet's own move of each part
  bool preview = true;          // "Predogled"
  bool ocrLine = true;          // "TiskajOCR": the OCR line for SI12 references
  Offset envelope;              // the payer's address for a window envelope
  LetterMargins letter;

  const Offset& part(int number) const { return parts[std::size_t(number - 1)]; }
  friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// One key of a form's print settings: the control of the print settings
// dialog that shows it, the key with its default, and the field it fills.
struct PrintSettingBinding {
  const char* control;
  std::variant<IntKey, BoolKey> key;
  std::variant<int& (*)(PrintSettings&), bool& (*)(PrintSettings&)> field;
};

// The keys of a form in the order they are written.
const std::vector<PrintSettingBinding>& PrintSettingBindings(PrintSettingsForm form);

PrintSettings ReadPrintSettings(PrintSettingsForm form);
void WritePrintSettings(PrintSettingsForm form, const PrintSettings& settings);

}  // namespace nalogar
