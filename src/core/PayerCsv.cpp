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

// Column sizes of `placniki`, in field order; the account (-1) and the
// amount are read whole, since cutting them would make another one.
constexpr std::array<int, kPayerCsvFields - 1> kFieldLengths = {-1, 50, 50, 50, 4, 50, 4, 30};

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

// A mark at the start is the caller's business: what follows it is text.
QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes) {
  return QStringDecoder(encoding, QStringConverter::Flag::ConvertInitialBom).decode(bytes);
}

QString DecodeAnsi(QByteArrayView bytes) {
  return DecodeCodePage(bytes, kAnsiCodec, QStringConverter::Flag::ConvertInitialBom)
      .value_or(QString());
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
  if ((u >= 0x20 && u < 0x7f) || u == u'\t' || u == u'\r' || u == u'\n') return 0;
  if (kSlovenian.contains(c)) return 0;
  if (c.isLetter() || u == QChar::Nbsp) return 1;
  return 3;
}

int Unlikeliness(const QString& text) {
  int sum = 0;
  for (const QChar c : text) sum += Unlikeliness(c);
  return sum;
}

// Bytes without a mark that are valid UTF-8 and hold more than ASCII could
// still be Windows-1250: the reading with the more ordinary letters wins
// ("ČŠ" in the code page is valid UTF-8 for a rare "Ȋ"), a tie goes to
// UTF-8.
std::optional<QString> DecodeUnmarkedUtf8(QByteArrayView bytes) {
  if (IsAscii(bytes)) return std::nullopt;
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return std::nullopt;
  if (Unlikeliness(text) > Unlikeliness(DecodeAnsi(bytes))) return std::nullopt;
  return text;
}

}  // namespace

DecodedCsv DecodeCsv(const QByteArray& bytes) {
  for (const CsvEncoding encoding :
       {CsvEncoding::Utf8Bom, CsvEncoding::Utf16LeBom, CsvEncoding::Utf16BeBom}) {
    const QByteArray mark = Mark(encoding);
    if (bytes.startsWith(mark)) {
      const QByteArrayView body = QByteArrayView(bytes).sliced(mark.size());
      return {Decode(UnicodeOf(encoding), body), encoding};
    }
  }
  if (std::optional<QString> utf8 = DecodeUnmarkedUtf8(bytes))
    return {std::move(*utf8), CsvEncoding::Utf8};
  return {DecodeAnsi(bytes), CsvEncoding::Windows1250};
}

QByteArray EncodeCsv(const QString& text, CsvEncoding encoding, CsvEncoding* used) {
  // Without a mark the bytes must read back as this very text; where they
  // would not (the code page cannot hold a letter, or its bytes would pass
  // for other letters in UTF-8), the file is UTF-8 with a mark instead.
  if (encoding == CsvEncoding::Windows1250 || encoding == CsvEncoding::Utf8) {
    std::optional<QByteArray> bytes;
    if (encoding == CsvEncoding::Windows1250) {
      bytes = EncodeAnsi(text);
    } else {
      QStringEncoder utf8(QStringConverter::Utf8);
      bytes = utf8.encode(text);
      if (utf8.hasError()) bytes.reset();
    }
    if (bytes && DecodeCsv(*bytes).text == text) {
      if (used) *used = encoding;
      return *bytes;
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

std::variant<PayerCsvRecord, CsvLineProblem> ParsePayerCsvLine(const QString& line,
                                                               QChar decimalSeparator,
                                                               QString* amountProblem) {
  const QStringList fields = line.split(u';');
  if (fields.size() < kPayerCsvFields) return CsvLineProblem::TooFewFields;
  const auto field = [&](int i) { return fields.at(i).left(kFieldLengths[i]); };
  PayerCsvRecord record{field(0), field(1), field(2), field(3),    field(4),
                        field(5), field(6), field(7), std::nullopt};
  const QString amount = fields.at(kPayerCsvFields - 1).trimmed();
  if (!amount.isEmpty()) {
    const LoneDot loneDot = decimalSeparator == u'.' ? LoneDot::DecimalPoint : LoneDot::Ambiguous;
    MoneyReading reading = Money::Read(amount, loneDot);
    if (!reading.amount) {
      if (amountProblem) *amountProblem = reading.problem;
      return CsvLineProblem::BadAmount;
    }
    record.znesek = reading.amount;
  }
  return record;
}

}  // namespace nalogar
