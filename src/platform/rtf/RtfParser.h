#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>

#include <unordered_map>
#include <vector>

#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfLexer.h"
#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfTableReader.h"
#include "platform/rtf/RtfWords.h"

// The reader of an RTF file, within the RTF reader (RtfReader.h): its state
// and its steps. RtfReader.cpp walks the file's tokens and groups and reads
// the control words, RtfDestinations.cpp the font and colour tables and the
// pictures, RtfText.cpp the text, its formats and its paragraphs.
namespace nalogar::rtf {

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
QString Sanitized(const QString& text);

// Where a line may break (a no-break space is no such place).
bool BreaksLine(QChar c);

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

}  // namespace nalogar::rtf
