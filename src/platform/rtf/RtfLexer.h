#pragma once

#include <QByteArrayView>

namespace nalogar::rtf {

// The value of a hexadecimal digit, or -1 for any other character.
inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One token of an RTF byte stream.
struct Token {
  enum class Kind {
    End,            // no more input
    GroupOpen,      // {
    GroupClose,     // }
    ControlWord,    // \word or \wordN; text holds the word
    ControlSymbol,  // \ and one non-letter (\~ \- \* \{ ...); symbol holds it
    HexByte,        // \'hh; byte holds the value
    Text,           // a run of plain bytes, line ends removed
    Binary,         // the data of \binN; text holds the bytes
  };
  Kind kind = Kind::End;
  QByteArrayView text;
  bool hasParam = false;
  int param = 0;
  char symbol = 0;
  unsigned char byte = 0;
};

// Splits RTF into tokens. Every call to Next() either consumes input or
// returns End, and numbers are clamped, so no input can make it loop or
// overflow.
class Lexer {
 public:
  explicit Lexer(QByteArrayView data) : m_data(data) {}

  Token Next();
  bool AtEnd() const { return m_pos >= m_data.size(); }

  // Longest control word kept; longer ones are consumed but cut.
  static constexpr int kMaxWordLength = 32;

 private:
  Token ReadControl();
  Token ReadText();

  QByteArrayView m_data;
  qsizetype m_pos = 0;
};

}  // namespace nalogar::rtf
