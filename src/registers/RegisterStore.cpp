#include "registers/RegisterStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <utility>

namespace nalogar {

namespace {

constexpr const char* kSelectPayers = "select * from placniki";
constexpr const char* kInsertPayer =
    "insert into placniki (iban, naziv, naslov, kraj, kodanamena, namen, ref1, ref2, znesek) "
    "values (:iban, :naziv, :naslov, :kraj, :kodanamena, :namen, :ref1, :ref2, :znesek)";
constexpr const char* kUpdatePayer =
    "update placniki set iban=:iban, naziv=:naziv, naslov=:naslov, kraj=:kraj, "
    "kodanamena=:kodanamena, namen=:namen, ref1=:ref1, ref2=:ref2, znesek=:znesek where id=:id";
constexpr const char* kDeletePayer = "delete from placniki where id=:id";
constexpr const char* kDeleteAllPayers = "delete from placniki";

constexpr const char* kSelectAccounts = "select * from racuni";
constexpr const char* kInsertAccount =
    "insert into racuni (iban, naziv, naslov, kraj) values (:iban, :naziv, :naslov, :kraj)";
constexpr const char* kUpdateAccount =
    "update racuni set iban=:iban, naziv=:naziv, naslov=:naslov, kraj=:kraj where id=:id";
constexpr const char* kDeleteAccount = "delete from racuni where id=:id";
constexpr const char* kDeleteAllAccounts = "delete from racuni";

using Binding = std::pair<const char*, QVariant>;

// A null text reads as empty text.
QString Text(const QSqlQuery& q, const char* column) { return q.value(column).toString(); }

DbError Run(QSqlQuery& query) {
  if (query.exec()) return std::nullopt;
  return EngineErrorText(query.lastError());
}

DbError Execute(QSqlDatabase db, const char* sql, std::initializer_list<Binding> bindings) {
  QSqlQuery query(db);
  if (!query.prepare(sql)) return EngineErrorText(query.lastError());
  for (const auto& [name, value] : bindings) query.bindValue(name, value);
  return Run(query);
}

template <typename Entry, typename Read>
EntryList<Entry> Load(QSqlDatabase db, const char* sql, Read read) {
  EntryList<Entry> list;
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(sql)) {
    list.error = EngineErrorText(query.lastError());
    return list;
  }
  while (query.next()) list.rows.append(read(query));
  return list;
}

PayerEntry ReadPayer(const QSqlQuery& q) {
  PayerEntry p;
  p.id = q.value("id").toInt();
  p.iban = Text(q, "iban");
  p.naziv = Text(q, "naziv");
  p.naslov = Text(q, "naslov");
  p.kraj = Text(q, "kraj");
  p.kodanamena = Text(q, "kodanamena");
  p.namen = Text(q, "namen");
  p.ref1 = Text(q, "ref1");
  p.ref2 = Text(q, "ref2");
  const QVariant amount = q.value("znesek");
  p.hasZnesek = !amount.isNull();
  if (p.hasZnesek) p.znesek = Money::FromUnits(amount.toLongLong());
  return p;
}

AccountEntry ReadAccount(const QSqlQuery& q) {
  return {q.value("id").toInt(), Text(q, "iban"), Text(q, "naziv"),
          Text(q, "naslov"),     Text(q, "kraj"), Text(q, "bic")};
}

QVariant Amount(const PayerEntry& p) {
  return p.hasZnesek ? QVariant(p.znesek.units()) : QVariant(QMetaType::fromType<qint64>());
}

// Texts go in as typed; an empty text is stored empty, never null.
QVariant Stored(const QString& text) { return text.isNull() ? QString("") : text; }

void BindPayer(QSqlQuery& q, const PayerEntry& p) {
  q.bindValue(":iban", Stored(p.iban));
  q.bindValue(":naziv", Stored(p.naziv));
  q.bindValue(":naslov", Stored(p.naslov));
  q.bindValue(":kraj", Stored(p.kraj));
  q.bindValue(":kodanamena", Stored(p.kodanamena));
  q.bindValue(":namen", Stored(p.namen));
  q.bindValue(":ref1", Stored(p.ref1));
  q.bindValue(":ref2", Stored(p.ref2));
  q.bindValue(":znesek", Amount(p));
}

DbError PayerStatement(QSqlDatabase db, const char* sql, const PayerEntry& payer, bool withId) {
  QSqlQuery query(db);
  if (!query.prepare(sql)) return EngineErrorText(query.lastError());
  BindPayer(query, payer);
  if (withId) query.bindValue(":id", payer.id);
  return Run(query);
}

}  // namespace

EntryList<PayerEntry> LoadPayers(QSqlDatabase db) {
  return Load<PayerEntry>(db, kSelectPayers, ReadPayer);
}

DbError InsertPayer(QSqlDatabase db, const PayerEntry& payer) {
  return PayerStatement(db, kInsertPayer, payer, false);
}

DbError UpdatePayer(QSqlDatabase db, const PayerEntry& payer) {
  return PayerStatement(db, kUpdatePayer, payer, true);
}

DbError DeletePayer(QSqlDatabase db, int id) { return Execute(db, kDeletePayer, {{":id", id}}); }

DbError DeleteAllPayers(QSqlDatabase db) { return Execute(db, kDeleteAllPayers, {}); }

bool PrepareInsertPayer(QSqlQuery& query) { return query.prepare(kInsertPayer); }

DbError RunInsertPayer(QSqlQuery& query, const PayerEntry& payer) {
  BindPayer(query, payer);
  return Run(query);
}

EntryList<AccountEntry> LoadAccounts(QSqlDatabase db) {
  return Load<AccountEntry>(db, kSelectAccounts, ReadAccount);
}

DbError InsertAccount(QSqlDatabase db, const AccountEntry& a) {
  return Execute(db, kInsertAccount,
                 {{":iban", Stored(a.iban)},
                  {":naziv", Stored(a.naziv)},
                  {":naslov", Stored(a.naslov)},
                  {":kraj", Stored(a.kraj)}});
}

DbError UpdateAccount(QSqlDatabase db, const AccountEntry& a) {
  return Execute(db, kUpdateAccount,
                 {{":iban", Stored(a.iban)},
                  {":naziv", Stored(a.naziv)},
                  {":naslov", Stored(a.naslov)},
                  {":kraj", Stored(a.kraj)},
                  {":id", a.id}});
}

DbError DeleteAccount(QSqlDatabase db, int id) {
  return Execute(db, kDeleteAccount, {{":id", id}});
}

DbError DeleteAllAccounts(QSqlDatabase db) { return Execute(db, kDeleteAllAccounts, {}); }

}  // namespace nalogar
