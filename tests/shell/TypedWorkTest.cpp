#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "shell/TypedWork.h"

using nalogar::KeepTypedWorkOnEscape;

namespace {

// A window with a field of each kind, some of them filled before it opens.
struct Window {
  Window() {
    auto* layout = new QVBoxLayout(&dialog);
    name = new QLineEdit(&dialog);
    reference = new QLineEdit("SI12", &dialog);
    text = new QPlainTextEdit(&dialog);
    code = new QComboBox(&dialog);
    code->setEditable(true);
    code->addItems({"PRCP", "RENT"});
    date = new QDateEdit(QDate(2024, 5, 1), &dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{name, reference, text, code, date})
      layout->addWidget(w);
    KeepTypedWorkOnEscape(&dialog);
  }
  QDialog dialog;
  QLineEdit* name;
  QLineEdit* reference;
  QPlainTextEdit* text;
  QComboBox* code;
  QDateEdit* date;
};

TEST(TypedWork, EscapeClosesOnlyAWindowWithoutTypedWork) {
  struct Case {
    const char* what;
    std::function<void(Window&)> work;
    bool closes;
  };
  const Case cases[] = {
      {"nothing typed", [](Window&) {}, true},
      {"a name typed", [](Window& w) { QTest::keyClicks(w.name, "Jana"); }, false},
      {"a message typed", [](Window& w) { QTest::keyClicks(w.text, "Pozdravljeni"); }, false},
      {"a filled field changed", [](Window& w) { w.reference->setText("SI00"); }, false},
      {"a code picked", [](Window& w) { w.code->setCurrentIndex(1); }, false},
      {"a date changed", [](Window& w) { w.date->setDate(QDate(2024, 6, 1)); }, false},
      {"typed and erased again",
       [](Window& w) {
         QTest::keyClicks(w.name, "J");
         QTest::keyClick(w.name, Qt::Key_Backspace);
       },
       true},
  };
  for (const Case& c : cases) {
    Window w;
    w.dialog.show();
    w.name->setFocus();
    c.work(w);
    QTest::keyClick(w.name, Qt::Key_Escape);
    EXPECT_EQ(!w.dialog.isVisible(), c.closes) << c.what;
    // The window's own ways of closing always close it.
    w.dialog.reject();
    EXPECT_FALSE(w.dialog.isVisible()) << c.what;
  }
}

}  // namespace
