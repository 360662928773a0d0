#include <QTextBlock>
#include <QTextTable>

#include <algorithm>

#include "platform/rtf/RtfParser.h"

// The text of an RTF file: its characters in their formats, its paragraphs
// and where its tables' cells begin.
namespace nalogar::rtf {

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

void Reader::BeforeContent(bool cell) { m_tables.BeforeContent(State().para.inTable || cell); }

}  // namespace nalogar::rtf
