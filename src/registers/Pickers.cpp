#include "registers/Pickers.h"

#include <QDialog>

#include <utility>

#include "platform/db/Database.h"
#include "registers/Placniki.h"
#include "registers/Racuni.h"
#include "registers/RegisterStore.h"

namespace nalogar {

namespace {

PayerPicker& PayerSeam() {
  static PayerPicker picker;
  return picker;
}

AccountPicker& AccountSeam() {
  static AccountPicker picker;
  return picker;
}

}  // namespace

void SetPayerPicker(PayerPicker picker) { PayerSeam() = std::move(picker); }
void SetAccountPicker(AccountPicker picker) { AccountSeam() = std::move(picker); }

// The register in selection mode, shown modally; the current row on OK.
template <typename Window, typename Entry>
std::optional<Entry> PickFrom(QWidget* parent) {
  Window window(parent);
  window.SetIzbira(true);
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return window.CurrentEntry();
}

std::optional<PayerEntry> PickPayer(QWidget* parent) {
  if (PayerSeam()) return PayerSeam()(parent);
  return PickFrom<TAPlacniki, PayerEntry>(parent);
}

std::optional<AccountEntry> PickAccount(QWidget* parent) {
  if (AccountSeam()) return AccountSeam()(parent);
  return PickFrom<TARacuni, AccountEntry>(parent);
}

std::optional<QString> StorePayer(const PayerEntry& payer) {
  return InsertPayer(Database(), payer);
}

QList<AccountEntry> OwnAccounts(QString* error) {
  EntryList<AccountEntry> list = LoadAccounts(Database());
  if (error && list.error) *error = *list.error;
  return list.rows;
}

QList<PayerEntry> AllPayers(QString* error) {
  EntryList<PayerEntry> list = LoadPayers(Database());
  if (error && list.error) *error = *list.error;
  return list.rows;
}

}  // namespace nalogar
