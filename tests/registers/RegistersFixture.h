#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

#include "platform/db/Database.h"
#include "registers/Pickers.h"
#include "registers/RegisterList.h"
#include "registers/RegisterStore.h"
#include "support/Controls.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDatabase.h"

namespace nalogar::test {

// Payers with Slovenian letters, one without an amount, 12,5 and 100.
QList<PayerEntry> SamplePayers();
AccountEntry SampleAccount(const QString& naziv);

// Inserts the entries through the register's own statements.
void AddPayers(const QList<PayerEntry>& payers);
void AddAccount(const AccountEntry& account);

// The entries without their database keys, for comparing contents.
QList<PayerEntry> WithoutIds(QList<PayerEntry> payers);

// The whole table of a register, in its natural order.
inline QList<PayerEntry> StoredEntries(const PayerEntry*) { return LoadPayers(Database()).rows; }
inline QList<AccountEntry> StoredEntries(const AccountEntry*) {
  return LoadAccounts(Database()).rows;
}

// A register window over a fresh database, whose edit dialog answers from a
// script and records how it was opened. Shared by the payers and the own
// accounts registers, which behave alike.
template <typename Window, typename Entry>
class RegisterFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_db.ok()) << m_db.error().toStdString(); }

  std::unique_ptr<Window> Open() {
    auto window = std::make_unique<Window>();
    window->SetEntryEditor([this](QWidget*, const QString& caption, const Entry& initial,
                                  const SaveEntry<Entry>& save) {
      m_captions << caption;
      m_initials << initial;
      const std::optional<Entry> answer =
          m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
      return answer && save(*answer);
    });
    return window;
  }

  QList<Entry> Stored() { return StoredEntries(static_cast<const Entry*>(nullptr)); }

  TempDatabase m_db;
  ScriptedPresenter m_presenter;
  QList<std::optional<Entry>> m_answers;
  QStringList m_captions;
  QList<Entry> m_initials;
};

}  // namespace nalogar::test
