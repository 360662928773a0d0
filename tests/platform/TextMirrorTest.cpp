/*
 * Checks that a TextMirror attached to a QPlainTextEdit keeps a raw copy whose plain-text form
 * matches the field, from the start, after each of 400 random edits, and after the field is
 * cleared. The edits are inserts, deletions, undo, redo, typed keys and replacing the whole text.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>

#include "platform/window/TextMirror.h"

using nalogar::TextMirror;

namespace {

QString Mirrored(const TextMirror& mirror) { return TextMirror::PlainText(mirror.Raw()); }

}  // namespace

TEST(TextMirror, FollowsEveryKindOfEdit) {
  QPlainTextEdit field;
  field.setPlainText("Začetno besedilo\nz dvema vrsticama");
  const TextMirror mirror(&field);
  EXPECT_EQ(Mirrored(mirror), field.toPlainText());

  // A fixed seed makes the same edits happen on every run, so a failing step number always points
  // at the same edit.
  QRandomGenerator random(19);
  const QStringList pieces = {"a",         "čšž", "\n", "dve\nvrstici\n",   QString(QChar::Nbsp),
                              "\r\nkonec", "\t",  "",   "€ in „narekovaji“"};
  for (int step = 0; step < 400; ++step) {
    QTextCursor cursor(field.document());
    // characterCount includes the closing paragraph separator, so one less is the last cursor
    // position; at then ranges over 0..length inclusive.
    const int length = field.document()->characterCount() - 1;
    const int at = random.bounded(length + 1);
    cursor.setPosition(at);
    switch (random.bounded(6)) {
      case 0:
      case 1:
        cursor.insertText(pieces[random.bounded(pieces.size())]);
        break;
      case 2:
        // std::min keeps the selection's end inside the document when the random span would reach
        // past it.
        cursor.setPosition(std::min(length, at + random.bounded(12)), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
      case 3:
        field.undo();
        break;
      case 4:
        field.setTextCursor(cursor);
        QTest::keyClicks(&field, "Tipkano ");
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_Delete);
        break;
      default:
        // About one in twenty of these steps replaces the whole text with two lines or with
        // nothing; the rest redo.
        if (random.bounded(20) == 0)
          field.setPlainText(random.bounded(2) ? "Novo\nbesedilo" : "");
        else
          field.redo();
        break;
    }
    ASSERT_EQ(Mirrored(mirror), field.toPlainText()) << "step " << step;
  }
  field.clear();
  EXPECT_EQ(Mirrored(mirror), QString());
}
