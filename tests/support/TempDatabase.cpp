#include "support/TempDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace nalogar::test {

TempDatabase::TempDatabase() : m_path(m_dir.filePath(kDatabaseFileName)) {
  if (!m_dir.isValid()) {
    m_error = "no temporary folder";
    return;
  }
  const SchemaResult result = PrepareDatabase(m_path);
  if (result.error) {
    m_error = *result.error;
  } else if (result.version != kSchemaVersion) {
    m_error = QString("schema version %1").arg(result.version);
  }
}

TempDatabase::~TempDatabase() { CloseDatabase(); }

QSqlDatabase TempDatabase::db() const { return Database(); }

}  // namespace nalogar::test
