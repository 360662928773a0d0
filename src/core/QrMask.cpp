#include "core/QrMask.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace nalogar {

namespace {

using Line = MaskForms::Line;

constexpr int kMostModules = 128;  // what a Line holds

void Set(Line& line, int i) {
  if (i < 64)
    line.low |= std::uint64_t(1) << i;
  else
    line.high |= std::uint64_t(1) << (i - 64);
}

Line Xor(const Line& a, const Line& b) { return {a.low ^ b.low, a.high ^ b.high}; }
Line And(const Line& a, const Line& b) { return {a.low & b.low, a.high & b.high}; }
Line Not(const Line& a) { return {~a.low, ~a.high}; }

// Module i + k in bit i.
Line Down(const Line& a, int k) {
  if (k == 0) return a;
  if (k >= 64) return {a.high >> (k - 64), 0};
  return {(a.low >> k) | (a.high << (64 - k)), a.high >> k};
}

// Bits 0 to n - 1.
Line First(int n) {
  Line line;
  line.low = n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
  line.high = n <= 64 ? 0 : n >= 128 ? ~std::uint64_t(0) : (std::uint64_t(1) << (n - 64)) - 1;
  return line;
}

// Set bits, counted in parallel: without a processor's own instruction
// (not every x86-64 has one) std::popcount calls a library routine, which
// the choice of a mask would spend a third of its time in.
int Count(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return int((x * 0x0101010101010101u) >> 56);
}
int Count(const Line& a) { return Count(a.low) + Count(a.high); }

// Calls `visit` with each set bit's number, lowest first.
template <typename Visit>
void EachBit(Line a, const Visit& visit) {
  for (; a.low; a.low &= a.low - 1) visit(std::countr_zero(a.low));
  for (; a.high; a.high &= a.high - 1) visit(64 + std::countr_zero(a.high));
}

// Whether modules from..to (within the line, both included) are all light.
bool LightBetween(const Line& line, int from, int to) {
  return from > to || Count(And(Down(line, from), First(to - from + 1))) == 0;
}

// The penalty of one line for runs of one colour (five or more modules:
// the run's length less two) and for the finder-like 1:1:3:1:1 pattern with
// four light modules (or the symbol's edge) before or after it (40 each).
int LinePenalty(const Line& line, int size) {
  // A bit per module like the next one, and one where the next three are
  // alike too: where five or more of one colour stand. A run of n such
  // modules sets n - 4 of those bits, in one group, and costs n - 2.
  const Line same = And(Not(Xor(line, Down(line, 1))), First(size - 1));
  const Line five = And(And(same, Down(same, 1)), And(Down(same, 2), Down(same, 3)));
  int penalty = Count(five) + 2 * Count(And(five, Not(Down(five, 1))));

  const Line light = Not(line);
  const Line finder = And(And(And(line, Down(light, 1)), And(Down(line, 2), Down(line, 3))),
                          And(And(Down(line, 4), Down(light, 5)), Down(line, 6)));
  EachBit(And(finder, First(size - 6)), [&](int at) {
    if (LightBetween(line, std::max(at - 4, 0), at - 1) ||
        LightBetween(line, at + 7, std::min(at + 10, size - 1)))
      penalty += 40;
  });
  return penalty;
}

}  // namespace

MaskForms::MaskForms(const std::vector<QrMatrix>& underEachMask) {
  if (int(underEachMask.size()) != kMasks) return;
  const int size = underEachMask.front().size;
  if (size <= 0 || size > kMostModules) return;
  for (const QrMatrix& form : underEachMask)
    if (form.size != size) return;
  for (int mask = 0; mask < kMasks; ++mask) {
    std::vector<std::uint8_t>& flips = m_flips[std::size_t(mask)];
    flips.resize(underEachMask.front().modules.size());
    m_flipRows[std::size_t(mask)].assign(std::size_t(size), {});
    m_flipColumns[std::size_t(mask)].assign(std::size_t(size), {});
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        const std::size_t i = std::size_t(row) * size + column;
        flips[i] = underEachMask.front().modules[i] ^ underEachMask[std::size_t(mask)].modules[i];
        if (!flips[i]) continue;
        Set(m_flipRows[std::size_t(mask)][std::size_t(row)], column);
        Set(m_flipColumns[std::size_t(mask)][std::size_t(column)], row);
      }
    }
  }
  m_size = size;
}

bool MaskForms::fits(const QrMatrix& symbol) const { return m_size > 0 && symbol.size == m_size; }

QrMatrix MaskForms::best(QrMatrix underFirstMask) const {
  const std::size_t size = std::size_t(m_size);
  std::vector<Line> rows(size);
  std::vector<Line> columns(size);
  for (std::size_t row = 0; row < size; ++row)
    for (std::size_t column = 0; column < size; ++column)
      if (underFirstMask.modules[row * size + column]) {
        Set(rows[row], int(column));
        Set(columns[column], int(row));
      }
  int bestMask = 0;
  int lowest = 0;
  std::vector<Line> formRows(size);
  std::vector<Line> formColumns(size);
  for (int mask = 0; mask < kMasks; ++mask) {
    for (std::size_t i = 0; i < size; ++i) {
      formRows[i] = Xor(rows[i], m_flipRows[std::size_t(mask)][i]);
      formColumns[i] = Xor(columns[i], m_flipColumns[std::size_t(mask)][i]);
    }
    const int penalty = Penalty(formRows, formColumns);
    if (mask == 0 || penalty < lowest) {
      bestMask = mask;
      lowest = penalty;
    }
  }
  const std::vector<std::uint8_t>& flips = m_flips[std::size_t(bestMask)];
  for (std::size_t i = 0; i < flips.size(); ++i) underFirstMask.modules[i] ^= flips[i];
  return underFirstMask;
}

int MaskForms::Penalty(const std::vector<Line>& rows, const std::vector<Line>& columns) {
  const int size = int(rows.size());
  int penalty = 0;
  int dark = 0;
  for (int i = 0; i < size; ++i) {
    penalty += LinePenalty(rows[std::size_t(i)], size) + LinePenalty(columns[std::size_t(i)], size);
    dark += Count(rows[std::size_t(i)]);
  }
  // 2 x 2 blocks of one colour, 3 each.
  for (int row = 0; row + 1 < size; ++row) {
    const Line& a = rows[std::size_t(row)];
    const Line& b = rows[std::size_t(row) + 1];
    const Line same = Not(Xor(a, b));  // a module like the one below it
    const Line blocks = And(And(same, Down(same, 1)), Not(Xor(a, Down(a, 1))));
    penalty += 3 * Count(And(blocks, First(size - 1)));
  }
  // Ten for every full five percent the dark share is away from half.
  const double percent = 100.0 * dark / (size * size);
  penalty += 10 * int(std::fabs(percent - 50.0) / 5.0);
  return penalty;
}

}  // namespace nalogar
