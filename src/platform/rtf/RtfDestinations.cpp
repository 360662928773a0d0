/*
 * Reads the parts of an RTF file that hold no text: the font table, the colour table and pictures.
 * Reader sends each word and byte run here according to the innermost group's destination. A font
 * entry builds up in m_fontId, m_fontCharset, m_fontCodePage and m_fontName until a ';' or the
 * closing of the table commits it. A colour builds up in m_red, m_green and m_blue until its ';'.
 * Picture data collects in m_picture from StartPicture until the group that opened it closes, and
 * then FinishPicture decodes it and inserts the image at the cursor.
 */
#include <algorithm>

#include "platform/rtf/PictureKinds.h"
#include "platform/rtf/RtfParser.h"

// The destinations of an RTF file that are no text: its font and colour
// tables and its pictures.
namespace nalogar::rtf {

// A \fN word commits any pending entry first, then resets the charset and code page so they do not
// carry over from the previous font.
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

// Bytes that come before any \fN are dropped because m_fontId is -1. A name keeps at most 256
// bytes.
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
  // A new id is accepted only while there are fewer than kMaxFonts fonts, but an id that already
  // exists is replaced even at the cap.
  if (m_fontId >= 0 && (m_fonts.size() < kMaxFonts || m_fonts.count(m_fontId))) {
    Font font;
    // An explicit \cpg wins over the charset. A result of 0 means the name is decoded in the
    // document's code page, for example 1252 when no \ansicpg was read.
    font.codePage = m_fontCodePage > 0 ? m_fontCodePage : rtf::CodePageOfCharset(m_fontCharset);
    bool unknown = false;
    font.name = Sanitized(m_decoder.Decode(font.codePage > 0 ? font.codePage : m_codePage,
                                           m_fontName, &unknown))
                    .trimmed();
    m_fonts[m_fontId] = font;
    m_formatDirty = true;
  }
  // The id is reset even when the entry was refused, so later bytes are ignored until the next
  // \fN.
  m_fontId = -1;
  m_fontName.clear();
}

void Reader::ColorTableWord(Op op, int value) {
  // A channel is clamped, so \red300 gives 255 and \red-5 gives 0. Words other than the three
  // channels leave the colour unchanged.
  const int channel = std::clamp(value, 0, 255);
  if (op == Op::Red) m_red = channel;
  if (op == Op::Green) m_green = channel;
  if (op == Op::Blue) m_blue = channel;
}

void Reader::ColorTableBytes(QByteArrayView bytes) {
  for (const char c : bytes) {
    if (c != ';') continue;
    if (m_colors.size() < kMaxColors) {
      // An entry that sets no channel is automatic and becomes an invalid QColor, as the usual
      // leading ';' does for index 0. A partial entry such as \red255; gives (255, 0, 0).
      const bool automatic = m_red < 0 && m_green < 0 && m_blue < 0;
      m_colors.push_back(
          automatic ? QColor()
                    : QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    }
    // The channels are reset even when the entry is dropped at kMaxColors, so the next entry
    // starts clean.
    m_red = m_green = m_blue = -1;
  }
  m_formatDirty = true;
}

// --- pictures ---

void Reader::StartPicture() {
  // Only one picture is collected at a time. The stack depth stored here lets CloseGroup finish
  // the picture only when this group closes, not when an inner one does.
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
      // Scales are percentages limited to 0..1000. A 0 later means no scaling on that axis.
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
  // The depth and the data are cleared before any early return, so a refused picture leaves the
  // reader ready for the next one.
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
  // Only pictures that were inserted count towards kMaxPictures. This count also makes each
  // resource name unique.
  ++m_pictureCount;
  // Pending text is flushed first so it lands before the image in document order.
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

}  // namespace nalogar::rtf
