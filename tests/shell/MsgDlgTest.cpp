#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include "shell/MsgDlg.h"

using namespace nalogar;

namespace {

// Runs `act` on the dialog once it is shown modally, then returns what the
// real ShowDialog returned: the whole path a user takes, without a wait.
bool ShowAnd(const QString& text, DialogKind kind, bool okOnly,
             const std::function<void(QWidget*)>& act) {
  QTimer::singleShot(0, [act] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    act(dialog);
  });
  return ShowDialog(text, kind, okOnly);
}

std::function<void(QWidget*)> Key(Qt::Key key) {
  return [key](QWidget* dialog) { QTest::keyClick(dialog, key); };
}

std::function<void(QWidget*)> Click(const char* button) {
  return [button](QWidget* dialog) {
    auto* b = dialog->findChild<QPushButton*>(button);
    ASSERT_TRUE(b && b->isVisible()) << button;
    b->click();
  };
}

TEST(MsgDlg, KeysAndButtonsGiveTheirAnswers) {
  struct Case {
    bool okOnly;
    std::function<void(QWidget*)> act;
    bool expected;
    const char* what;
  };
  const Case cases[] = {
      {false, Key(Qt::Key_Return), true, "question, Enter"},
      {false, Key(Qt::Key_Enter), true, "question, keypad Enter"},
      {false, Key(Qt::Key_Escape), false, "question, Escape"},
      {false, Click("sbDa"), true, "question, Da"},
      {false, Click("sbNe"), false, "question, Ne"},
      {true, Key(Qt::Key_Return), false, "message, Enter is OK, not Da"},
      {true, Key(Qt::Key_Escape), false, "message, Escape"},
      {true, Click("sbOK"), false, "message, OK"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShowAnd("Želite nadaljevati?", DialogKind::Confirmation, c.okOnly, c.act), c.expected)
        << c.what;
}

TEST(MsgDlg, EnterPressesTheFocusedButton) {
  struct Case {
    bool okOnly;
    const char* focus;  // nullptr: the focus on no button
    bool expected;
  };
  const Case cases[] = {{false, "sbNe", false},
                        {false, "sbDa", true},
                        {false, nullptr, true},
                        {true, "sbOK", false},
                        {true, nullptr, false}};
  for (const Case& c : cases) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      const bool answer = ShowAnd("Zbrišem VSE plačnike?", DialogKind::Confirmation, c.okOnly,
                                  [&c, key](QWidget* dialog) {
                                    if (c.focus) {
                                      dialog->findChild<QPushButton*>(c.focus)->setFocus();
                                    } else {
                                      dialog->findChild<QLabel*>("lblTekst")->setFocus();
                                    }
                                    QTest::keyClick(dialog, key);
                                  });
      EXPECT_EQ(answer, c.expected) << (c.focus ? c.focus : "no button") << " " << c.okOnly;
    }
  }
}

TEST(MsgDlg, EachKindHasItsCaptionIconAndButtons) {
  struct Case {
    int kind;
    const char* caption;
    const char* icon;
  };
  const Case cases[] = {{0, "Opozorilo", "imgWarning"},
                        {1, "Napaka", "imgError"},
                        {2, "Informacija", "imgInformation"},
                        {3, "Potrditev", "imgConfirmation"},
                        {7, "Dlg", nullptr}};
  for (const Case& c : cases) {
    for (bool okOnly : {true, false}) {
      TDlg dialog("Besedilo", static_cast<DialogKind>(c.kind), okOnly);
      dialog.show();
      EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
      QStringList visibleIcons;
      for (const char* name : {"imgWarning", "imgError", "imgInformation", "imgConfirmation"}) {
        if (dialog.findChild<QLabel*>(name)->isVisible()) visibleIcons << name;
      }
      EXPECT_EQ(visibleIcons, c.icon ? QStringList{c.icon} : QStringList{}) << c.kind;
      EXPECT_EQ(dialog.findChild<QPushButton*>("sbOK")->isVisible(), okOnly);
      EXPECT_EQ(dialog.findChild<QPushButton*>("sbDa")->isVisible(), !okOnly);
      EXPECT_EQ(dialog.findChild<QPushButton*>("sbNe")->isVisible(), !okOnly);
      EXPECT_EQ(dialog.findChild<QPushButton*>("sbDa")->text(), "&Da");
      EXPECT_EQ(dialog.findChild<QPushButton*>("sbNe")->text(), "&Ne");
    }
  }
}

TEST(MsgDlg, SizesItselfToTheText) {
  const QRect desktop = QApplication::primaryScreen()->availableGeometry();
  {
    // 24 characters: the designed size, the text centred in a 136-pixel label.
    TDlg dialog(QString(24, 'x'), DialogKind::Information, true);
    const QLabel* label = dialog.findChild<QLabel*>("lblTekst");
    EXPECT_EQ(dialog.size(), TDlg::kDesignedSize);
    EXPECT_EQ(label->width(), 136);
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
  }
  {
    TDlg dialog("Uporabljate zadnjo verzijo.", DialogKind::Information, true);
    const QLabel* label = dialog.findChild<QLabel*>("lblTekst");
    EXPECT_EQ(dialog.size(), label->size() + QSize(90, 110));
    EXPECT_GT(label->width(), 100);
  }
  {
    TDlg dialog("Prva vrstica\r\nDruga vrstica\r\n\r\nTretja", DialogKind::Confirmation, false);
    const QLabel* label = dialog.findChild<QLabel*>("lblTekst");
    EXPECT_GT(label->height(), 3 * label->fontMetrics().height());
    EXPECT_EQ(dialog.height(), label->height() + 110);
  }
  {
    TDlg dialog(QString(3000, 'm'), DialogKind::Error, true);
    EXPECT_EQ(dialog.width(), desktop.width() - 50);
    EXPECT_LE(dialog.height(), desktop.height() - 50);
  }
  {
    // Long texts never make the dialog smaller than designed.
    TDlg dialog(QString(25, '.'), DialogKind::Error, true);
    EXPECT_GE(dialog.width(), 200);
    EXPECT_GE(dialog.height(), 114);
  }
}

TEST(MsgDlg, TheSizesAreThoseOfTheWholeWindow) {
  for (const QString& text : {QString("Kratko"), QString("Uporabljate zadnjo verzijo."),
                              QString("Prva vrstica\nDruga vrstica\n\nTretja")}) {
    TDlg dialog(text, DialogKind::Information, true);
    const QLabel* label = dialog.findChild<QLabel*>("lblTekst");
    dialog.show();
    const QSize outer = dialog.frameGeometry().size();
    ASSERT_GT(outer.width(), dialog.width()) << "the platform gives the window no frame";
    if (text.size() <= TDlg::kShortText) {
      EXPECT_EQ(outer, TDlg::kDesignedSize) << text.toStdString();
    } else {
      EXPECT_EQ(outer, (label->size() + QSize(90, 110)).expandedTo(TDlg::kDesignedSize))
          << text.toStdString();
    }
  }
}

TEST(MsgDlg, ButtonsStayInsideTheDialog) {
  for (const QString& text : {QString("Kratko"), QString(60, 'a'), QString(3000, 'm')}) {
    TDlg dialog(text, DialogKind::Confirmation, false);
    dialog.show();
    for (const char* name : {"sbDa", "sbNe"}) {
      const QPushButton* button = dialog.findChild<QPushButton*>(name);
      const QRect inDialog(button->mapTo(&dialog, QPoint(0, 0)), button->size());
      EXPECT_TRUE(dialog.rect().contains(inDialog)) << name << " " << text.size();
    }
  }
}

}  // namespace
