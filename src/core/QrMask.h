#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/QrSymbol.h"

namespace nalogar {

// The choice of a QR symbol's mask, made the way zint makes it: of the
// eight masked forms of the symbol the one with the lowest penalty by the
// four rules of the QR standard (runs of one colour, 2 x 2 blocks, finder-like
// patterns with light beside them, the share of dark modules), the first of
// equals. The forms differ from each other only in where the mask and the
// format information lie, which is the same for every symbol of one size
// and error correction level: what each mask changes is learned once from
// one symbol made under every mask, and any symbol made under the first
// mask gives the other seven forms by flipping those modules.
class MaskForms {
 public:
  MaskForms() = default;
  // `underEachMask`: one symbol made under masks 0 to 7 in turn.
  explicit MaskForms(const std::vector<QrMatrix>& underEachMask);

  // Whether `symbol` is of the size learned (and anything was learned).
  bool fits(const QrMatrix& symbol) const;
  // The symbol made under mask 0, turned into the form with the lowest
  // penalty.
  QrMatrix best(QrMatrix underFirstMask) const;

  // A line of modules (a row or a column) as bits, module i in bit i.
  struct Line {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
  };
  // The penalty of a symbol given as its rows and its columns.
  static int Penalty(const std::vector<Line>& rows, const std::vector<Line>& columns);

 private:
  static constexpr int kMasks = 8;
  int m_size = 0;
  // Per mask, the modules that differ from the form under mask 0.
  std::array<std::vector<std::uint8_t>, kMasks> m_flips;
  std::array<std::vector<Line>, kMasks> m_flipRows;
  std::array<std::vector<Line>, kMasks> m_flipColumns;
};

}  // namespace nalogar
