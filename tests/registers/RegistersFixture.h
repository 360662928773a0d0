#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include "registers/Pickers.h"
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

// Clicks the window's button of that object name; fails the test when absent.
void Click(QWidget* window, const char* name);

}  // namespace nalogar::test
