#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "platform/db/Database.h"

// The record of finished print jobs in the program's database: when, which
// form, where to, how many sheets, a short description, what was refused,
// and the orders as they printed (an orders file, so that a job can be
// printed again or handed to the export command). A job stands on its own:
// deleting a payer or an account changes no recorded job.
namespace nalogar {

inline constexpr const char* kHistoryTable = "zgodovina";
inline constexpr const char* kCreateHistoryTable =
    "CREATE TABLE zgodovina (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "cas TEXT NOT NULL, obrazec TEXT NOT NULL, cilj TEXT NOT NULL, kam TEXT, "
    "listov INTEGER NOT NULL, opis TEXT, zavrnjeno TEXT, nalogi BLOB NOT NULL)";
inline constexpr const char* kCreateHistoryIndex = "CREATE INDEX zgodovina_cas ON zgodovina (cas)";

// Where a job went, as the table keeps it.
enum class HistoryTarget { Printer, Preview, Pdf, Png };

struct HistoryJob {
  qint64 id = 0;
  QDateTime when;  // kept in UTC, shown in local time
  QString form;    // the export command's name of the form: "qr1"
  HistoryTarget target = HistoryTarget::Printer;
  QString place;  // the printer's name or the file's path; empty for a preview
  int sheets = 0;
  QString description;  // the recipient and the number of orders
  QString refused;      // what was refused, a line each
};

// Adds a finished job with its orders file (JSON).
DbError RecordJob(const HistoryJob& job, const QByteArray& orders);

// Every recorded job without its orders, newest first.
std::optional<std::vector<HistoryJob>> ReadHistory(DbError& error);

// The orders file of one job; nothing (with the reason) when it is gone.
std::optional<QByteArray> ReadJobOrders(qint64 id, DbError& error);

// Removes the jobs recorded before `before`; says how many went.
DbError ForgetJobsBefore(const QDateTime& before, int* removed = nullptr);

}  // namespace nalogar
