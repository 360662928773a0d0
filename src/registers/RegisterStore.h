#pragma once

#include <QList>
#include <QSqlDatabase>

#include "platform/db/Database.h"
#include "registers/Pickers.h"

// The registers' statements. Every SQL text is constant and every value goes
// through a named parameter; a failure comes back as the engine's text.
namespace nalogar {

template <typename Entry>
struct EntryList {
  QList<Entry> rows;
  DbError error;
};

// "select * from placniki": the whole table in its natural order.
EntryList<PayerEntry> LoadPayers(QSqlDatabase db);
DbError InsertPayer(QSqlDatabase db, const PayerEntry& payer);
DbError UpdatePayer(QSqlDatabase db, const PayerEntry& payer);
DbError DeletePayer(QSqlDatabase db, int id);
DbError DeleteAllPayers(QSqlDatabase db);

// "select * from racuni": the whole table in its natural order.
EntryList<AccountEntry> LoadAccounts(QSqlDatabase db);
// Adds an account with an empty BIC (this register does not write it).
DbError InsertAccount(QSqlDatabase db, const AccountEntry& account);
// Changes account, name and address; the BIC stays as it was.
DbError UpdateAccount(QSqlDatabase db, const AccountEntry& account);
DbError DeleteAccount(QSqlDatabase db, int id);
DbError DeleteAllAccounts(QSqlDatabase db);

// Prepares the insert of one payer on a query, for inserting many in a row.
bool PrepareInsertPayer(class QSqlQuery& query);
// Runs a prepared insert for one payer; when it fails, query.lastError()
// says why (the caller may be another thread, which words it later).
bool RunInsertPayer(QSqlQuery& query, const PayerEntry& payer);

}  // namespace nalogar
