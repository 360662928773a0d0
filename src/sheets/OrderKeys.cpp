#include "sheets/OrderKeys.h"

#include <algorithm>

#include "core/Formats.h"
#include "sheets/OrderFileFields.h"
#include "sheets/OrdersJson.h"

namespace nalogar {

namespace {

// Whether a form's field asks for something to be printed: a text, or true.
bool Asks(const QJsonValue& value) {
  return value.isBool() ? value.toBool() : value.isString() && !value.toString().isEmpty();
}

// How many letters must change to make one name the other.
int EditDistance(const QString& a, const QString& b) {
  std::vector<int> row(std::size_t(b.size()) + 1);
  for (std::size_t j = 0; j < row.size(); ++j) row[j] = int(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int above = row[std::size_t(j)];
      row[std::size_t(j)] = std::min(
          {above + 1, row[std::size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row.back();
}

// What may help to find the mistake: a letter that is in no name (a
// Cyrillic "е" looks like the Latin one), and the known name it is closest
// to.
QString Hint(const QString& name, const QStringList& known) {
  QString hint;
  for (const QChar c : name) {
    if (c.unicode() > 0x7E) {
      hint += QStringLiteral(u"; znaka U+%1 nima nobeno ime polja")
                  .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
      break;
    }
  }
  if (name.size() > 40) return hint;  // no name of the file is near
  const QString lower = name.toLower();
  int best = 3;  // more than two changes is another word
  QString closest;
  for (const QString& candidate : known) {
    const int distance = EditDistance(lower, candidate.toLower());
    if (distance < best && distance * 2 < candidate.size()) {
      best = distance;
      closest = candidate;
    }
  }
  if (!closest.isEmpty()) hint += QStringLiteral(u"; ali ste mislili \"%1\"?").arg(closest);
  return hint;
}

void NoteUnknown(const QJsonObject& object, const QStringList& known, const QString& prefix,
                 std::vector<KeyNote>& notes) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (known.contains(it.key())) continue;
    notes.push_back({NameInMessage(prefix + it.key()), Hint(it.key(), known), false});
  }
}

QString InOrders(int count) {
  return QStringLiteral(u" (še v %1 %2)")
      .arg(count)
      .arg(count % 100 == 1 ? QStringLiteral(u"nalogu") : QStringLiteral(u"nalogih"));
}

}  // namespace

QString NameInMessage(const QString& name) {
  QString shown;
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else
      shown += c;
  }
  return ValueInMessage(shown);
}

std::vector<KeyNote> NoteKeys(const QJsonObject& order) {
  static const QStringList formFields = OrderFileNames(FileFieldReach::SomeForms);
  static const QStringList known = OrderFileNames(FileFieldReach::EveryForm) + formFields +
                                   OrderFileNames(FileFieldReach::PaymentDate);
  std::vector<KeyNote> notes;
  NoteUnknown(order, known, {}, notes);
  for (const QString& name : known) {
    const QStringList members = OrderFileMembers(name);
    const QJsonValue value = order.value(name);
    if (!members.isEmpty() && value.isObject())
      NoteUnknown(value.toObject(), members, name + QLatin1Char('.'), notes);
  }
  for (const QString& name : formFields) {
    if (Asks(order.value(name))) notes.push_back({name, {}, true});
  }
  return notes;
}

void KeyNotes::add(int index, const std::vector<KeyNote>& notes) {
  for (const KeyNote& note : notes) {
    const auto noted = std::find_if(m_noted.begin(), m_noted.end(),
                                    [&](const Noted& n) { return n.note == note; });
    if (noted != m_noted.end())
      ++noted->more;
    else if (note.formField || int(m_noted.size()) < kListed)
      m_noted.push_back({note, index, 0});
    else
      ++m_unlisted;
  }
}

QByteArray KeyNotes::lines(const QString& form, const QStringList& unprinted) const {
  QByteArray lines;
  for (const Noted& noted : m_noted) {
    QString message;
    if (!noted.note.formField)
      message = QStringLiteral(u"neznano ime polja");
    else if (unprinted.contains(noted.note.key))
      message = QStringLiteral(u"obrazec %1 ga ne natisne").arg(form);
    else
      continue;
    if (noted.more > 0) message += InOrders(noted.more);
    message += QStringLiteral(u", nalog ga prezre") + noted.note.hint;
    lines += FormatOrderError({noted.first, noted.note.key, message}).toUtf8() + '\n';
  }
  if (m_unlisted > 0)
    lines += QStringLiteral(u"nalogar-export: neznana imena polj, ki tu niso izpisana: še %1\n")
                 .arg(m_unlisted)
                 .toUtf8();
  return lines;
}

}  // namespace nalogar
