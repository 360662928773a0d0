/*
 * Splits an RTF byte stream into tokens, one per call. Next dispatches on the first byte, ReadText
 * takes plain runs and ReadControl handles backslash sequences, hex escapes, parameters and \bin
 * data. A token's text is a view into m_data, so the data must outlive the tokens. Each path
 * either advances m_pos or returns End.
 */
#include "platform/rtf/RtfLexer.h"

#include <algorithm>
#include <limits>

namespace nalogar::rtf {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Token MakeToken(Token::Kind kind) {
  Token token;
  token.kind = kind;
  return token;
}

}  // namespace

Token Lexer::Next() {
  while (m_pos < m_data.size()) {
    const char c = m_data[m_pos];
    switch (c) {
      case '{':
        ++m_pos;
        return MakeToken(Token::Kind::GroupOpen);
      case '}':
        ++m_pos;
        return MakeToken(Token::Kind::GroupClose);
      case '\\':
        return ReadControl();
      case '\r':
      case '\n':
        // The loop continues after skipping, so a run of line ends yields the token that follows
        // it.
        ++m_pos;  // line ends in the file carry no meaning
        break;
      default:
        return ReadText();
    }
  }
  // A default Token has kind End.
  return Token{};
}

// This is only called on a byte that stops nothing, so at least one byte is taken. Control
// characters other than line ends stay in the run for the reader to handle.
Token Lexer::ReadText() {
  const qsizetype start = m_pos;
  while (m_pos < m_data.size()) {
    const char c = m_data[m_pos];
    if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') break;
    ++m_pos;
  }
  Token token = MakeToken(Token::Kind::Text);
  token.text = m_data.sliced(start, m_pos - start);
  return token;
}

Token Lexer::ReadControl() {
  ++m_pos;  // the backslash
  // A backslash as the last byte yields End.
  if (m_pos >= m_data.size()) return Token{};
  const char first = m_data[m_pos];

  if (!IsLetter(first)) {
    ++m_pos;
    if (first == '\'') {
      int value = 0;
      int digits = 0;
      // At most two hex digits are read. In \'4x only the 4 is used, giving the byte 4, and the x
      // stays as text.
      while (digits < 2 && m_pos < m_data.size()) {
        const int v = HexDigitValue(m_data[m_pos]);
        if (v < 0) break;
        value = value * 16 + v;
        ++digits;
        ++m_pos;
      }
      Token token = MakeToken(Token::Kind::HexByte);
      if (digits == 0) {  // a broken escape: a symbol the reader ignores
        token.kind = Token::Kind::ControlSymbol;
        token.symbol = first;
        return token;
      }
      token.byte = static_cast<unsigned char>(value);
      return token;
    }
    Token token = MakeToken(Token::Kind::ControlSymbol);
    // A backslash before a line end is a paragraph mark.
    token.symbol = (first == '\r' || first == '\n') ? '\n' : first;
    return token;
  }

  const qsizetype start = m_pos;
  while (m_pos < m_data.size() && IsLetter(m_data[m_pos])) ++m_pos;
  Token token = MakeToken(Token::Kind::ControlWord);
  token.text = m_data.sliced(start, std::min<qsizetype>(m_pos - start, kMaxWordLength));

  // The parameter: an optional minus and digits, clamped to int.
  bool negative = false;
  // A minus counts only if a digit follows, so in \li-x the minus is left as text.
  if (m_pos + 1 < m_data.size() && m_data[m_pos] == '-' && IsDigit(m_data[m_pos + 1])) {
    negative = true;
    ++m_pos;
  }
  if (m_pos < m_data.size() && IsDigit(m_data[m_pos])) {
    constexpr long long kLimit = std::numeric_limits<int>::max();
    long long value = 0;
    while (m_pos < m_data.size() && IsDigit(m_data[m_pos])) {
      // The value saturates at INT_MAX, so \fs99999999999 gives 2147483647 and the negative form
      // gives -2147483647.
      value = std::min(value * 10 + (m_data[m_pos] - '0'), kLimit);
      ++m_pos;
    }
    token.hasParam = true;
    token.param = static_cast<int>(negative ? -value : value);
  }
  // Only one space is consumed as the delimiter. Any further spaces are text.
  if (m_pos < m_data.size() && m_data[m_pos] == ' ') ++m_pos;  // the delimiter

  // \binN is followed by N raw bytes that may hold any value, braces too.
  if (token.text == "bin" && token.hasParam && token.param > 0) {
    // The length is capped by the bytes that remain, so \bin1000 near the end takes the rest of
    // the data. The \bin word itself is never returned, only its data. \bin0 and negative counts
    // return the word.
    const qsizetype length = std::min<qsizetype>(token.param, m_data.size() - m_pos);
    Token binary = MakeToken(Token::Kind::Binary);
    binary.text = m_data.sliced(m_pos, length);
    m_pos += length;
    return binary;
  }
  return token;
}

}  // namespace nalogar::rtf
