#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;

namespace nalogar {

// A copy of a multi-line field's text kept up to date as it is edited, so
// that taking the text costs nothing on the window thread however long it
// is: reading a field of 10 MB out of its document takes a third of a
// second. Raw() is the document's own text (paragraph separators, no-break
// spaces); PlainText() turns it into what the field's toPlainText() gives,
// and may run on any thread.
class TextMirror final : public QObject {
 public:
  explicit TextMirror(QPlainTextEdit* field);

  // The field's text as the document holds it; shares its data, so taking
  // it is cheap.
  QString Raw() const;
  static QString PlainText(QString raw);

 private:
  void Change(int position, int removed, int added);

  QPlainTextEdit* m_field;
  QString m_raw;
};

}  // namespace nalogar
