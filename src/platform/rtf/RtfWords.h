#pragma once

#include <algorithm>
#include <string_view>

// The control words the RTF reader knows, and the units of their values.
namespace nalogar::rtf {

// Lengths are in twips; longer ones than 22 inches are cut.
constexpr int kMaxLength = 31680;
constexpr double kTwipsPerPixel = 15.0;

// A length in pixels at 96 per inch, the unit a text document lays out in.
inline double Pixels(int twips) {
  return std::clamp(twips, -kMaxLength, kMaxLength) / kTwipsPerPixel;
}

// What a control word does.
enum class Op {
  AnsiCodePage,
  CodePage1252,
  CodePageMac,
  CodePagePc,
  CodePagePca,
  DefaultFont,
  FontTable,
  ColorTable,
  Picture,
  SkipDestination,
  PassDestination,
  Font,
  FontCharset,
  FontCodePage,
  Red,
  Green,
  Blue,
  Plain,
  FontSize,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  Strike,
  ForeColor,
  BackColor,
  Super,
  Sub,
  NoSuperSub,
  Hidden,
  UnicodeSkip,
  Unicode,
  Character,
  Pard,
  AlignLeft,
  AlignCenter,
  AlignRight,
  AlignJustify,
  LeftIndent,
  RightIndent,
  FirstIndent,
  SpaceBefore,
  SpaceAfter,
  LineSpacing,
  LineMultiple,
  TabStop,
  TabRight,
  TabCenter,
  TabDecimal,
  InTable,
  Par,
  Line,
  Page,
  Tab,
  Cell,
  Row,
  RowDefaults,
  CellRight,
  Border,
  Png,
  Jpeg,
  OtherPicture,
  PictureGoalWidth,
  PictureGoalHeight,
  PictureScaleX,
  PictureScaleY,
};

struct WordEntry {
  Op op;
  char16_t character = 0;
};

// The entry of a control word, or nullptr for one the reader passes over.
const WordEntry* FindWord(std::string_view word);

// Whether the word opens a destination the reader reads (the others, marked
// with \*, are skipped when unknown).
bool IsReadDestination(Op op);

}  // namespace nalogar::rtf
