#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdlib>

namespace nalogar::test {

// Makes `home` the home of this process and of what it starts, so that no
// test reads or writes the developer's own settings, data folder or log.
inline void UseTemporaryHome(const QTemporaryDir& home) {
  const QByteArray root = home.path().toLocal8Bit();
  setenv("HOME", root.constData(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
  setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
  setenv("XDG_CACHE_HOME", (root + "/.cache").constData(), 1);
}

}  // namespace nalogar::test
