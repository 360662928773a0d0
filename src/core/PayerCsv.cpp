#include "core/PayerCsv.h"

#include "core/CodePages.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <optional>

namespace nalogar {

namespace {

constexpr const char* kAnsiCodec = "windows-1250";

QByteArray Mark(CsvEncoding encoding) {
  switch (encoding) {
    case CsvEncoding::Utf8Bom:
      return QByteArray("\xEF\xBB\xBF", 3);
    case CsvEncoding::Utf16LeBom:
      return QByteArray("\xFF\xFE", 2);
    case CsvEncoding::Utf16BeBom:
      return QByteArray("\xFE\xFF", 2);
    case CsvEncoding::Windows1250:
    case CsvEncoding::Utf8:
      break;
  }
  return {};
}

QStringConverter::Encoding UnicodeOf(CsvEncoding encoding) {
  switch (encoding) {
    case CsvEncoding::Utf16LeBom:
      return QStringConverter::Utf16LE;
    case CsvEncoding::Utf16BeBom:
      return QStringConverter::Utf16BE;
    default:
      return QStringConverter::Utf8;
  }
}

QString DecodeAnsi(QByteArrayView bytes) {
  constexpr auto kFlags = QStringConverter::Flag::ConvertInitialBom;
  // Made once per thread: making a converter costs more than decoding a
  // line, and a file is decoded line by line.
  thread_local QStringDecoder decoder(kAnsiCodec, kFlags | QStringConverter::Flag::Stateless);
  if (decoder.isValid()) return decoder.decode(bytes);
  return DecodeCodePage(bytes, kAnsiCodec, kFlags).value_or(QString());
}

// The text in the code page; nothing when a letter has no byte there.
std::optional<QByteArray> EncodeAnsi(const QString& text) {
  bool lossy = false;
  std::optional<QByteArray> bytes = EncodeCodePage(text, kAnsiCodec, &lossy);
  if (lossy) return std::nullopt;
  return bytes;
}

bool IsAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// How unlikely a character is in a payers list: 0 for what Slovenian text
// is made of, 1 for other letters, 3 for what only a misread file gives
// (accents on their own, controls, the replacement character).
int Unlikeliness(QChar c) {
  static const QString kSlovenian = QStringLiteral(u"čšžćđČŠŽĆĐ€„“”‘’‚«»–—…•°§");
  const char16_t u = c.unicode();
  if ((u >= 0x20 && u < 0x7f) || u == u'\t') return 0;
  if (kSlovenian.contains(c)) return 0;
  if (c.isLetter() || u == QChar::Nbsp) return 1;
  return 3;
}

int Unlikeliness(const QString& text) {
  int sum = 0;
  for (const QChar c : text) sum += Unlikeliness(c);
  return sum;
}

// How one line of a file without a mark reads best. Bytes that are valid
// UTF-8 and hold more than ASCII could still be Windows-1250: the reading
// with the more ordinary letters wins ("ČŠ" in the code page is valid UTF-8
// for a rare "Ȋ"), a tie goes to UTF-8.
enum class LineGuess { Ascii, Utf8, CodePage };

LineGuess GuessLine(QByteArrayView line) {
  if (IsAscii(line)) return LineGuess::Ascii;
  if (!line.isValidUtf8()) return LineGuess::CodePage;
  return Unlikeliness(QString::fromUtf8(line)) <= Unlikeliness(DecodeAnsi(line))
             ? LineGuess::Utf8
             : LineGuess::CodePage;
}

// Half of a letter outside the basic plane, which UTF-16 passes through
// and no database could store as text.
bool HasLoneSurrogate(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      return true;
    }
  }
  return false;
}

QString Unreadable() { return QStringLiteral(u"vsebuje znake, ki jih ni mogoče prebrati."); }

std::optional<QString> DecodeLineText(QByteArrayView line, CsvEncoding encoding) {
  switch (encoding) {
    case CsvEncoding::Windows1250: {
      QString text = DecodeAnsi(line);
      // The code page gives a letter for every byte it defines; the few it
      // leaves undefined come out as control characters of this range.
      const bool undefined = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0x80 && c.unicode() <= 0x9f;
      });
      if (undefined) return std::nullopt;
      return text;
    }
    case CsvEncoding::Utf8:
    case CsvEncoding::Utf8Bom:
      if (!line.isValidUtf8()) return std::nullopt;
      return QString::fromUtf8(line);
    case CsvEncoding::Utf16LeBom:
    case CsvEncoding::Utf16BeBom: {
      // A line that starts with U+FEFF keeps it: only the file's mark is one.
      QStringDecoder utf16(UnicodeOf(encoding), QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
      QString text = utf16.decode(line);
      if (utf16.hasError() || HasLoneSurrogate(text)) return std::nullopt;
      return text;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<CsvMark> FindCsvMark(QByteArrayView start) {
  for (const CsvEncoding encoding :
       {CsvEncoding::Utf8Bom, CsvEncoding::Utf16LeBom, CsvEncoding::Utf16BeBom}) {
    const QByteArray mark = Mark(encoding);
    if (start.startsWith(mark)) return CsvMark{encoding, int(mark.size())};
  }
  return std::nullopt;
}

void CsvEncodingVote::Add(QByteArrayView line) {
  switch (GuessLine(line)) {
    case LineGuess::Utf8:
      ++m_utf8;
      break;
    case LineGuess::CodePage:
      ++m_codePage;
      break;
    case LineGuess::Ascii:
      break;
  }
}

CsvEncoding CsvEncodingVote::Result() const {
  return m_utf8 > m_codePage ? CsvEncoding::Utf8 : CsvEncoding::Windows1250;
}

CsvLineText DecodeCsvLine(QByteArrayView line, CsvEncoding encoding) {
  // In a file without a mark, a line of the other encoding would decode
  // into other letters without a single error.
  if (encoding == CsvEncoding::Windows1250 && GuessLine(line) == LineGuess::Utf8)
    return {{},
            QStringLiteral(u"je videti zapisana v UTF-8, datoteka pa v kodni strani "
                           u"Windows-1250.")};
  if ((encoding == CsvEncoding::Utf8 && GuessLine(line) == LineGuess::CodePage) ||
      (encoding == CsvEncoding::Utf8Bom && !line.isValidUtf8()))
    return {{},
            QStringLiteral(u"je videti zapisana v kodni strani Windows-1250, datoteka pa "
                           u"v UTF-8.")};
  std::optional<QString> text = DecodeLineText(line, encoding);
  // The replacement character is what a misread file leaves behind: storing
  // it would keep the loss for good.
  if (!text || text->contains(QChar::ReplacementCharacter)) return {{}, Unreadable()};
  return {std::move(*text), {}};
}

CsvLineSplitter::CsvLineSplitter(CsvEncoding encoding, qsizetype maxLineBytes)
    : m_unit(encoding == CsvEncoding::Utf16LeBom || encoding == CsvEncoding::Utf16BeBom ? 2 : 1),
      m_bigEnd(encoding == CsvEncoding::Utf16BeBom),
      m_maxLineBytes(maxLineBytes) {}

void CsvLineSplitter::Feed(QByteArrayView piece, const Sink& sink) {
  if (m_unit == 1) {
    FeedBytes(piece, sink);
  } else {
    FeedUnits(piece, sink);
  }
}

void CsvLineSplitter::Keep(QByteArrayView bytes) {
  const qsizetype room = m_maxLineBytes - m_line.size();
  if (bytes.size() > room) {
    m_tooLong = true;
    bytes = bytes.first(std::max<qsizetype>(room, 0));
  }
  m_line.append(bytes);
}

void CsvLineSplitter::EndLine(const Sink& sink) {
  sink(m_line, m_tooLong);
  m_line.clear();
  m_tooLong = false;
}

void CsvLineSplitter::FeedBytes(QByteArrayView piece, const Sink& sink) {
  const char* at = piece.begin();
  const char* const end = piece.end();
  while (at != end) {
    if (m_afterCr) {
      m_afterCr = false;
      if (*at == '\n') {
        ++at;
        continue;
      }
    }
    const char* stop = std::find_if(at, end, [](char c) { return c == '\r' || c == '\n'; });
    Keep(QByteArrayView(at, stop));
    if (stop == end) break;
    EndLine(sink);
    m_afterCr = *stop == '\r';
    at = stop + 1;
  }
}

void CsvLineSplitter::FeedUnits(QByteArrayView piece, const Sink& sink) {
  for (const char byte : piece) {
    m_half.append(byte);
    if (m_half.size() < 2) continue;
    const uchar high = uchar(m_half.at(m_bigEnd ? 0 : 1));
    const uchar low = uchar(m_half.at(m_bigEnd ? 1 : 0));
    const bool cr = high == 0 && low == '\r';
    const bool lf = high == 0 && low == '\n';
    const bool skip = m_afterCr && lf;
    m_afterCr = false;
    if (!skip) {
      if (cr || lf) {
        EndLine(sink);
        m_afterCr = cr;
      } else {
        Keep(m_half);
      }
    }
    m_half.clear();
  }
}

void CsvLineSplitter::Finish(const Sink& sink) {
  Keep(m_half);  // an odd last byte: the decoder refuses the line
  m_half.clear();
  if (!m_line.isEmpty() || m_tooLong) EndLine(sink);
}

DecodedCsv DecodeCsv(QByteArrayView bytes) {
  DecodedCsv decoded;
  const std::optional<CsvMark> mark = FindCsvMark(bytes);
  const QByteArrayView body = bytes.sliced(mark ? mark->size : 0);
  // Without a mark the lines choose the encoding first.
  if (mark) {
    decoded.encoding = mark->encoding;
  } else {
    CsvEncodingVote vote;
    CsvLineSplitter votes(CsvEncoding::Windows1250, body.size());
    const auto count = [&vote](QByteArrayView line, bool) { vote.Add(line); };
    votes.Feed(body, count);
    votes.Finish(count);
    decoded.encoding = vote.Result();
  }
  CsvLineSplitter lines(decoded.encoding, body.size() + 1);
  const auto read = [&decoded](QByteArrayView line, bool) {
    CsvLineText text = DecodeCsvLine(line, decoded.encoding);
    decoded.lines.append(text.text);
    if (!text.problem.isEmpty()) decoded.problems.append({int(decoded.lines.size()), text.problem});
  };
  lines.Feed(body, read);
  lines.Finish(read);
  return decoded;
}

QByteArray EncodeCsv(const QString& text, CsvEncoding encoding, CsvEncoding* used) {
  // Without a mark the bytes must read back as these very lines; where they
  // would not (the code page cannot hold a letter, or a line's bytes would
  // pass for other letters in the other encoding), the file is UTF-8 with a
  // mark instead.
  if (encoding == CsvEncoding::Windows1250 || encoding == CsvEncoding::Utf8) {
    std::optional<QByteArray> bytes;
    if (encoding == CsvEncoding::Windows1250) {
      bytes = EncodeAnsi(text);
    } else {
      QStringEncoder utf8(QStringConverter::Utf8);
      bytes = utf8.encode(text);
      if (utf8.hasError()) bytes.reset();
    }
    if (bytes) {
      const DecodedCsv back = DecodeCsv(*bytes);
      if (back.problems.isEmpty() && back.lines == SplitCsvLines(text)) {
        if (used) *used = encoding;
        return *bytes;
      }
    }
    encoding = CsvEncoding::Utf8Bom;
  }
  if (used) *used = encoding;
  QStringEncoder unicode(UnicodeOf(encoding));
  return Mark(encoding) + QByteArray(unicode.encode(text));
}

QStringList SplitCsvLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < size) lines.append(text.mid(start));
  return lines;
}

QString JoinCsvLines(const QStringList& lines) {
  QString text;
  qsizetype size = 0;
  for (const QString& line : lines) size += line.size() + 2;
  text.reserve(size);
  for (const QString& line : lines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  return text;
}

QString FormatCsvAmount(Money amount, QChar decimalSeparator) {
  const qint64 units = amount.units();
  const quint64 magnitude =
      units < 0 ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
  QString text = QString::number(magnitude / Money::kUnitsPerEuro);
  QString fraction =
      QStringLiteral("%1").arg(magnitude % Money::kUnitsPerEuro, 4, 10, QLatin1Char('0'));
  while (fraction.endsWith(u'0')) fraction.chop(1);
  if (!fraction.isEmpty()) text += decimalSeparator + fraction;
  return units < 0 ? u'-' + text : text;
}

QString FormatPayerCsvLine(const PayerCsvRecord& r, QChar decimalSeparator) {
  const QString amount = r.znesek ? FormatCsvAmount(*r.znesek, decimalSeparator) : QString();
  return QStringList{r.iban,  r.naziv, r.naslov, r.kraj, r.kodanamena,
                     r.namen, r.ref1,  r.ref2,   amount}
      .join(u';');
}

std::variant<PayerCsvRecord, CsvLineProblem> ParsePayerCsvLine(QStringView line,
                                                               QChar decimalSeparator,
                                                               QString* problem) {
  const auto refuse = [problem](CsvLineProblem kind, const QString& why) {
    if (problem) *problem = why;
    return kind;
  };
  if (line.isEmpty()) return refuse(CsvLineProblem::Empty, QStringLiteral(u"je prazna."));
  // Only the first nine fields are cut out: a line of many separators costs
  // no more than a line of nine.
  std::array<QStringView, kPayerCsvFields> fields;
  int count = 0;
  for (qsizetype start = 0; count < kPayerCsvFields;) {
    const qsizetype at = line.indexOf(u';', start);
    fields[count++] = at < 0 ? line.sliced(start) : line.sliced(start, at - start);
    if (at < 0) break;
    start = at + 1;
  }
  if (count < kPayerCsvFields)
    return refuse(CsvLineProblem::TooFewFields,
                  QStringLiteral(u"nima devetih stolpcev, ločenih s podpičjem."));
  const auto text = [&fields](int i) { return fields[i].toString(); };
  PayerCsvRecord record{text(0), text(1), text(2), text(3),     text(4),
                        text(5), text(6), text(7), std::nullopt};
  const QString amount = fields[kPayerCsvFields - 1].trimmed().toString();
  if (!amount.isEmpty()) {
    MoneyReading reading = Money::ReadWithSeparator(amount, decimalSeparator);
    if (!reading.amount) return refuse(CsvLineProblem::BadAmount, reading.problem);
    record.znesek = reading.amount;
  }
  return record;
}

}  // namespace nalogar
