#include "platform/rtf/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/rtf/PictureKinds.h"
#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfLexer.h"
#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfTableReader.h"
#include "platform/rtf/RtfWords.h"

namespace nalogar {

namespace {

using rtf::Op;
using rtf::Pixels;
using rtf::Token;

// Bounds that keep a hostile file from exhausting memory or time.
constexpr int kMaxDepth = 200;
constexpr int kMaxFonts = 4096;
constexpr int kMaxColors = 4096;
constexpr int kMaxTabStops = 64;
constexpr int kMaxPictures = 200;
// A letter goes above the form on one sheet. The tallest box it can have
// (the whole width, down to the form) shows fewer paragraphs even at the
// smallest type, and fewer characters at 1 pt; what comes after them is not
// read, so no file can make the layout slow.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
constexpr int kMaxParagraphs = 50000;
constexpr qsizetype kMaxTextLength = 200000;
// A word longer than any line gets a place to break every so many
// characters, so laying it out costs time in proportion to its length.
constexpr int kMaxUnbrokenRun = 256;

enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

struct CharState {
  int font = -1;
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool hidden = false;
  int foreColor = 0;
  int backColor = 0;
  QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
};

struct ParaState {
  Qt::Alignment alignment = Qt::AlignLeft;
  int leftIndent = 0;  // twips, as all lengths here
  int rightIndent = 0;
  int firstIndent = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
  int lineSpacing = 0;
  bool lineMultiple = false;
  bool inTable = false;
  QTextOption::TabType nextTabType = QTextOption::LeftTab;
  QList<QTextOption::Tab> tabs;
};

struct GroupState {
  Destination destination = Destination::Text;
  CharState chars;
  ParaState para;
  int unicodeSkip = 1;
};

struct Font {
  QString name;
  int codePage = 0;
};

// Drops what a text document must not hold: control characters, the
// paragraph separator (paragraphs come from \par only) and lone surrogates.
QString Sanitized(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out.append(c);
      out.append(text[++i]);
    } else if (c.isSurrogate()) {
      out.append(QChar::ReplacementCharacter);
    } else if ((c.unicode() >= 0x20 || c == u'\t') && c != QChar::ParagraphSeparator &&
               c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
      out.append(c);
    }
  }
  return out;
}

// Where a line may break (a no-break space is no such place).
bool BreaksLine(QChar c) {
  switch (c.unicode()) {
    case 0x00A0:
    case 0x2007:
    case 0x202F:
      return false;
    case u'-':
    case 0x00AD:
    case 0x200B:
      return true;
    default:
      return c.isSpace();
  }
}

class Reader final : public rtf::TableHost {
 public:
  explicit Reader(const QByteArray& data) : m_lexer(data), m_data(data), m_tables(*this) {
    m_result.document = std::make_unique<QTextDocument>();
    m_cursor = QTextCursor(m_result.document.get());
    m_stack.emplace_back();
  }

  RtfDocument Run();

 private:
  GroupState& State() { return m_stack.back(); }

  // What the table reader asks of the text.
  QTextCursor& Cursor() override { return m_cursor; }
  QTextDocument& Document() override { return *m_result.document; }
  void FlushText() override;
  void ApplyBlockFormat() override;
  void DropEmptyBlock() override;
  void AppendTab() override { AppendUnit(u'\t'); }
  void EndParagraph() override;
  void Problem(const QString& text) override;

  void OpenGroup();
  void CloseGroup();
  void Word(const Token& token);
  void Symbol(char symbol);
  void TextBytes(QByteArrayView bytes);
  bool SkipFallback();

  void FontTableWord(Op op, const Token& token);
  void FontTableBytes(QByteArrayView bytes);
  void CommitFont();
  void ColorTableWord(Op op, int value);
  void ColorTableBytes(QByteArrayView bytes);
  void PictureWord(Op op, int value);
  void StartPicture();
  void FinishPicture();
  void TextWord(Op op, const Token& token);
  void CharWord(Op op, const Token& token);
  void ParaWord(Op op, int value);

  const QTextCharFormat& CurrentFormat();
  int CurrentCodePage() const;
  void AppendBytes(QByteArrayView bytes);
  void AppendUnit(char16_t unit);
  void SyncFormat();
  void DecodePendingBytes();
  QString WithLineBreaks(const QString& text);
  void StopReading();
  void BeforeContent(bool cell = false);

  rtf::Lexer m_lexer;
  const QByteArray& m_data;
  RtfDocument m_result;
  QTextCursor m_cursor;
  std::vector<GroupState> m_stack;
  int m_overflowDepth = 0;
  bool m_started = false;
  bool m_finished = false;
  bool m_starPending = false;
  int m_fallbackSkip = 0;

  int m_codePage = rtf::kDefaultCodePage;
  int m_defaultFont = -1;
  rtf::CodePageDecoder m_decoder;
  std::unordered_map<int, Font> m_fonts;
  int m_fontId = -1;
  int m_fontCharset = 0;
  int m_fontCodePage = 0;
  QByteArray m_fontName;
  std::vector<QColor> m_colors;
  int m_red = -1;
  int m_green = -1;
  int m_blue = -1;

  QTextCharFormat m_format;
  bool m_formatDirty = true;
  bool m_formatChanged = true;
  QTextCharFormat m_pendingFormat;
  QByteArray m_pendingBytes;
  int m_pendingCodePage = 0;
  QString m_pendingText;
  bool m_pageBreakNext = false;

  rtf::PictureData m_picture;
  size_t m_pictureDepth = 0;
  int m_pictureCount = 0;

  rtf::TableReader m_tables;

  qsizetype m_textLength = 0;
  int m_paragraphs = 0;
  int m_unbrokenRun = 0;
};

void Reader::Problem(const QString& text) {
  if (!m_result.problems.contains(text)) m_result.problems.append(text);
}

RtfDocument Reader::Run() {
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
    if (m_overflowDepth > 0) continue;
    const bool star = m_starPending;
    m_starPending = false;
    switch (token.kind) {
      case Token::Kind::ControlWord:
        if (star) {
          const rtf::WordEntry* found =
              rtf::FindWord(std::string_view(token.text.data(), token.text.size()));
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
  if (m_pictureDepth > 0) FinishPicture();
  FlushText();
  m_tables.Finish();
  ApplyBlockFormat();
  // A file's last \par ends its last paragraph and opens none.
  DropEmptyBlock();
  if (m_pictureCount > 0) rtf::KeepPictureKinds(*m_result.document);
  return std::move(m_result);
}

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
  if (m_stack.size() <= 1) return;  // a stray brace
  const Destination closing = State().destination;
  if (closing == Destination::Picture && m_pictureDepth == m_stack.size()) FinishPicture();
  if (closing == Destination::FontTable) CommitFont();
  m_stack.pop_back();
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
  if (SkipFallback()) return;
  switch (op) {
    case Op::FontTable:
      State().destination = Destination::FontTable;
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
  CharWord(op, token);
  ParaWord(op, value);
}

void Reader::CharWord(Op op, const Token& token) {
  CharState& chars = State().chars;
  const int value = token.param;
  const bool on = !token.hasParam || value != 0;
  switch (op) {
    case Op::Plain:
      chars = CharState();
      chars.font = m_defaultFont;
      break;
    case Op::Font:
      chars.font = value;
      break;
    case Op::FontSize:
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
  if (destination == Destination::FontTable && (symbol == '\\' || symbol == '{' || symbol == '}'))
    m_fontName.append(symbol);
  if (destination != Destination::Text || SkipFallback()) return;
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      AppendUnit(static_cast<char16_t>(symbol));
      break;
    case '~':
      AppendUnit(0x00A0);
      break;
    case '-':
      AppendUnit(0x00AD);
      break;
    case '_':
      AppendUnit(0x2011);
      break;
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
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    const bool end = i == bytes.size();
    const unsigned char c = end ? 0 : static_cast<unsigned char>(bytes[i]);
    if (!end && c >= 0x20) continue;
    if (i > start) AppendBytes(bytes.sliced(start, i - start));
    if (c == '\t') AppendUnit(u'\t');
    start = i + 1;
  }
}

// --- font and colour tables ---

void Reader::FontTableWord(Op op, const Token& token) {
  switch (op) {
    case Op::Font:
      CommitFont();
      m_fontId = token.param;
      m_fontCharset = 0;
      m_fontCodePage = 0;
      break;
    case Op::FontCharset:
      m_fontCharset = token.param;
      break;
    case Op::FontCodePage:
      m_fontCodePage = token.param;
      break;
    case Op::SkipDestination:
      State().destination = Destination::Skip;
      break;
    default:
      break;
  }
}

void Reader::FontTableBytes(QByteArrayView bytes) {
  for (const char c : bytes) {
    if (c == ';') {
      CommitFont();
    } else if (m_fontId >= 0 && m_fontName.size() < 256) {
      m_fontName.append(c);
    }
  }
}

void Reader::CommitFont() {
  if (m_fontId >= 0 && (m_fonts.size() < kMaxFonts || m_fonts.count(m_fontId))) {
    Font font;
    font.codePage = m_fontCodePage > 0 ? m_fontCodePage : rtf::CodePageOfCharset(m_fontCharset);
    bool unknown = false;
    font.name = Sanitized(m_decoder.Decode(font.codePage > 0 ? font.codePage : m_codePage,
                                           m_fontName, &unknown))
                    .trimmed();
    m_fonts[m_fontId] = font;
    m_formatDirty = true;
  }
  m_fontId = -1;
  m_fontName.clear();
}

void Reader::ColorTableWord(Op op, int value) {
  const int channel = std::clamp(value, 0, 255);
  if (op == Op::Red) m_red = channel;
  if (op == Op::Green) m_green = channel;
  if (op == Op::Blue) m_blue = channel;
}

void Reader::ColorTableBytes(QByteArrayView bytes) {
  for (const char c : bytes) {
    if (c != ';') continue;
    if (m_colors.size() < kMaxColors) {
      const bool automatic = m_red < 0 && m_green < 0 && m_blue < 0;
      m_colors.push_back(
          automatic ? QColor()
                    : QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    }
    m_red = m_green = m_blue = -1;
  }
  m_formatDirty = true;
}

// --- pictures ---

void Reader::StartPicture() {
  if (m_pictureDepth > 0) return;
  State().destination = Destination::Picture;
  m_picture = rtf::PictureData();
  m_pictureDepth = m_stack.size();
}

void Reader::PictureWord(Op op, int value) {
  switch (op) {
    case Op::Png:
      m_picture.SetFormat(rtf::PictureData::Format::Png);
      break;
    case Op::Jpeg:
      m_picture.SetFormat(rtf::PictureData::Format::Jpeg);
      break;
    case Op::OtherPicture:
      m_picture.SetFormat(rtf::PictureData::Format::Unsupported);
      break;
    case Op::PictureGoalWidth:
      m_picture.SetGoalWidth(std::clamp(value, 0, rtf::kMaxLength));
      break;
    case Op::PictureGoalHeight:
      m_picture.SetGoalHeight(std::clamp(value, 0, rtf::kMaxLength));
      break;
    case Op::PictureScaleX:
      m_picture.SetScaleX(std::clamp(value, 0, 1000));
      break;
    case Op::PictureScaleY:
      m_picture.SetScaleY(std::clamp(value, 0, 1000));
      break;
    case Op::SkipDestination:
      State().destination = Destination::Skip;
      break;
    default:
      break;
  }
}

void Reader::FinishPicture() {
  m_pictureDepth = 0;
  rtf::PictureData picture = std::exchange(m_picture, rtf::PictureData());
  if (m_pictureCount >= kMaxPictures) {
    Problem(QStringLiteral("Dokument ima preveč slik; nekatere so izpuščene."));
    return;
  }
  const rtf::DecodedPicture decoded = rtf::DecodePicture(picture);
  if (decoded.image.isNull()) {
    Problem(decoded.problem);
    return;
  }
  ++m_pictureCount;
  BeforeContent();
  FlushText();
  const QString name = QStringLiteral("rtf-picture-%1").arg(m_pictureCount);
  m_result.document->addResource(QTextDocument::ImageResource, QUrl(name), decoded.image);
  QTextImageFormat format;
  format.setName(name);
  if (picture.format() == rtf::PictureData::Format::Png)
    format.setProperty(rtf::kLosslessPicture, true);
  format.setWidth(decoded.size.width());
  format.setHeight(decoded.size.height());
  m_cursor.insertImage(format);
}

// --- text and paragraphs ---

const QTextCharFormat& Reader::CurrentFormat() {
  if (!m_formatDirty) return m_format;
  const CharState& chars = State().chars;
  QTextCharFormat format;
  const auto font = m_fonts.find(chars.font);
  if (font != m_fonts.end() && !font->second.name.isEmpty())
    format.setFontFamilies(QStringList{font->second.name});
  format.setFontPointSize(chars.halfPoints / 2.0);
  if (chars.bold) format.setFontWeight(QFont::Bold);
  if (chars.italic) format.setFontItalic(true);
  if (chars.underline) format.setFontUnderline(true);
  if (chars.strike) format.setFontStrikeOut(true);
  if (chars.vertical != QTextCharFormat::AlignNormal) format.setVerticalAlignment(chars.vertical);
  if (chars.foreColor > 0 && chars.foreColor < static_cast<int>(m_colors.size()) &&
      m_colors[chars.foreColor].isValid())
    format.setForeground(m_colors[chars.foreColor]);
  if (chars.backColor > 0 && chars.backColor < static_cast<int>(m_colors.size()) &&
      m_colors[chars.backColor].isValid())
    format.setBackground(m_colors[chars.backColor]);
  m_formatDirty = false;
  if (format != m_format) {
    m_format = format;
    m_formatChanged = true;
  }
  return m_format;
}

int Reader::CurrentCodePage() const {
  const auto font = m_fonts.find(m_stack.back().chars.font);
  if (font != m_fonts.end() && font->second.codePage > 0) return font->second.codePage;
  return m_codePage;
}

void Reader::SyncFormat() {
  CurrentFormat();
  if (!m_formatChanged) return;
  m_formatChanged = false;
  if (m_format == m_pendingFormat) return;
  FlushText();
  m_pendingFormat = m_format;
}

void Reader::AppendBytes(QByteArrayView bytes) {
  if (State().chars.hidden || bytes.isEmpty()) return;
  BeforeContent();
  SyncFormat();
  const int codePage = CurrentCodePage();
  if (!m_pendingBytes.isEmpty() && codePage != m_pendingCodePage) DecodePendingBytes();
  m_pendingCodePage = codePage;
  // Past the longest text kept, one byte more is enough to end the reading.
  const qsizetype room =
      kMaxTextLength - m_textLength - m_pendingText.size() - m_pendingBytes.size();
  if (bytes.size() <= room) {
    m_pendingBytes.append(bytes);
    return;
  }
  m_pendingBytes.append(bytes.first(std::max<qsizetype>(room, 0) + 1));
  FlushText();
}

void Reader::AppendUnit(char16_t unit) {
  if (State().chars.hidden) return;
  BeforeContent();
  SyncFormat();
  DecodePendingBytes();
  m_pendingText.append(QChar(unit));
}

void Reader::DecodePendingBytes() {
  if (m_pendingBytes.isEmpty()) return;
  bool unknown = false;
  m_pendingText += m_decoder.Decode(m_pendingCodePage, m_pendingBytes, &unknown);
  if (unknown)
    Problem(QStringLiteral("Kodna stran %1 ni podprta; besedilo je prebrano s kodno stranjo 1252.")
                .arg(m_pendingCodePage));
  m_pendingBytes.clear();
}

void Reader::FlushText() {
  DecodePendingBytes();
  if (m_pendingText.isEmpty()) return;
  QString text = WithLineBreaks(Sanitized(m_pendingText));
  m_pendingText.clear();
  const bool full = m_textLength + text.size() > kMaxTextLength;
  if (full) text.truncate(kMaxTextLength - m_textLength);
  m_textLength += text.size();
  m_cursor.insertText(text, m_pendingFormat);
  if (full) StopReading();
}

QString Reader::WithLineBreaks(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / kMaxUnbrokenRun);
  for (const QChar c : text) {
    if (BreaksLine(c)) {
      m_unbrokenRun = 0;
    } else if (++m_unbrokenRun > kMaxUnbrokenRun && !c.isLowSurrogate()) {
      out.append(QChar(0x200B));  // zero width, shows nothing
      m_unbrokenRun = 1;
    }
    out.append(c);
  }
  return out;
}

void Reader::StopReading() {
  Problem(QStringLiteral(
      "Dokument je daljši, kot ga lahko prikaže prostor nad položnico; konec je izpuščen."));
  m_finished = true;
}

void Reader::ApplyBlockFormat() {
  const ParaState& para = State().para;
  QTextBlockFormat format;
  format.setAlignment(para.alignment);
  if (para.leftIndent != 0) format.setLeftMargin(std::max(0.0, Pixels(para.leftIndent)));
  if (para.rightIndent != 0) format.setRightMargin(std::max(0.0, Pixels(para.rightIndent)));
  if (para.firstIndent != 0) format.setTextIndent(Pixels(para.firstIndent));
  if (para.spaceBefore != 0) format.setTopMargin(std::max(0.0, Pixels(para.spaceBefore)));
  if (para.spaceAfter != 0) format.setBottomMargin(std::max(0.0, Pixels(para.spaceAfter)));
  if (para.lineSpacing > 0 && para.lineMultiple) {
    format.setLineHeight(std::min(para.lineSpacing, 2400) * 100.0 / 240.0,
                         QTextBlockFormat::ProportionalHeight);
  } else if (para.lineSpacing > 0) {
    format.setLineHeight(Pixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
  } else if (para.lineSpacing < 0) {
    format.setLineHeight(Pixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
  }
  if (!para.tabs.isEmpty()) format.setTabPositions(para.tabs);
  if (m_pageBreakNext) {
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_pageBreakNext = false;
  }
  m_cursor.setBlockFormat(format);
  // The first paragraph after a table: the table carries its spacing.
  if (QTextTable* last = m_tables.TakeLastTable()) {
    QTextTableFormat tableFormat = last->format();
    tableFormat.setBottomMargin(format.topMargin());
    last->setFormat(tableFormat);
  }
}

void Reader::DropEmptyBlock() {
  const QTextBlock block = m_cursor.block();
  const QTextBlock previous = block.previous();
  if (block.length() > 1 || !previous.isValid() || m_cursor.currentTable()) return;
  if (QTextCursor(previous).currentTable()) return;  // a table must keep the block after it
  m_cursor.deletePreviousChar();
}

void Reader::EndParagraph() {
  BeforeContent();
  FlushText();
  m_unbrokenRun = 0;
  if (m_finished) return;
  if (++m_paragraphs > kMaxParagraphs) {
    StopReading();
    return;
  }
  ApplyBlockFormat();
  // An empty paragraph is as high as the font it was written in.
  if (m_cursor.block().length() <= 1) m_cursor.setBlockCharFormat(CurrentFormat());
  m_cursor.insertBlock();
}

// --- tables ---

void Reader::BeforeContent(bool cell) { m_tables.BeforeContent(State().para.inTable || cell); }

}  // namespace

RtfDocument ReadRtf(const QByteArray& data) { return Reader(data).Run(); }

std::optional<RtfDocument> ReadRtfFile(const QString& path, QString* error) {
  const QString shown = QDir::toNativeSeparators(path);
  QFile file(path);
  QString message;
  if (!file.exists()) {
    message = QStringLiteral("Datoteka %1 ne obstaja.").arg(shown);
  } else if (file.size() > kMaxFileSize) {
    message =
        QStringLiteral("Dokument RTF %1 je prevelik (%2 MB); pripnete lahko dokument do %3 MB.")
            .arg(shown)
            .arg((file.size() + 1024 * 1024 - 1) / (1024 * 1024))
            .arg(kMaxFileSize / (1024 * 1024));
  } else if (!file.open(QIODevice::ReadOnly)) {
    message = QStringLiteral("Datoteke %1 ni mogoče odpreti.").arg(shown);
  }
  QByteArray data;
  if (message.isEmpty()) {
    data = file.read(kMaxFileSize + 1);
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
