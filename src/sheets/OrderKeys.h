#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace nalogar {

// A name in an order object beside the fields every form prints: one the
// orders file does not know (most likely a typo; it changes nothing, so
// it is told), or a field only some forms print holding a value that asks
// for something (a letter, "Izjava"), which a form without it leaves out.
struct KeyNote {
  QString key;             // as a message names it: "kodaNamena", "placnik.nazv"
  QString hint;            // for an unknown name: "; ali ste mislili …"
  bool formField = false;  // a field only some forms print

  friend bool operator==(const KeyNote&, const KeyNote&) = default;
};

// A name as a one-line message quotes it: control characters as JSON
// escapes, a long one cut.
QString NameInMessage(const QString& name);

// The notes of one order object, in the order of its names.
std::vector<KeyNote> NoteKeys(const QJsonObject& order);

// The notes of a whole file: each name once, with the first order that
// gave it and how many more did, so a name mistyped in every order of a
// long file is one line. Past kListed different unknown names the rest are
// only counted, so memory stays small whatever the file holds.
class KeyNotes {
 public:
  static constexpr int kListed = 50;

  void add(int index, const std::vector<KeyNote>& notes);
  // The warnings for a run on form `form`, which does not print the fields
  // `unprinted` (none where no form prints, as for the payload: only
  // unknown names), a line each in FormatOrderError's form.
  QByteArray lines(const QString& form, const QStringList& unprinted) const;

 private:
  struct Noted {
    KeyNote note;
    int first = 0;
    int more = 0;
  };
  std::vector<Noted> m_noted;
  qint64 m_unlisted = 0;
};

}  // namespace nalogar
