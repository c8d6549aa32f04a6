/*
 * Covers the application's global switches and the rule for which addresses are handed to the URL
 * opener. The opener is replaced by one that records, so nothing is really opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/Application.h"
#include "platform/text/Log.h"

using namespace Ostrel::Framework;

namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The opener holds a reference to a local vector of the test, so it must not stay installed
    // once the test is over.
    Application::SetUrlOpener(nullptr);
    Application::Reset();
  }
};

TEST_F(ApplicationTest, OnlyWebAndStoreAddressesArePassedOn) {
  RecordingLogSink log;
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& a) { opened.push_back(a); });
  struct Case {
    const char* address;
    bool passed;
  };
  // The capital HTTP row shows that the scheme is matched regardless of case. An accepted scheme
  // is not enough: a space, a line break or nothing after the slashes is refused.
  const Case cases[] = {
      {"https://example.org/korvane", true},
      {"market://details?id=org.example.korvane", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"https://", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(Application::OpenURL(c.address), c.passed) << c.address;
    if (c.passed) expected.push_back(c.address);
  }
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(Application::OpenedUrls(), expected);
  // Six of the ten rows are refused, with one error each; a new refused row changes this number.
  EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

TEST_F(ApplicationTest, QuitFrameRateAndDensity) {
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  Application::SetVSyncCount(0);
  Application::SetTargetFrameRate(120);
  EXPECT_EQ(Application::TargetFrameRate(), 120);
  Application::SetTargetFrameRate(-1);
  EXPECT_EQ(Application::TargetFrameRate(), Application::DEFAULT_FRAME_RATE);
  // The frame rate calls must leave the earlier VSync setting alone.
  EXPECT_EQ(Application::VSyncCount(), 0);
  Application::SetScreenDpi(480);
  EXPECT_EQ(Application::ScreenDpi(), 480);
  Application::SetScreenDpi(0);  // unknown: the baseline
  EXPECT_EQ(Application::ScreenDpi(), Application::DEFAULT_DPI);
  Application::SetDevelopmentEnvironment(true);
  EXPECT_TRUE(Application::IsDevelopmentEnvironment());
  Application::SetDevelopmentEnvironment(false);
  EXPECT_FALSE(Application::IsDevelopmentEnvironment());
}

}  // namespace
