/*
 * Checks the program-wide Log: captures nest, with the innermost taking the lines, a switch turns
 * everything off, and without a capture the text goes to stderr.
 */
#include "platform/engine/log/log.h"

#include <gtest/gtest.h>

namespace {

using engine::Log;
using engine::LogLevel;

TEST(Log, CaptureReceivesLinesWithTheirLevelAndRestoresOnExit) {
  Log::Capture outer;
  {
    Log::Capture inner;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    ASSERT_EQ(inner.Lines().size(), 3u);
    EXPECT_EQ(inner.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(inner.Lines()[2].message, "three");
    EXPECT_TRUE(inner.Contains(LogLevel::Error, "thr"));
    EXPECT_FALSE(inner.Contains(LogLevel::Info, "three"));
  }
  Log::Info("after");
  // The three lines above went to the inner capture alone.
  ASSERT_EQ(outer.Lines().size(), 1u);
  EXPECT_EQ(outer.Lines()[0].message, "after");
}

TEST(Log, DisabledLogWritesAndCapturesNothing) {
  Log::Capture capture;
  Log::SetEnabled(false);
  EXPECT_FALSE(Log::Enabled());
  Log::Error("hidden");
  // The switch is shared by the whole program, so it must be back on for later tests.
  Log::SetEnabled(true);
  Log::Info("shown");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].message, "shown");
}

TEST(Log, DefaultDestinationIsStderr) {
  testing::internal::CaptureStderr();
  // The view ends where a space follows and not a null, so a writer that ignored its length would
  // print more.
  Log::Warning(std::string_view("disk \0full", 10).substr(0, 4));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] disk\n");
}

TEST(Log, StderrThatIsNoTerminalGetsThePlainText) {
  testing::internal::CaptureStderr();
  Log::Info("<color=#FFCC33FF><b>[0.04][Server]</b></color> up");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] [0.04][Server] up\n");
}

}  // namespace
