#include "registers/RegisterStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVarLengthArray>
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

// The positions of a table's columns in a query's rows, looked up once per
// query: by name for every row, the lookups cost more than the reading.
class Columns {
 public:
  Columns(const QSqlRecord& record, std::initializer_list<const char*> names) {
    for (const char* name : names) m_at.push_back(record.indexOf(QLatin1String(name)));
  }
  // The value of column `i` (in the order of the names) of the current row.
  QVariant value(const QSqlQuery& q, int i) const { return q.value(m_at[i]); }
  // A null text reads as empty text.
  QString text(const QSqlQuery& q, int i) const { return value(q, i).toString(); }

 private:
  QVarLengthArray<int, 12> m_at;
};

template <typename Entry, typename Read>
EntryList<Entry> Load(QSqlDatabase db, const char* sql, Read read) {
  EntryList<Entry> list;
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(sql)) {
    list.error = EngineErrorText(query.lastError());
    return list;
  }
  const auto columns = read.columns(query.record());
  while (query.next()) list.rows.append(read(query, columns));
  return list;
}

struct PayerRow {
  enum { Id, Iban, Naziv, Naslov, Kraj, Koda, Namen, Ref1, Ref2, Znesek };
  static Columns columns(const QSqlRecord& record) {
    return {
        record,
        {"id", "iban", "naziv", "naslov", "kraj", "kodanamena", "namen", "ref1", "ref2", "znesek"}};
  }
  PayerEntry operator()(const QSqlQuery& q, const Columns& c) const {
    PayerEntry p;
    p.id = c.value(q, Id).toInt();
    p.iban = c.text(q, Iban);
    p.naziv = c.text(q, Naziv);
    p.naslov = c.text(q, Naslov);
    p.kraj = c.text(q, Kraj);
    p.kodanamena = c.text(q, Koda);
    p.namen = c.text(q, Namen);
    p.ref1 = c.text(q, Ref1);
    p.ref2 = c.text(q, Ref2);
    const QVariant amount = c.value(q, Znesek);
    p.hasZnesek = !amount.isNull();
    if (p.hasZnesek) p.znesek = Money::FromUnits(amount.toLongLong());
    return p;
  }
};

struct AccountRow {
  enum { Id, Iban, Naziv, Naslov, Kraj, Bic };
  static Columns columns(const QSqlRecord& record) {
    return {record, {"id", "iban", "naziv", "naslov", "kraj", "bic"}};
  }
  AccountEntry operator()(const QSqlQuery& q, const Columns& c) const {
    return {c.value(q, Id).toInt(), c.text(q, Iban), c.text(q, Naziv),
            c.text(q, Naslov),      c.text(q, Kraj), c.text(q, Bic)};
  }
};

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
  return Load<PayerEntry>(db, kSelectPayers, PayerRow());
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

bool RunInsertPayer(QSqlQuery& query, const PayerEntry& payer) {
  BindPayer(query, payer);
  return query.exec();
}

EntryList<AccountEntry> LoadAccounts(QSqlDatabase db) {
  return Load<AccountEntry>(db, kSelectAccounts, AccountRow());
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
