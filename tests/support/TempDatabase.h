#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

namespace nalogar::test {

// A fresh database of the current schema version in a temporary folder,
// opened under the program's connection name ("podatki") exactly as the main
// window opens it. The connection is closed and the folder removed when the
// object goes. ok() and error() tell whether the preparation worked.
class TempDatabase {
 public:
  TempDatabase();
  ~TempDatabase();
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;

  bool ok() const { return m_error.isEmpty(); }
  const QString& error() const { return m_error; }
  QString path() const { return m_path; }
  QSqlDatabase db() const;

 private:
  QTemporaryDir m_dir;
  QString m_path;
  QString m_error;
};

}  // namespace nalogar::test
