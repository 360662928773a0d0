#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace nalogar {

// Keeps the window program to one run per data folder, so two windows never
// work on the same database. The first start holds a lock file in the
// folder and listens for later starts; a later start asks it to come
// forward and ends. A program that crashed leaves a lock whose process is
// gone: it is taken over, never obeyed.
class ProgramLock final : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    First,        // this program holds the folder
    Unlocked,     // the lock file could not be made (a folder that cannot be
                  // written): the program runs all the same
    Forwarded,    // the program holding the folder was asked to come forward
    Unreachable,  // a program holds the folder but could not be reached
  };

  explicit ProgramLock(const QString& dataFolder, QObject* parent = nullptr);

  Outcome Take();

  // The name the holder listens under, made from the folder's path.
  static QString ServerName(const QString& dataFolder);

 signals:
  // A later start on the same folder asked this program to come forward.
  void LaterStart();

 private:
  void Listen();
  void Answer(class QLocalSocket* socket);

  QString m_folder;
  QLockFile m_lock;
  QLocalServer m_server;
};

}  // namespace nalogar
