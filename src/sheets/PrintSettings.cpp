#include "sheets/PrintSettings.h"

#include "platform/settings/SettingsKeys.h"

namespace nalogar {

namespace {

using Binding = PrintSettingBinding;
using IntField = int& (*)(PrintSettings&);
using BoolField = bool& (*)(PrintSettings&);

constexpr IntField kGeneralLeft = [](PrintSettings& s) -> int& { return s.general.left; };
constexpr IntField kGeneralDown = [](PrintSettings& s) -> int& { return s.general.down; };
constexpr IntField kQrLeft = [](PrintSettings& s) -> int& { return s.qr.left; };
constexpr IntField kQrDown = [](PrintSettings& s) -> int& { return s.qr.down; };
constexpr BoolField kPreview = [](PrintSettings& s) -> bool& { return s.preview; };
constexpr BoolField kOcrLine = [](PrintSettings& s) -> bool& { return s.ocrLine; };

template <int Part>
int& PartLeft(PrintSettings& s) {
  return s.parts[Part - 1].left;
}
template <int Part>
int& PartDown(PrintSettings& s) {
  return s.parts[Part - 1].down;
}

std::vector<Binding> OcrBindings(const keys::OcrKeys& k) {
  return {{"seLevo", k.ZamikLevo, kGeneralLeft},
          {"seGor", k.ZamikGor, kGeneralDown},
          {"cPredogled", k.Predogled, kPreview},
          {"cOCR", k.TiskajOCR, kOcrLine}};
}

}  // namespace

const std::vector<PrintSettingBinding>& PrintSettingBindings(PrintSettingsForm form) {
  namespace q1 = keys::qr1;
  namespace q3 = keys::qr3;
  static const std::vector<Binding> kQr1{
      {"seLevo", q1::ZamikLevo, kGeneralLeft},
      {"seGor", q1::ZamikGor, kGeneralDown},
      {"seQRLevo", q1::ZamikQRLevo, kQrLeft},
      {"seQRGor", q1::ZamikQRGor, kQrDown},
      {"cPredogled", q1::Predogled, kPreview},
      {"seRobZgoraj", q1::RobZgoraj,
       IntField([](PrintSettings& s) -> int& { return s.letter.top; })},
      {"seRobSpodaj", q1::RobSpodaj,
       IntField([](PrintSettings& s) -> int& { return s.letter.bottom; })},
      {"seRobLevo", q1::RobLevo, IntField([](PrintSettings& s) -> int& { return s.letter.left; })},
      {"seRobDesno", q1::RobDesno,
       IntField([](PrintSettings& s) -> int& { return s.letter.right; })},
      {"cSivo", q1::RobSivo, BoolField([](PrintSettings& s) -> bool& { return s.letter.grey; })},
      {"sePlacnikLevo", q1::PlacnikLevo,
       IntField([](PrintSettings& s) -> int& { return s.envelope.left; })},
      {"sePlacnikGor", q1::PlacnikGor,
       IntField([](PrintSettings& s) -> int& { return s.envelope.down; })}};
  static const std::vector<Binding> kQr3{
      {"seLevo", q3::ZamikLevo, kGeneralLeft},   {"seGor", q3::ZamikGor, kGeneralDown},
      {"seQRLevo", q3::ZamikQRLevo, kQrLeft},    {"seQRGor", q3::ZamikQRGor, kQrDown},
      {"seLevo1", q3::ZamikLevo1, &PartLeft<1>}, {"seGor1", q3::ZamikGor1, &PartDown<1>},
      {"seLevo2", q3::ZamikLevo2, &PartLeft<2>}, {"seGor2", q3::ZamikGor2, &PartDown<2>},
      {"seLevo3", q3::ZamikLevo3, &PartLeft<3>}, {"seGor3", q3::ZamikGor3, &PartDown<3>},
      {"cPredogled", q3::Predogled, kPreview}};
  static const std::vector<Binding> kOcr1 = OcrBindings(keys::ocr1);
  static const std::vector<Binding> kOcr2 = OcrBindings(keys::ocr2);
  static const std::vector<Binding> kOcr3 = OcrBindings(keys::ocr3);
  switch (form) {
    case PrintSettingsForm::Qr1:
      return kQr1;
    case PrintSettingsForm::Qr3:
      return kQr3;
    case PrintSettingsForm::Ocr1:
      return kOcr1;
    case PrintSettingsForm::Ocr2:
      return kOcr2;
    case PrintSettingsForm::Ocr3:
      break;
  }
  return kOcr3;
}

PrintSettings ReadPrintSettings(PrintSettingsForm form) {
  const SettingsStore store;
  PrintSettings settings;
  for (const Binding& b : PrintSettingBindings(form)) {
    if (const auto* key = std::get_if<IntKey>(&b.key))
      std::get<IntField>(b.field)(settings) = store.Read(*key);
    else
      std::get<BoolField>(b.field)(settings) = store.Read(std::get<BoolKey>(b.key));
  }
  return settings;
}

void WritePrintSettings(PrintSettingsForm form, const PrintSettings& settings) {
  SettingsStore store;
  store.Hold();
  PrintSettings copy = settings;
  for (const Binding& b : PrintSettingBindings(form)) {
    if (const auto* key = std::get_if<IntKey>(&b.key))
      store.Write(*key, std::get<IntField>(b.field)(copy));
    else
      store.Write(std::get<BoolKey>(b.key), std::get<BoolField>(b.field)(copy));
  }
}

}  // namespace nalogar
