#include "platform/rtf/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/rtf/PictureKinds.h"
#include "platform/rtf/RtfParser.h"

namespace nalogar {

namespace rtf {

void Reader::Problem(const QString& text) {
  // Each distinct problem is listed once, however often it recurs.
  if (!m_result.problems.contains(text)) m_result.problems.append(text);
}

RtfDocument Reader::Run() {
  // A missing header is only recorded, and parsing goes on.
  if (!QByteArrayView(m_data).trimmed().startsWith("{\\rtf"))
    Problem(QStringLiteral(
        "Datoteka nima glave dokumenta RTF; prikazano je, kar je bilo mogoče prebrati."));
  while (!m_finished) {
    const Token token = m_lexer.Next();
    if (token.kind == Token::Kind::End) break;
    if (token.kind == Token::Kind::GroupOpen) {
      OpenGroup();
      continue;
    }
    if (token.kind == Token::Kind::GroupClose) {
      CloseGroup();
      continue;
    }
    // Inside groups beyond the depth limit everything but braces is dropped. Braces are still
    // counted, so reading resumes once the nesting unwinds.
    if (m_overflowDepth > 0) continue;
    // A \* applies only to the very next token. Any other token clears it.
    const bool star = m_starPending;
    m_starPending = false;
    switch (token.kind) {
      case Token::Kind::ControlWord:
        if (star) {
          const rtf::WordEntry* found =
              rtf::FindWord(std::string_view(token.text.data(), token.text.size()));
          // \*\word is read only if the word is known and is a destination the reader handles.
          // Otherwise the whole group is skipped.
          if (!found || !rtf::IsReadDestination(found->op)) {
            State().destination = Destination::Skip;
            break;
          }
        }
        Word(token);
        break;
      case Token::Kind::ControlSymbol:
        Symbol(token.symbol);
        break;
      case Token::Kind::HexByte:
        // A one-byte view over the token's byte, so hex escapes go the same way as text runs.
        TextBytes(QByteArrayView(&reinterpret_cast<const char&>(token.byte), 1));
        break;
      case Token::Kind::Text:
        TextBytes(token.text);
        break;
      case Token::Kind::Binary:
        if (State().destination == Destination::Picture) m_picture.AppendBinary(token.text);
        m_fallbackSkip = 0;
        break;
      default:
        break;
    }
  }
  if (m_stack.size() > 1 && !m_finished)
    Problem(QStringLiteral("Dokument je nepopoln; prikazano je, kar je bilo mogoče prebrati."));
  // A picture whose group never closed is still decoded, so its data is not lost.
  if (m_pictureDepth > 0) FinishPicture();
  FlushText();
  m_tables.Finish();
  ApplyBlockFormat();
  // A file's last \par ends its last paragraph and opens none.
  DropEmptyBlock();
  if (m_pictureCount > 0) rtf::KeepPictureKinds(*m_result.document);
  return std::move(m_result);
}

// Copying the parent state lets a group inherit formats and its destination, and popping restores
// them. When the stack already holds more than kMaxDepth states, only a counter grows.
void Reader::OpenGroup() {
  m_starPending = false;
  m_fallbackSkip = 0;
  m_started = true;
  if (m_overflowDepth > 0 || m_stack.size() > kMaxDepth) {
    ++m_overflowDepth;
    Problem(QStringLiteral("Dokument je pregloboko gnezden; del vsebine je izpuščen."));
    return;
  }
  m_stack.push_back(m_stack.back());
}

void Reader::CloseGroup() {
  m_starPending = false;
  m_fallbackSkip = 0;
  if (m_overflowDepth > 0) {
    --m_overflowDepth;
    return;
  }
  // The stack never empties, so State() always has a group to return.
  if (m_stack.size() <= 1) return;  // a stray brace
  const Destination closing = State().destination;
  // Only the group that started the picture finishes it. Groups nested inside the \pict close
  // without finishing it.
  if (closing == Destination::Picture && m_pictureDepth == m_stack.size()) FinishPicture();
  // The last font entry is committed even when it lacks a closing ';'.
  if (closing == Destination::FontTable) CommitFont();
  m_stack.pop_back();
  // The popped state may have a different format, so the next text must rebuild it.
  m_formatDirty = true;
  // The document ends with the group it began with; what follows is not read.
  if (m_stack.size() == 1 && m_started) m_finished = true;
}

bool Reader::SkipFallback() {
  if (m_fallbackSkip <= 0) return false;
  --m_fallbackSkip;
  return true;
}

void Reader::Word(const Token& token) {
  const rtf::WordEntry* found =
      rtf::FindWord(std::string_view(token.text.data(), token.text.size()));
  if (!found) {
    // An unknown word in text still counts as one fallback unit.
    if (State().destination == Destination::Text) SkipFallback();
    return;
  }
  const Op op = found->op;
  const int value = token.param;
  switch (State().destination) {
    case Destination::Skip:
      return;
    case Destination::FontTable:
      FontTableWord(op, token);
      return;
    case Destination::ColorTable:
      ColorTableWord(op, value);
      return;
    case Destination::Picture:
      PictureWord(op, value);
      return;
    case Destination::Text:
      break;
  }
  // Only in text can a known word also be a fallback unit that is skipped.
  if (SkipFallback()) return;
  switch (op) {
    case Op::FontTable:
      State().destination = Destination::FontTable;
      // This resets the pending id, so bytes before the table's first \fN are ignored.
      m_fontId = -1;
      return;
    case Op::ColorTable:
      State().destination = Destination::ColorTable;
      m_red = m_green = m_blue = -1;
      return;
    case Op::SkipDestination:
      State().destination = Destination::Skip;
      return;
    case Op::Picture:
      StartPicture();
      return;
    case Op::Character:
      AppendUnit(found->character);
      return;
    default:
      TextWord(op, token);
  }
}

void Reader::TextWord(Op op, const Token& token) {
  const int value = token.param;
  switch (op) {
    case Op::AnsiCodePage:
      // \ansicpg with no number keeps the current code page.
      if (token.hasParam) m_codePage = value;
      return;
    case Op::CodePage1252:
      m_codePage = rtf::kDefaultCodePage;
      return;
    case Op::CodePageMac:
      m_codePage = 10000;
      return;
    case Op::CodePagePc:
      m_codePage = 437;
      return;
    case Op::CodePagePca:
      m_codePage = 850;
      return;
    case Op::DefaultFont:
      m_defaultFont = value;
      State().chars.font = value;
      m_formatDirty = true;
      return;
    case Op::Par:
      EndParagraph();
      return;
    case Op::Page:
      EndParagraph();
      m_pageBreakNext = true;
      return;
    case Op::Line:
      AppendUnit(QChar::LineSeparator);
      return;
    case Op::Tab:
      AppendUnit(u'\t');
      return;
    case Op::Cell:
      m_tables.EndCell();
      return;
    case Op::Row:
      m_tables.EndRow();
      return;
    case Op::RowDefaults:
      m_tables.RowDefaults();
      return;
    case Op::CellRight:
      m_tables.CellRight(value);
      return;
    case Op::Border:
      m_tables.RowBorders();
      return;
    case Op::Unicode: {
      const int unit = value < 0 ? value + 65536 : value;
      if (unit >= 0 && unit <= 0xFFFF) AppendUnit(static_cast<char16_t>(unit));
      m_fallbackSkip = State().unicodeSkip;
      return;
    }
    case Op::UnicodeSkip:
      State().unicodeSkip = std::clamp(value, 0, 16);
      return;
    default:
      break;
  }
  // Both handlers see every remaining op, and each ignores the ops that are not its own.
  CharWord(op, token);
  ParaWord(op, value);
}

void Reader::CharWord(Op op, const Token& token) {
  CharState& chars = State().chars;
  const int value = token.param;
  // \b and \b1 turn the attribute on, and \b0 turns it off.
  const bool on = !token.hasParam || value != 0;
  switch (op) {
    case Op::Plain:
      // \plain keeps the \deff font rather than the CharState default of -1.
      chars = CharState();
      chars.font = m_defaultFont;
      break;
    case Op::Font:
      chars.font = value;
      break;
    case Op::FontSize:
      // \fs0 or a bare \fs gives 24 half-points (12 pt). The cap of 3276 is 1638 pt.
      chars.halfPoints = token.hasParam && value > 0 ? std::min(value, 3276) : 24;
      break;
    case Op::Bold:
      chars.bold = on;
      break;
    case Op::Italic:
      chars.italic = on;
      break;
    case Op::Underline:
      chars.underline = on;
      break;
    case Op::UnderlineNone:
      chars.underline = false;
      break;
    case Op::Strike:
      chars.strike = on;
      break;
    case Op::ForeColor:
      chars.foreColor = value;
      break;
    case Op::BackColor:
      chars.backColor = value;
      break;
    case Op::Super:
      chars.vertical = QTextCharFormat::AlignSuperScript;
      break;
    case Op::Sub:
      chars.vertical = QTextCharFormat::AlignSubScript;
      break;
    case Op::NoSuperSub:
      chars.vertical = QTextCharFormat::AlignNormal;
      break;
    case Op::Hidden:
      chars.hidden = on;
      break;
    default:
      return;
  }
  m_formatDirty = true;
}

void Reader::ParaWord(Op op, int value) {
  ParaState& para = State().para;
  switch (op) {
    case Op::Pard:
      // \pard also clears the tab stops and the in-table flag.
      para = ParaState();
      break;
    case Op::AlignLeft:
      para.alignment = Qt::AlignLeft;
      break;
    case Op::AlignCenter:
      para.alignment = Qt::AlignHCenter;
      break;
    case Op::AlignRight:
      para.alignment = Qt::AlignRight;
      break;
    case Op::AlignJustify:
      para.alignment = Qt::AlignJustify;
      break;
    case Op::LeftIndent:
      para.leftIndent = value;
      break;
    case Op::RightIndent:
      para.rightIndent = value;
      break;
    case Op::FirstIndent:
      para.firstIndent = value;
      break;
    case Op::SpaceBefore:
      para.spaceBefore = value;
      break;
    case Op::SpaceAfter:
      para.spaceAfter = value;
      break;
    case Op::LineSpacing:
      para.lineSpacing = value;
      break;
    case Op::LineMultiple:
      para.lineMultiple = value != 0;
      break;
    case Op::TabRight:
      para.nextTabType = QTextOption::RightTab;
      break;
    case Op::TabCenter:
      para.nextTabType = QTextOption::CenterTab;
      break;
    case Op::TabDecimal:
      para.nextTabType = QTextOption::DelimiterTab;
      break;
    case Op::TabStop:
      // A stop takes its kind from a preceding \tqr, \tqc or \tqdec, and the kind resets after
      // each \tx. Decimal stops align on a comma. Positions of 0 or below are ignored, and at most
      // kMaxTabStops stops are kept.
      if (para.tabs.size() < kMaxTabStops && value > 0)
        para.tabs.append(QTextOption::Tab(
            Pixels(value), para.nextTabType,
            para.nextTabType == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
      para.nextTabType = QTextOption::LeftTab;
      break;
    case Op::InTable:
      para.inTable = true;
      break;
    default:
      break;
  }
}

void Reader::Symbol(char symbol) {
  if (symbol == '*') {
    m_starPending = true;
    return;
  }
  const Destination destination = State().destination;
  // Escaped braces and backslashes belong to the font name.
  if (destination == Destination::FontTable && (symbol == '\\' || symbol == '{' || symbol == '}'))
    m_fontName.append(symbol);
  // Symbols in text count as fallback units too.
  if (destination != Destination::Text || SkipFallback()) return;
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      AppendUnit(static_cast<char16_t>(symbol));
      break;
    case '~':
      // \~ gives a no-break space, \- a soft hyphen and \_ a non-breaking hyphen.
      AppendUnit(0x00A0);
      break;
    case '-':
      AppendUnit(0x00AD);
      break;
    case '_':
      AppendUnit(0x2011);
      break;
    // The lexer turns a backslash before a line end into this symbol.
    case '\n':
      EndParagraph();
      break;
    default:
      break;
  }
}

void Reader::TextBytes(QByteArrayView bytes) {
  switch (State().destination) {
    case Destination::Text:
      break;
    case Destination::FontTable:
      FontTableBytes(bytes);
      return;
    case Destination::ColorTable:
      ColorTableBytes(bytes);
      return;
    case Destination::Picture:
      m_picture.AppendHex(bytes);
      return;
    case Destination::Skip:
      return;
  }
  if (m_fallbackSkip > 0) {
    const qsizetype skipped = std::min<qsizetype>(m_fallbackSkip, bytes.size());
    m_fallbackSkip -= static_cast<int>(skipped);
    bytes = bytes.sliced(skipped);
  }
  // Plain text holds no control characters but the tab.
  qsizetype start = 0;
  // The loop runs one step past the end to flush the final run. Control bytes split the runs: a
  // tab becomes a tab unit and the others are dropped, so "a\x01b\tc" gives a, b, a tab and c.
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    const bool end = i == bytes.size();
    const unsigned char c = end ? 0 : static_cast<unsigned char>(bytes[i]);
    if (!end && c >= 0x20) continue;
    if (i > start) AppendBytes(bytes.sliced(start, i - start));
    if (c == '\t') AppendUnit(u'\t');
    start = i + 1;
  }
}

}  // namespace rtf

RtfDocument ReadRtf(const QByteArray& data) { return rtf::Reader(data).Run(); }

// On failure this returns nullopt and, if `error` is given, a message. A file that can be read
// always yields a document, and parse problems go into its problems list.
std::optional<RtfDocument> ReadRtfFile(const QString& path, QString* error) {
  const QString shown = QDir::toNativeSeparators(path);
  QFile file(path);
  QString message;
  if (!file.exists()) {
    message = QStringLiteral("Datoteka %1 ne obstaja.").arg(shown);
  } else if (file.size() > rtf::kMaxFileSize) {
    message =
        QStringLiteral("Dokument RTF %1 je prevelik (%2 MB); pripnete lahko dokument do %3 MB.")
            .arg(shown)
            .arg((file.size() + 1024 * 1024 - 1) / (1024 * 1024))
            .arg(rtf::kMaxFileSize / (1024 * 1024));
  } else if (!file.open(QIODevice::ReadOnly)) {
    message = QStringLiteral("Datoteke %1 ni mogoče odpreti.").arg(shown);
  }
  QByteArray data;
  if (message.isEmpty()) {
    // The size was already checked, and reading at most one byte over the limit keeps a file that
    // grew since the check bounded.
    data = file.read(rtf::kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
      message = QStringLiteral("Datoteke %1 ni mogoče prebrati.").arg(shown);
  }
  if (!message.isEmpty()) {
    if (error) *error = message;
    return std::nullopt;
  }
  return ReadRtf(data);
}

}  // namespace nalogar
