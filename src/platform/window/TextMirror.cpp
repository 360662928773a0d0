#include "platform/window/TextMirror.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace nalogar {

TextMirror::TextMirror(QPlainTextEdit* field)
    : QObject(field), m_field(field), m_raw(field->document()->toRawText()) {
  connect(field->document(), &QTextDocument::contentsChange, this, &TextMirror::Change);
}

void TextMirror::Change(int position, int removed, int added) {
  QTextDocument* document = m_field->document();
  if (position > m_raw.size()) {  // out of step: start again from the document
    m_raw = document->toRawText();
    return;
  }
  // The document's final paragraph separator is counted in a change that
  // replaces everything but belongs to no text.
  const int textEnd = document->characterCount() - 1;
  const int end = std::clamp(position + added, position, textEnd);
  QString inserted;
  if (end > position) {
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    inserted = cursor.selectedText();
  }
  m_raw.replace(position, std::min<qsizetype>(removed, m_raw.size() - position), inserted);
}

QString TextMirror::Raw() const {
  // A change this copy missed would show in the length; then the document
  // is read the slow way.
  if (m_raw.size() != m_field->document()->characterCount() - 1)
    return m_field->document()->toRawText();
  return m_raw;
}

QString TextMirror::PlainText(QString raw) {
  for (QChar& c : raw) {
    switch (c.unicode()) {
      case 0xfdd0:  // beginning of a frame
      case 0xfdd1:  // end of a frame
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator:
        c = u'\n';
        break;
      case QChar::Nbsp:
        c = u' ';
        break;
      default:
        break;
    }
  }
  return raw;
}

}  // namespace nalogar
