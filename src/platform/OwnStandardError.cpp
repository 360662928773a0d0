#include "platform/OwnStandardError.h"

#include <QtGlobal>

#include <fcntl.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace nalogar {

namespace {

#ifdef Q_OS_WIN
int Duplicate(int fd) { return _dup(fd); }
int Replace(int from, int to) { return _dup2(from, to); }
int OpenNothing() { return _open("NUL", _O_WRONLY); }
int Close(int fd) { return _close(fd); }
std::FILE* Stream(int fd) { return _fdopen(fd, "w"); }
#else
int Duplicate(int fd) { return dup(fd); }
int Replace(int from, int to) { return dup2(from, to); }
int OpenNothing() { return open("/dev/null", O_WRONLY | O_CLOEXEC); }
int Close(int fd) { return close(fd); }
std::FILE* Stream(int fd) { return fdopen(fd, "w"); }
#endif

}  // namespace

std::FILE* SetStandardErrorAside() {
  std::fflush(stderr);
  const int own = Duplicate(2);
  if (own < 0) return stderr;
  std::FILE* stream = Stream(own);
  const int nothing = OpenNothing();
  if (!stream || nothing < 0 || Replace(nothing, 2) < 0) {
    if (stream)
      std::fclose(stream);
    else
      Close(own);
    if (nothing >= 0) Close(nothing);
    return stderr;
  }
  Close(nothing);
  // Unbuffered, as standard error is: a line is out when it is written.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  return stream;
}

}  // namespace nalogar
