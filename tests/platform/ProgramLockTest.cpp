/*
 * Tests ProgramLock, which lets one program run per data folder. The first Take on a folder
 * returns First. A later Take on the same folder returns Forwarded, and the first lock emits
 * LaterStart once. A different folder is taken independently. A lock file held by a plain
 * QLockFile that nobody answers gives Unreachable, and that lock is left alone.
 */
#include <gtest/gtest.h>

#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ProgramLock.h"

using namespace nalogar;

namespace {

TEST(ProgramLock, ALaterStartOnTheSameFolderCallsTheFirstForward) {
  QTemporaryDir folder;
  QTemporaryDir other;
  ProgramLock first(folder.path());
  ASSERT_EQ(first.Take(), ProgramLock::Outcome::First);
  // The spy is set up before the later start, so its forwarded call is counted.
  QSignalSpy called(&first, &ProgramLock::LaterStart);

  ProgramLock later(folder.path());
  EXPECT_EQ(later.Take(), ProgramLock::Outcome::Forwarded);
  // wait() runs the event loop for up to 3 s until the signal arrives.
  EXPECT_TRUE(called.wait(3000));
  EXPECT_EQ(called.count(), 1);

  // Another data folder is another program's.
  ProgramLock elsewhere(other.path());
  EXPECT_EQ(elsewhere.Take(), ProgramLock::Outcome::First);
  // Gives any stray signal 100 ms to arrive before checking the count is still 1.
  QTest::qWait(100);
  EXPECT_EQ(called.count(), 1);
}

// A holder that does not answer is not replaced: the later start says so.
TEST(ProgramLock, AHolderThatDoesNotAnswerIsNotTakenOver) {
  QTemporaryDir folder;
  // Holds the lock file under the name the test expects ProgramLock to use, with no program behind
  // it to answer.
  QLockFile held(folder.filePath("nalogar.lock"));
  ASSERT_TRUE(held.tryLock(0));
  ProgramLock later(folder.path());
  EXPECT_EQ(later.Take(), ProgramLock::Outcome::Unreachable);
  // The later start must not have broken the existing lock.
  EXPECT_TRUE(held.isLocked());
}

}  // namespace
