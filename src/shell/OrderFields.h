#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>

#include <optional>

#include "core/Money.h"

// The entry fields of an order, shared by every window that holds one. Each
// tells the user's typing, pasting and dropping from a text the program sets:
// limits and refusals hold for the user only, so a value picked from a
// register stays whole. Control characters (line breaks, tabs) become blanks
// however the text arrives, so a field stays one line on the sheet and in the
// QR symbol. A text the field cannot use is kept, shown on a red ground with
// the reason as its hint, and given by problem(). A text that can be used
// but that a check doubts (a wrong check digit) is shown on an amber ground
// with the warning as its hint; it is never refused.
namespace nalogar {

class OrderField : public QLineEdit {
  Q_OBJECT

 public:
  // Why the text cannot be used; empty when it can.
  QString problem() const { return m_problem; }

  // What a check doubts about the text; empty when nothing. A problem is
  // shown before a warning.
  QString warning() const { return m_warning; }
  void setWarning(const QString& warning);

 signals:
  // The user's change was refused (a letter in an account, say); the text
  // says why. The field also shows it beside itself.
  void refused(const QString& reason);

 protected:
  explicit OrderField(QWidget* parent);

  // Fixes up a change (cursor is the text cursor's position) or refuses it.
  // typed: the user made it; previous: the text before it.
  virtual QValidator::State Adjust(QString& text, int& cursor, bool typed,
                                   const QString& previous) const = 0;
  // Why a text cannot be used; empty when it can.
  virtual QString ProblemOf(const QString& text) const;
  // What the user is told when Adjust refuses a change.
  virtual QString RefusalText() const;

  bool event(QEvent* event) override;

 private:
  class Validator;

  QValidator::State Validate(QString& text, int& cursor);
  void TextChanged(const QString& text);
  void ShowMarks();

  bool m_userInput = false;
  QString m_previous;
  QString m_problem;
  QString m_warning;
  bool m_marked = false;
  QString m_hint;  // the field's own hint, shown again once nothing is marked
};

// A line of text. The limit holds for typing and pasting (a paste is cut to
// fit, as a typed line would be); a longer text the program sets stays whole.
class OrderTextField : public OrderField {
  Q_OBJECT

 public:
  enum class Letters { AsTyped, Capitals };

  OrderTextField(int typingLimit, QWidget* parent = nullptr, Letters letters = Letters::AsTyped);

  int typingLimit() const { return m_limit; }

 protected:
  QValidator::State Adjust(QString& text, int& cursor, bool typed,
                           const QString& previous) const override;

 private:
  int m_limit;
  Letters m_letters;
};

// An account: the 15 digits after a fixed "SI56" shown beside the field. An
// IBAN typed or pasted with its "SI56" and blanks ("SI56 0510 0801 0486 081")
// goes in as its digits; a shorter number is allowed (it prints as typed).
// The user cannot type or paste what cannot be an account; a text the
// program sets that is not one is shown as a problem.
class AccountField : public OrderField {
  Q_OBJECT

 public:
  static constexpr int kDigits = 15;

  explicit AccountField(QWidget* parent = nullptr);

  // The digits of an account written as an IBAN or as digits, with blanks
  // or without; nothing when the text cannot be an account.
  static std::optional<QString> AccountDigits(const QString& text);

 protected:
  QValidator::State Adjust(QString& text, int& cursor, bool typed,
                           const QString& previous) const override;
  QString ProblemOf(const QString& text) const override;
  QString RefusalText() const override;
};

// An amount in euro as a Slovenian user writes it: "1.234,56", "1234,56",
// "12,5", "1.000.000". It takes digits, dots, commas and blanks and never
// cuts or changes what it is given; an amount it cannot read (an ambiguous
// "12.500", three decimals, more than a payment order holds) stays as typed
// and is shown as a problem. When the user leaves it, an amount it reads is
// shown in the one format of the screens and forms ("1.234,56").
class AmountField : public OrderField {
  Q_OBJECT

 public:
  // What an empty field means: a zero amount (an order) or no amount (a
  // payer who has none).
  enum class Blank { Zero, None };

  explicit AmountField(Blank blank, QWidget* parent = nullptr);

  // The amount; nothing when the field is empty and means no amount, or
  // when it holds a problem.
  std::optional<Money> amount() const;
  // Shows an amount; nothing shows an empty field, or zero where empty means
  // zero.
  void setAmount(std::optional<Money> amount);

  // The reason a text is not an amount this field takes; empty when it is.
  static QString AmountProblem(const QString& text);

 protected:
  QValidator::State Adjust(QString& text, int& cursor, bool typed,
                           const QString& previous) const override;
  QString ProblemOf(const QString& text) const override;
  QString RefusalText() const override;

 private:
  void ShowTidy();

  Blank m_blank;
};

// Marks any entry control with a check's warning (amber ground, the warning
// as its hint), or clears the mark when `warning` is empty; the control's own
// hint comes back then. Order fields and lists (an account list, the purpose
// codes) alike. A line edit the user is typing in (it has the focus and the
// user has not `finished` with it) gets a new mark only once they leave it,
// since a number half typed is no mistake yet; a mark it has follows the
// typing, so it clears as soon as the text is right.
void ShowFieldWarning(QWidget* control, const QString& warning, bool finished = true);
// The warning a control is marked with; empty when none.
QString FieldWarningOf(const QWidget* control);

}  // namespace nalogar
