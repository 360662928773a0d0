#include "platform/report/ReportFonts.h"

#include <array>
#include <mutex>
#include <utility>

namespace nalogar::report {

namespace {

// Liberation's faces share the advance widths of the faces they replace;
// Lato Semibold is the nearest free semibold humanist sans to Segoe UI.
constexpr std::array<std::pair<const char*, const char*>, 5> kSubstitutes{{
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Segoe UI Semibold", "Lato Semibold"},
    {"OCR_A BT", "OCRA"},
}};

}  // namespace

void InstallFontSubstitutes() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const auto& [family, twin] : kSubstitutes)
      QFont::insertSubstitution(QString::fromLatin1(family), QString::fromLatin1(twin));
  });
}

QString SubstituteFamily(const QString& family) {
  for (const auto& [name, twin] : kSubstitutes)
    if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(twin);
  return {};
}

QFont ResolveFont(const FontSpec& face) {
  InstallFontSubstitutes();
  QFont font(face.family);
  font.setPointSizeF(face.pointSize);
  font.setBold(face.bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  // No ligatures or other shaping: every character keeps its own advance,
  // so texts measure the same on every device (and read back as typed).
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

}  // namespace nalogar::report
