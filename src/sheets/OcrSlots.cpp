#include "sheets/OcrSlots.h"

#include <algorithm>

namespace nalogar::ocr {

namespace {

using namespace rows;

// The width of a box between its edges, in each part they give.
PerPart<double> Width(const Edges& edges) {
  const std::size_t parts = std::max(edges.left.count(), edges.right.count());
  std::vector<double> widths;
  for (int part = 1; part <= int(parts); ++part)
    widths.push_back(edges.right[part] - edges.left[part]);
  return PerPart<double>(std::move(widths));
}

}  // namespace

std::vector<Row> OcrLine(PartNames stems, PerPart<double> top, const std::array<Edges, 5>& edges) {
  static constexpr std::array<std::pair<const char*, Field>, 5> kBoxes{{
      {"ref", Field::OcrReference},
      {"racun", Field::OcrAccount},
      {"znesek", Field::OcrAmount},
      {"banka", Field::OcrBank},
      {"", Field::OcrClosing},
  }};
  const std::size_t parts = std::max<std::size_t>(stems.count(), 1);
  std::vector<Row> line;
  for (std::size_t i = 0; i < kBoxes.size(); ++i) {
    const auto& [box, field] = kBoxes[i];
    std::vector<QString> names;
    for (int part = 1; part <= int(parts); ++part)
      names.push_back(stems[part] + QLatin1String(box));
    const unsigned flags = field == Field::OcrClosing ? kFitsText | kOff : kOff;
    line.emplace_back(kLabel, field, PartNames(std::move(names)), edges[i].left, top,
                      Width(edges[i]), 5.0, kOcrA, kRight, flags);
  }
  return line;
}

std::vector<Row> SlotRows(std::vector<Row> boxes, const std::vector<Row>& line, const Row& web) {
  boxes.insert(boxes.end(), line.begin(), line.end());
  boxes.push_back(web);
  return boxes;
}

}  // namespace nalogar::ocr
