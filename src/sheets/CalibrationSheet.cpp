#include "sheets/CalibrationSheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

#include "sheets/SheetFill.h"
#include "sheets/SheetForms.h"

namespace nalogar {

namespace {

using namespace calibration;
using report::ItemKind;
using report::Report;
using report::ReportItem;

const report::FontSpec kLabelFont{QStringLiteral("Arial"), kLabelPointSize, false};

// Every item of the test sheet stands on the page, from the sheet's corner.
ReportItem PageItem(const QString& name, ItemKind kind, const QRectF& box) {
  ReportItem item;
  item.name = name;
  item.kind = kind;
  item.anchor = report::Anchor::Page;
  item.box = {box.left(), box.top(), box.width(), box.height()};
  item.opaque = false;
  return item;
}

void AddLine(Report& page, const QString& name, QPointF from, double width, double height) {
  page.add(PageItem(name, ItemKind::Frame, QRectF(from, QSizeF(width, height))));
}

// A small name over whatever lies under it (nothing white behind it).
void AddText(Report& page, const QString& name, QPointF at, const QString& text) {
  ReportItem item = PageItem(name, ItemKind::Label, QRectF(at, QSizeF(0.0, 0.0)));
  item.text = text;
  item.font = kLabelFont;
  item.autoSize = true;
  page.add(std::move(item));
}

double ScaleTick(int mm) {
  return mm % 10 == 0 ? kScaleTenMm : mm % 5 == 0 ? kScaleFiveMm : kScaleTickMm;
}

// Ticks every millimetre along the top and the left edge, each centimetre
// numbered beside its tick, out of the shorter ticks' reach. On the left the
// two digits end before the forms' boxes start (4.8 mm from the edge), so
// they never run into an item's name. `shift` is the general offset in mm.
void AddScales(Report& page, QPointF shift) {
  const auto number = [&](const QString& name, QPointF at, int mm) {
    AddText(page, name, shift + at, QString::number(mm / 10));
    page.items().back().font.pointSize = kNumberPointSize;
  };
  for (int x = 0; x <= int(report::kA4WidthMm); ++x) {
    const QString mm = QString::number(x);
    AddLine(page, QStringLiteral("merilo:x:") + mm, shift + QPointF(x, 0.0), 0.0, ScaleTick(x));
    if (x % 10 == 0 && x > 0 && x < int(report::kA4WidthMm))
      number(QStringLiteral("merilo:x:st:") + mm, QPointF(x + kLabelInsetMm, kScaleFiveMm + 0.3),
             x);
  }
  for (int y = 0; y <= int(report::kA4HeightMm); ++y) {
    const QString mm = QString::number(y);
    AddLine(page, QStringLiteral("merilo:y:") + mm, shift + QPointF(0.0, y), ScaleTick(y), 0.0);
    if (y % 10 == 0 && y > 0 && y < int(report::kA4HeightMm))
      number(QStringLiteral("merilo:y:st:") + mm, QPointF(kScaleTickMm + 0.6, y + kLabelInsetMm),
             y);
  }
}

void AddCross(Report& page, const QString& name, QPointF centre) {
  AddLine(page, name + QStringLiteral(":v"), centre - QPointF(0.0, kCrossArmMm), 0.0,
          2 * kCrossArmMm);
  AddLine(page, name + QStringLiteral(":h"), centre - QPointF(kCrossArmMm, 0.0), 2 * kCrossArmMm,
          0.0);
}

// Whether an item belongs to the printed form itself: not the blank form's
// picture, nor what the single QR sheet prints above the form.
bool OnTheForm(const ItemSpec& row) {
  return row.part > 0 && row.anchor == report::Anchor::Band && row.field != Field::Background &&
         row.field != Field::Letter;
}

}  // namespace

Report CalibrationSheet(const CheckedLayout& layout, const PrintSettings& settings) {
  // The sheet is moved by the very code a print moves it by.
  Sheet sheet(layout);
  ApplyOffsets(sheet, settings);
  AttachLetter(sheet, nullptr, settings.letter);

  Report page(QStringLiteral("Testni list - ") + layout.table().title);
  const std::vector<ItemSpec>& rows = layout.table().items;
  std::map<int, QRectF> forms;  // part -> the area its items take
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const ReportItem& item = sheet.item(row);
    if (item.screenOnly) continue;
    const QRectF box = sheet.page().sheetBoxMm(item);
    page.add(PageItem(item.name, ItemKind::Frame, box));
    AddText(page, QStringLiteral("napis:") + item.name,
            box.topLeft() + QPointF(kLabelInsetMm, kLabelInsetMm), item.name);
    if (!OnTheForm(rows[row])) continue;
    auto [area, fresh] = forms.try_emplace(rows[row].part, box);
    if (!fresh) area->second = area->second.united(box);
  }
  for (const auto& [part, area] : forms) {
    const QString stem = QStringLiteral("kriz:%1:").arg(part);
    AddCross(page, stem + QStringLiteral("levo-zgoraj"), area.topLeft());
    AddCross(page, stem + QStringLiteral("desno-zgoraj"), area.topRight());
    AddCross(page, stem + QStringLiteral("levo-spodaj"), area.bottomLeft());
  }
  AddScales(page,
            QPointF(settings.general.left, settings.general.down) * report::kMmPerLayoutPixel);
  return page;
}

std::vector<const CheckedLayout*> LayoutsOfSettings(const SheetForm& form) {
  std::vector<const CheckedLayout*> layouts;
  for (const SheetForm* sheet : FormsSharingSettings(form)) {
    const CheckedLayout* layout = &sheet->layout();
    if (std::find(layouts.begin(), layouts.end(), layout) == layouts.end())
      layouts.push_back(layout);
  }
  return layouts;
}

std::optional<double> ParseMillimetres(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0.0;
  static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)$)"));
  if (!number.match(trimmed).hasMatch()) return std::nullopt;
  QString plain = trimmed;
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  const double mm = plain.toDouble();
  if (std::abs(mm) > report::kA4HeightMm) return std::nullopt;
  return mm;
}

int MillimetresToLayoutPx(double mm) { return int(std::lround(mm * 96.0 / 25.4)); }

}  // namespace nalogar
