#include "platform/report/ReportFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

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

// The advance of "0" in em of a fixed-pitch face whose twin is wider: the
// OCR line's boxes hold "OCR_A BT" at 11 points, 7.0 points a character
// (the closing "56m" is 7.4 mm wide). OCRA's characters are wider at the
// same size, so it stands in at the size that gives the same pitch.
struct PitchOfFace {
  const char* family;
  const char* twin;
  double zeroAdvanceEm;
};
constexpr std::array<PitchOfFace, 1> kPitches{{{"OCR_A BT", "OCRA", 7.0 / 11.0}}};

double ZeroAdvanceEm(const QString& family) {
  QFont probe(family);
  probe.setPixelSize(1000);
  probe.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(probe).horizontalAdvance(QLatin1Char('0')) / 1000.0;
}

// How much smaller the twin must be set for the face's pitch; 1 for every
// other face, and where the named face itself is installed.
double PitchScale(const QFont& font) {
  static const std::array<double, kPitches.size()> twinEms = [] {
    std::array<double, kPitches.size()> ems{};
    for (std::size_t i = 0; i < kPitches.size(); ++i)
      ems[i] = ZeroAdvanceEm(QString::fromLatin1(kPitches[i].twin));
    return ems;
  }();
  for (std::size_t i = 0; i < kPitches.size(); ++i) {
    const PitchOfFace& pitch = kPitches[i];
    if (font.family() != QLatin1String(pitch.family)) continue;
    if (QFontInfo(font).family() != QLatin1String(pitch.twin) || twinEms[i] <= 0) return 1.0;
    return pitch.zeroAdvanceEm / twinEms[i];
  }
  return 1.0;
}

}  // namespace

void InstallFontSubstitutes() {
  static std::once_flag once;
  std::call_once(once, [] {
    const QDir shipped(QDir(QCoreApplication::applicationDirPath()).filePath("fonts"));
    for (const QFileInfo& face : shipped.entryInfoList({"*.ttf", "*.otf"}, QDir::Files))
      QFontDatabase::addApplicationFont(face.filePath());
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
  if (const double scale = PitchScale(font); scale != 1.0)
    font.setPointSizeF(face.pointSize * scale);
  return font;
}

}  // namespace nalogar::report
