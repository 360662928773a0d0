#pragma once

#include <QString>

#include <array>
#include <variant>
#include <vector>

// The print settings of a form: the user's offsets that move the print onto
// the pre-printed sheet, the preview switch and what else the form's
// settings dialog shows. Each form keeps them under a key group of its own
// ("Qr1\ZamikLevo"); which keys a form has follows from what its entry in
// the table of forms says it shows.
namespace nalogar {

// What a form's print settings hold and the dialog shows, besides the
// general offsets and the preview switch, which every form has.
struct PrintSettingsSpec {
  const char* section = "";       // the key group: "Qr1" keeps "Qr1\ZamikLevo", …
  const char16_t* caption = u"";  // the dialog's title
  bool qrOffsets = false;         // the QR symbols' own offsets
  int partOffsets = 0;            // each part's own offsets, for this many parts (at most 3)
  bool letter = false;            // the letter's margins and the envelope address's offsets
  bool ocrLine = false;           // "TiskajOCR": whether the OCR line prints
};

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
  std::array<Offset, 3> parts;  // each part's own move, on top of the general one
  bool preview = true;          // "Predogled"
  bool ocrLine = true;          // "TiskajOCR": the OCR line for SI12 references
  Offset envelope;              // the payer's address for a window envelope
  LetterMargins letter;

  const Offset& part(int number) const { return parts[std::size_t(number - 1)]; }
  friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// One key of a form's print settings: the control of the print settings
// dialog that shows it, the key, and the field it fills (whose value in a
// default PrintSettings is the key's default).
struct PrintSettingBinding {
  const char* control;
  QString key;
  std::variant<int& (*)(PrintSettings&), bool& (*)(PrintSettings&)> field;
};

// The keys of a form in the order they are written.
std::vector<PrintSettingBinding> PrintSettingBindings(const PrintSettingsSpec& spec);

PrintSettings ReadPrintSettings(const PrintSettingsSpec& spec);
void WritePrintSettings(const PrintSettingsSpec& spec, const PrintSettings& settings);

}  // namespace nalogar
