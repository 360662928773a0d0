/*
 * Builds the list of a form's settings keys from its spec and uses that one list both to read and
 * to write the form's print settings, so both sides agree on which keys exist and in what order.
 * Each binding pairs a dialog control and a key under the form's section with a function that
 * returns a reference to one PrintSettings field. Reading and writing are then plain loops over
 * the bindings. Defaults come from a default-constructed PrintSettings, so a key missing from the
 * store reads back as that field's default.
 */
#include "sheets/PrintSettings.h"

#include <algorithm>
#include <iterator>

#include "platform/settings/SettingsStore.h"

namespace nalogar {

namespace {

using Binding = PrintSettingBinding;
using IntField = int& (*)(PrintSettings&);
using BoolField = bool& (*)(PrintSettings&);

// Part is 1-based, like the key suffix and PrintSettings::part(), so part 1 maps to parts[0]; a
// template gives each part a plain function pointer, which IntField needs and a capturing lambda
// could not give.
template <int Part>
int& PartLeft(PrintSettings& s) {
  return s.parts[Part - 1].left;
}
template <int Part>
int& PartDown(PrintSettings& s) {
  return s.parts[Part - 1].down;
}

// Each part's own offsets: its controls and fields.
struct PartOffsetRow {
  const char* leftControl;
  const char* downControl;
  IntField left;
  IntField down;
};
// One row per element of PrintSettings::parts; PrintSettingBindings caps spec.partOffsets at this
// table's size, so asking for more than three parts still yields three.
constexpr PartOffsetRow kPartOffsets[] = {{"seLevo1", "seGor1", &PartLeft<1>, &PartDown<1>},
                                          {"seLevo2", "seGor2", &PartLeft<2>, &PartDown<2>},
                                          {"seLevo3", "seGor3", &PartLeft<3>, &PartDown<3>}};

}  // namespace

std::vector<PrintSettingBinding> PrintSettingBindings(const PrintSettingsSpec& spec) {
  // Section "Qr1" gives the prefix "Qr1\", so the general left offset is stored as
  // "Qr1\ZamikLevo".
  const QString section = QString::fromLatin1(spec.section) + QLatin1Char('\\');
  std::vector<Binding> bindings;
  const auto add = [&](const char* control, const char* key, auto field) {
    bindings.push_back({control, section + QLatin1String(key), field});
  };
  // The lambdas capture nothing and so convert to function pointers; the IntField cast makes the
  // variant hold its int alternative rather than leaving the choice to deduction.
  add("seLevo", "ZamikLevo", IntField([](PrintSettings& s) -> int& { return s.general.left; }));
  add("seGor", "ZamikGor", IntField([](PrintSettings& s) -> int& { return s.general.down; }));
  if (spec.qrOffsets) {
    add("seQRLevo", "ZamikQRLevo", IntField([](PrintSettings& s) -> int& { return s.qr.left; }));
    add("seQRGor", "ZamikQRGor", IntField([](PrintSettings& s) -> int& { return s.qr.down; }));
  }
  // Part keys carry their number: part 2 of "Qr1" gives "Qr1\ZamikLevo2" and "Qr1\ZamikGor2"; a
  // partOffsets of zero or less adds no part keys.
  for (int part = 1; part <= std::min(spec.partOffsets, int(std::size(kPartOffsets))); ++part) {
    const PartOffsetRow& row = kPartOffsets[part - 1];
    const QString number = QString::number(part);
    bindings.push_back({row.leftControl, section + QStringLiteral("ZamikLevo") + number, row.left});
    bindings.push_back({row.downControl, section + QStringLiteral("ZamikGor") + number, row.down});
  }
  add("cPredogled", "Predogled", BoolField([](PrintSettings& s) -> bool& { return s.preview; }));
  if (spec.letter) {
    add("seRobZgoraj", "RobZgoraj",
        IntField([](PrintSettings& s) -> int& { return s.letter.top; }));
    add("seRobSpodaj", "RobSpodaj",
        IntField([](PrintSettings& s) -> int& { return s.letter.bottom; }));
    add("seRobLevo", "RobLevo", IntField([](PrintSettings& s) -> int& { return s.letter.left; }));
    add("seRobDesno", "RobDesno",
        IntField([](PrintSettings& s) -> int& { return s.letter.right; }));
    add("cSivo", "RobSivo", BoolField([](PrintSettings& s) -> bool& { return s.letter.grey; }));
    add("sePlacnikLevo", "PlacnikLevo",
        IntField([](PrintSettings& s) -> int& { return s.envelope.left; }));
    add("sePlacnikGor", "PlacnikGor",
        IntField([](PrintSettings& s) -> int& { return s.envelope.down; }));
  }
  if (spec.ocrLine)
    add("cOCR", "TiskajOCR", BoolField([](PrintSettings& s) -> bool& { return s.ocrLine; }));
  return bindings;
}

PrintSettings ReadPrintSettings(const PrintSettingsSpec& spec) {
  const SettingsStore store;
  PrintSettings settings;
  for (const Binding& b : PrintSettingBindings(spec)) {
    // The field's value in the fresh settings is passed as the store's default, so an absent key
    // leaves the default in place.
    if (const auto* field = std::get_if<IntField>(&b.field))
      (*field)(settings) = store.ReadInteger(b.key, (*field)(settings));
    else
      std::get<BoolField>(b.field)(settings) =
          store.ReadBoolean(b.key, std::get<BoolField>(b.field)(settings));
  }
  return settings;
}

void WritePrintSettings(const PrintSettingsSpec& spec, const PrintSettings& settings) {
  SettingsStore store;
  store.Hold();
  // The field accessors take a non-const PrintSettings, so they are called on a copy of the const
  // argument.
  PrintSettings copy = settings;
  for (const Binding& b : PrintSettingBindings(spec)) {
    if (const auto* field = std::get_if<IntField>(&b.field))
      store.WriteInteger(b.key, (*field)(copy));
    else
      store.WriteBoolean(b.key, std::get<BoolField>(b.field)(copy));
  }
}

}  // namespace nalogar
