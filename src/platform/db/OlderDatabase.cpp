/*
 * Moves a database file left beside the program into the data folder. The file is first examined
 * through a separate read-only connection. A busy file is only logged and looked at again at the
 * next start. A file of another kind yields a message once per path. Only a file of this program
 * is moved or copied, and never over a file already in the data folder.
 */
#include "platform/db/OlderDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/DataFolder.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/settings/SettingsKeys.h"

namespace nalogar {

namespace {

QString NotReadable(const QString& path) {
  return QStringLiteral(
             u"V mapi programa je datoteka s podatki, ki je ta program ne zna prebrati (ni "
             u"njegova baza podatkov ali pa je poškodovana), zato je ostala, kjer je:\n%1\n\n"
             u"Plačnike iz starejšega programa prenesete tako, da jih v njem izvozite v "
             u"datoteko CSV, tu pa jih v seznamu plačnikov uvozite z gumbom »Uvozi«.")
      .arg(QDir::toNativeSeparators(path));
}

void Log(const QString& what, const QString& path) {
  WriteLog(what + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

}  // namespace

QString TakeOverOlderDatabase(const QString& dataFolder, const QString& programFolder) {
  const QString old = QDir(programFolder).filePath(QString::fromLatin1(kDatabaseFileName));
  const QString target = QDir(dataFolder).filePath(QString::fromLatin1(kDatabaseFileName));
  const QFileInfo oldInfo(old);
  const QFileInfo targetInfo(target);
  // QFileInfo equality compares the paths, so when both folders are one there is nothing to take
  // over.
  if (!oldInfo.isFile() || oldInfo == targetInfo) return {};
  switch (ExamineDatabaseFile(old)) {
    case FileKind::Busy:
      // Looked at again at the next start.
      Log(QStringLiteral(u"Datoteke s podatki starejše namestitve ni bilo mogoče pregledati, ker "
                         u"jo uporablja drug program"),
          old);
      return {};
    case FileKind::Other: {
      SettingsStore store;
      const QString told = oldInfo.absoluteFilePath();
      // The absolute path is remembered in the settings: the same file is told of only once, while
      // a file at another path is told of again.
      if (store.Read(keys::NeprebranaDatoteka) == told) return {};
      store.Write(keys::NeprebranaDatoteka, told);
      Log(QStringLiteral(u"Datoteka s podatki starejše namestitve ni baza tega programa"), old);
      return NotReadable(old);
    }
    case FileKind::Ours:
      break;
  }
  // The data folder's own database is never replaced, nor a link in its place.
  if (targetInfo.exists() || targetInfo.isSymLink()) {
    Log(QStringLiteral(u"Datoteka s podatki starejše namestitve ostaja, kjer je, ker ima mapa s "
                       u"podatki svojo"),
        old);
    return {};
  }
  // When the rename fails the file is copied instead, which leaves the older file where it was.
  if (!QFile::rename(old, target) && !QFile::copy(old, target)) {
    Log(QStringLiteral(u"Datoteke s podatki starejše namestitve ni bilo mogoče prenesti"), old);
    return {};
  }
  // As a new file is made: its owner's alone.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  Log(QStringLiteral(u"Datoteka s podatki starejše namestitve je prenesena v mapo s podatki"), old);
  return {};
}

}  // namespace nalogar
