/*
 * Starts the notification service against a recording device and against the schedule that writes
 * a file, then checks which channels and reminders arrive there. The fixture pins the wall clock
 * to a chosen moment, so fire times can be computed exactly. A test fills the fixture's settings
 * and calls StartGame, which builds a new service, hands it those settings and starts it. The
 * device belongs to the test and outlives that service, so its contents can be read afterwards, or
 * a second start can be made on it.
 */
#include "services/NotificationService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../platform/TempDataFolder.h"
#include "core/Context.h"
#include "platform/headless/RecordingNotifications.h"
#include "platform/loop/WallClock.h"
#include "platform/sdk/LocalNotificationSchedule.h"
#include "platform/storage/Storage.h"
#include "platform/text/Log.h"
#include "services/AndroidNotificationProvider.h"
#include "services/NotificationsSettings.h"

namespace Ostrel::Game {
namespace {

using namespace Framework;
using namespace std::chrono_literals;

// A tick is 100 ns, so a day is 86,400 seconds times 10,000,000 ticks.
constexpr long long TICKS_PER_DAY = 864'000'000'000LL;

// Sets a term for the title only. The text keeps its default, which is why the game's own text is
// expected even where a title term is given. The icon stem tells the reminders apart in the
// results.
NotificationSetting Reminder(std::string titleTerm, long long ticks, std::string icon) {
  NotificationSetting n;
  n.Title.m_TermId = std::move(titleTerm);
  n.TimeSpan = ticks;
  n.SmallIconId = icon + "_small";
  n.LargeIconId = icon + "_large";
  return n;
}

class NotificationTest : public ::testing::Test {
 protected:
  NotificationTest() {
    // The source reads Now at each call, so a test moves the clock by changing that field. It
    // captures this, so the destructor has to clear it before the fixture is gone.
    WallClock::SetSource([this] { return Now; });
  }
  ~NotificationTest() override { WallClock::SetSource({}); }

  // One start of the game: the service on `device` with `settings`, initialised and started.
  void StartGame(ILocalNotifications& device) {
    // Ownership moves into the service, and this plain pointer keeps the provider reachable for
    // the Initialize call below. It is valid only while the service lives.
    AndroidNotificationProvider* provider = nullptr;
    auto owned = std::make_unique<AndroidNotificationProvider>(device);
    provider = owned.get();
    NotificationService service(std::move(owned));
    provider->Initialize(Settings);  // the settings of this test, not the store's
    service.OnStart();
  }

  NotificationsSettings Settings;
  // 55 years of 365 days, that is 20,075 days after the clock's epoch: a whole number of ticks,
  // with room on both sides for past and future delays.
  WallClock::TimePoint Now = WallClock::TimePoint{} + 24h * 365 * 55;
};

TEST_F(NotificationTest, EmptyTextsFallBackToTheGamesOwn) {
  struct Case {
    std::string channelId, channelName, description;
    std::string expectId, expectName, expectDescription;
  };
  // The first case leaves all three channel texts empty and expects the defaults; the second sets
  // all three and expects them unchanged.
  for (const Case& c :
       {Case{"", "", "", "Korvane_Game_Basic", "KorvaneGame", "Game Default Notifications"},
        Case{"Custom", "Custom name", "Custom text", "Custom", "Custom name", "Custom text"}}) {
    Settings.GameChannelId = c.channelId;
    Settings.GameChannelName = c.channelName;
    Settings.GameChannelDescription = c.description;
    // A term without a translation counts as empty.
    Settings.GameNotifications = {Reminder("", TICKS_PER_DAY, "a"),
                                  Reminder("Reminder/Title", 2 * TICKS_PER_DAY, "b")};
    RecordingNotifications device;
    StartGame(device);
    ASSERT_EQ(device.Channels().size(), 1u);
    EXPECT_EQ(device.Channels()[0].Id, c.expectId);
    EXPECT_EQ(device.Channels()[0].Name, c.expectName);
    EXPECT_EQ(device.Channels()[0].Description, c.expectDescription);
    EXPECT_EQ(device.Channels()[0].Importance, 3);
    ASSERT_EQ(device.PendingNotifications().size(), 2u);
    // The delays are one and two days, so reminder 0 is due at Now + 24h and reminder 1 at Now +
    // 48h, in the order of the settings.
    for (int i = 0; i < 2; ++i) {
      const auto& pending = device.PendingNotifications()[i];
      EXPECT_EQ(pending.ChannelId, c.expectId);
      EXPECT_EQ(pending.Notification.Title, "Korvane");
      EXPECT_EQ(pending.Notification.Text, "Let's play with nodes!");
      EXPECT_EQ(pending.Notification.FireTime, Now + 24h * (i + 1));
      EXPECT_EQ(pending.Notification.SmallIcon, std::string(i ? "b" : "a") + "_small");
      EXPECT_EQ(pending.Notification.LargeIcon, std::string(i ? "b" : "a") + "_large");
    }
    // The order matters as much as the calls: old reminders are cancelled before new ones are
    // sent, and the channel is registered before a reminder names it.
    EXPECT_EQ(device.Calls(),
              (std::vector<std::string>{"Initialize", "CancelAll", "RegisterChannel(" + c.expectId + ")",
                                        "Send(" + c.expectId + ")", "Send(" + c.expectId + ")"}));
  }
}

// The schedule file holds the reminders of the latest start only, counted from that start.
TEST_F(NotificationTest, TheScheduleFileIsReplacedAtEveryStart) {
  TempDataFolder folder;
  Settings.GameNotifications = {Reminder("", TICKS_PER_DAY, "a"), Reminder("", 3 * TICKS_PER_DAY, "b")};
  LocalNotificationSchedule device;
  // Reads the stored text and not the device object, so it shows what a later run would find. A
  // missing file and a file without notifications both give an empty list.
  auto fireTimes = [] {
    std::vector<std::string> times;
    auto text = Storage::ReadText(LocalNotificationSchedule::FILE_KEY);
    if (!text) return times;
    nlohmann::json file = nlohmann::json::parse(*text);
    EXPECT_EQ(file["channels"].size(), 1u);
    for (const auto& n : file["notifications"]) {
      EXPECT_EQ(n["channel"], "Korvane_Game_Basic");
      EXPECT_EQ(n["title"], "Korvane");
      times.push_back(n["fireTime"]);
    }
    return times;
  };
  StartGame(device);
  // A copy, so it still holds the first start's time after Now has moved on.
  const WallClock::TimePoint first = Now;
  EXPECT_EQ(fireTimes(), (std::vector<std::string>{LocalNotificationSchedule::FormatTime(first + 24h),
                                                   LocalNotificationSchedule::FormatTime(first + 72h)}));
  // Five hours later the same delays give 24 + 5 = 29 and 72 + 5 = 77 hours after the first start.
  // The old 24 and 72 must be gone, not kept beside them.
  Now += 5h;
  StartGame(device);
  EXPECT_EQ(fireTimes(), (std::vector<std::string>{LocalNotificationSchedule::FormatTime(first + 29h),
                                                   LocalNotificationSchedule::FormatTime(first + 77h)}));
  device.CancelAllNotifications();
  EXPECT_EQ(fireTimes(), std::vector<std::string>{});
  // Changes made together are stored once, at their end.
  device.BeginChanges();
  device.SendNotification({.Title = "Korvane", .FireTime = first}, "Korvane_Game_Basic");
  EXPECT_EQ(fireTimes(), std::vector<std::string>{});
  device.EndChanges();
  EXPECT_EQ(fireTimes(), std::vector<std::string>{LocalNotificationSchedule::FormatTime(first)});
}

// A delay before now, or one the clock cannot count to from now (it overflowed the clock's
// arithmetic), leaves that reminder out with an error naming the file; the others are scheduled.
TEST_F(NotificationTest, AReminderBeforeNowOrBeyondTheClockIsLeftOutAndReported) {
  using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
  // The largest delay in ticks that still fits: the clock's end is rounded down and the present
  // up, so their sum cannot pass the end. One tick more would.
  const long long longest =
      std::chrono::floor<Ticks>(WallClock::TimePoint::max().time_since_epoch()).count() -
      std::chrono::ceil<Ticks>(Now.time_since_epoch()).count();
  // Only entries 1 and 3 can be scheduled. Entry 0 lies one tick in the past, entry 2 is some
  // 28,500 years ahead, entry 4 is one tick too far and entry 5 is the largest value the type
  // holds.
  Settings.GameNotifications = {Reminder("", -1, "past"),
                                Reminder("", TICKS_PER_DAY, "day"),
                                Reminder("", 9'000'000'000'000'000'000LL, "far"),
                                Reminder("", longest, "last"),
                                Reminder("", longest + 1, "beyond"),
                                Reminder("", std::numeric_limits<long long>::max(), "max")};
  RecordingLogSink log;
  RecordingNotifications device;
  StartGame(device);
  ASSERT_EQ(device.PendingNotifications().size(), 2u);
  EXPECT_EQ(device.PendingNotifications()[0].Notification.SmallIcon, "day_small");
  EXPECT_EQ(device.PendingNotifications()[0].Notification.FireTime, Now + 24h);
  EXPECT_EQ(device.PendingNotifications()[1].Notification.SmallIcon, "last_small");
  // Rounding down to whole ticks loses less than 100 ns, so the last allowed reminder falls within
  // the clock's final tick.
  EXPECT_GT(device.PendingNotifications()[1].Notification.FireTime, WallClock::TimePoint::max() - 100ns);
  std::vector<std::string> errors;
  // The file name ends at a colon at position 37. Searching from 40 skips it and cuts at the next
  // one, after the field name, so the rest of the message is not compared.
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) errors.push_back(line.text.substr(0, line.text.find(':', 40)));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Resources/Settings/Notifications.json: GameNotifications[0].TimeSpan",
                        "Resources/Settings/Notifications.json: GameNotifications[2].TimeSpan",
                        "Resources/Settings/Notifications.json: GameNotifications[4].TimeSpan",
                        "Resources/Settings/Notifications.json: GameNotifications[5].TimeSpan"}));
}

}  // namespace
}  // namespace Ostrel::Game
