/*
 * Covers the message bus from the bottom up: channel identity, the signal that holds a channel's
 * listeners, then the static bus that maps channels to signals. A channel is identified by its
 * text alone, so code that builds it separately reaches the same subscribers. A listener is
 * identified by its receiver and handler, which lets a freshly built callback remove an earlier
 * one. A dispatch works on the list as it stood at its start, and the reentrancy tests rest on
 * that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ActionExtensions.h"
#include "core/ChannelId.h"
#include "core/Messages.h"

using namespace Ostrel::Framework;

namespace {

TEST(ChannelTest, HashIsTheFixedFunctionOfTheIdText) {
  struct Case {
    const char* text;
    std::int32_t hash;
  };
  // Reference values; the one-character case leaves h2 at its start value.
  const Case cases[] = {
      {"", 757602046},
      {"LEVEL_RESET", -1205289016},
      {"abc", -320589142},
      {"a", static_cast<std::int32_t>(((352654597u * 33u) ^ 'a') + 352654597u * 1566083941u)},
  };
  for (const Case& c : cases) EXPECT_EQ(Channel::Hash(c.text), c.hash) << '"' << c.text << '"';
  // Text is hashed as UTF-16 code units: "é" is one unit (U+00E9), not its two UTF-8 bytes.
  EXPECT_EQ(Channel::Hash("\xC3\xA9"), Channel::Hash(u"\u00E9"));
  // The same two bytes read as two separate characters must hash differently, which rules out
  // hashing the UTF-8 bytes directly.
  EXPECT_NE(Channel::Hash("\xC3\xA9"), Channel::Hash(u"\u00C3\u00A9"));
  EXPECT_EQ(Channel::Hash("\xF0\x9F\x98\x80"), Channel::Hash(u"\U0001F600"));  // a surrogate pair

  MessageChannel<> first("LEVEL_RESET"), second("LEVEL_RESET");
  MessageChannel<int, bool> typed("LEVEL_RESET");
  EXPECT_TRUE(first.Equals(&second));
  EXPECT_TRUE(first.Equals(&typed));  // payload types are not part of the identity
  EXPECT_FALSE(first.Equals(nullptr));
  EXPECT_FALSE(first == MessageChannel<>("LEVEL_FINISHED"));
  EXPECT_EQ(ChannelId::LEVEL_FINISHED.ToString(), "LEVEL_FINISHED");
  EXPECT_EQ(ChannelId::LEVEL_RESET.GetHashCode(), -1205289016);
}

// Writes its name into a log shared with other receivers, so the order of entries is the order of
// dispatch. OnLevel adds the payload: level 3 won, received by a, logs "a:3+".
struct Receiver {
  std::vector<std::string>* log;
  std::string name;
  void OnMessage() { log->push_back(name); }
  void OnOther() { log->push_back(name + ".other"); }
  void OnLevel(int level, bool won) {
    log->push_back(name + ":" + std::to_string(level) + (won ? "+" : "-"));
  }
};

TEST(SignalTest, CallbackIdentityIsReceiverAndHandler) {
  std::vector<std::string> log;
  Receiver a{&log, "a"}, b{&log, "b"};
  Signal<> signal;
  signal.AddListener({&a, &Receiver::OnMessage});
  signal.AddListener({&a, &Receiver::OnMessage});  // same receiver, same handler: kept once
  signal.AddListener({&a, &Receiver::OnOther});
  signal.AddListener({&b, &Receiver::OnMessage});
  // Kept in a named Callback because copies of it count as the same listener. Writing the same
  // lambda text again, as below, makes a different one.
  auto lambda = Callback<>([&] { log.push_back("lambda"); });
  signal.AddListener(lambda);
  signal.AddListener(lambda);                            // a copy of the same callable
  signal.AddListener([&] { log.push_back("lambda"); });  // another callable: a new listener
  signal.Dispatch();
  // Seven adds leave five listeners: the repeated member callback and the repeated lambda copy are
  // dropped, and the first occurrence keeps its place.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a.other", "b", "lambda", "lambda"}));

  log.clear();
  signal.RemoveListener({&a, &Receiver::OnMessage});  // a freshly built callback removes it
  signal.RemoveListener(lambda);
  signal.RemoveListener({&a, &Receiver::OnMessage});  // absent now: nothing happens
  signal.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"a.other", "b", "lambda"}));
}

TEST(SignalTest, DispatchRunsOverTheListAsItWasWhenItBegan) {
  std::vector<std::string> log;
  Signal<int> signal;
  // Built once outside the adder, so that adding it on both dispatches keeps one listener.
  Callback<int> late([&](int v) { log.push_back("late" + std::to_string(v)); });
  signal.AddListener([&](int v) {
    log.push_back("adder" + std::to_string(v));
    // Changes the list while it is being dispatched. The first dispatch does not reach the new
    // listener; the second does, and its repeated add has no effect.
    signal.AddListener(late);
  });
  signal.Dispatch(1);
  signal.Dispatch(2);
  EXPECT_EQ(log, (std::vector<std::string>{"adder1", "adder2", "late2"}));
}

// Bus tests use their own channel texts: the table lives for the whole run.
class MessagesTest : public ::testing::Test {
 protected:
  // Belongs to the fixture, so each test starts with an empty log although the bus itself
  // persists.
  std::vector<std::string> m_Log;
};

TEST_F(MessagesTest, SeparatelyBuiltChannelsReachTheSameSubscribersOnce) {
  Receiver a{&m_Log, "a"}, b{&m_Log, "b"};
  Messages::Subscribe(MessageChannel<>("test.same"), {&a, &Receiver::OnMessage});
  Messages::Subscribe(MessageChannel<>("test.same"), {&a, &Receiver::OnMessage});
  Messages::Subscribe(MessageChannel<>("test.same"), {&b, &Receiver::OnMessage});
  Messages::Publish(MessageChannel<>("test.same"));
  EXPECT_EQ(m_Log, (std::vector<std::string>{"a", "b"}));

  m_Log.clear();
  Messages::Unsubscribe(MessageChannel<>("test.same"), {&a, &Receiver::OnMessage});
  Messages::Publish(MessageChannel<>("test.same"));
  Messages::Unsubscribe(MessageChannel<>("test.same"), {&b, &Receiver::OnMessage});
  Messages::Publish(MessageChannel<>("test.same"));  // an emptied channel stays and does nothing
  EXPECT_EQ(m_Log, (std::vector<std::string>{"b"}));
}

TEST_F(MessagesTest, LevelFinishedReachesSubscribersInOrderWithItsPayload) {
  Receiver a{&m_Log, "a"}, b{&m_Log, "b"};
  Messages::Subscribe(ChannelId::LEVEL_FINISHED, {&a, &Receiver::OnLevel});
  Messages::Subscribe(ChannelId::LEVEL_FINISHED, {&b, &Receiver::OnLevel});
  Messages::Publish(ChannelId::LEVEL_FINISHED, 3, true);
  // The bus outlives the two local receivers, and this channel is a shared game constant. Leaving
  // them subscribed would let a later publish call into destroyed objects. The second publish
  // confirms that both are gone.
  Messages::Unsubscribe(ChannelId::LEVEL_FINISHED, {&a, &Receiver::OnLevel});
  Messages::Unsubscribe(ChannelId::LEVEL_FINISHED, {&b, &Receiver::OnLevel});
  Messages::Publish(ChannelId::LEVEL_FINISHED, 4, false);
  EXPECT_EQ(m_Log, (std::vector<std::string>{"a:3+", "b:3+"}));
}

TEST_F(MessagesTest, KindMismatchesAndUnknownChannelsAreIgnored) {
  Receiver a{&m_Log, "a"};
  Messages::Publish(MessageChannel<>("test.nobody"));
  Messages::Unsubscribe(MessageChannel<>("test.nobody"), {&a, &Receiver::OnMessage});
  // The first subscription settles which payload types the signal under this text carries.
  Messages::Subscribe(MessageChannel<>("test.kind"), {&a, &Receiver::OnMessage});
  // The key holds a payload-less signal: the two-value forms leave it alone.
  Messages::Subscribe(MessageChannel<int, bool>("test.kind"), {&a, &Receiver::OnLevel});
  Messages::Publish(MessageChannel<int, bool>("test.kind"), 1, true);
  Messages::Unsubscribe(MessageChannel<int, bool>("test.kind"), {&a, &Receiver::OnLevel});
  Messages::Publish(MessageChannel<int>("test.kind"), 1);
  EXPECT_TRUE(m_Log.empty());
  // The original subscriber is still there and is called once: the mismatched subscribe, publishes
  // and unsubscribe neither replaced nor removed it.
  Messages::Publish(MessageChannel<>("test.kind"));
  EXPECT_EQ(m_Log, (std::vector<std::string>{"a"}));
}

// Handlers that act on the bus while it is dispatching to them. They share one log, and depth
// counts the calls to Republishing.
struct Reentrant {
  std::vector<std::string>* log;
  int depth = 0;
  void SelfRemoving() {
    log->push_back("self");
    // The callback is built anew here; it matches the subscribed one because receiver and handler
    // are the same.
    Messages::Unsubscribe(MessageChannel<>("test.reentrant"), {this, &Reentrant::SelfRemoving});
  }
  void Republishing() {
    log->push_back("outer" + std::to_string(depth));
    // Publishes again on the first call only. Without the counter each nested dispatch would start
    // another, without end.
    if (depth++ == 0) Messages::Publish(MessageChannel<>("test.reentrant"));
  }
  void Last() { log->push_back("last"); }
};

TEST_F(MessagesTest, ReentrantCallbacksSeeTheListOfTheirOwnDispatch) {
  Reentrant r{&m_Log};
  const MessageChannel<> channel("test.reentrant");
  Messages::Subscribe(channel, {&r, &Reentrant::SelfRemoving});
  Messages::Subscribe(channel, {&r, &Reentrant::Republishing});
  Messages::Subscribe(channel, {&r, &Reentrant::Last});
  Messages::Publish(channel);
  // The nested publish began after the self-removal, so its list no longer holds it.
  EXPECT_EQ(m_Log, (std::vector<std::string>{"self", "outer0", "outer1", "last", "last"}));
  m_Log.clear();
  Messages::Publish(channel);
  // The self-removing handler is gone for good, and depth stands at 2 from the first publish, so
  // Republishing logs outer2 and does not publish again.
  EXPECT_EQ(m_Log, (std::vector<std::string>{"outer2", "last"}));
  Messages::Unsubscribe(channel, {&r, &Reentrant::Republishing});
  Messages::Unsubscribe(channel, {&r, &Reentrant::Last});
}

TEST_F(MessagesTest, ThrowingSubscriberEndsTheDispatch) {
  const MessageChannel<AdType, std::string> channel("test.throw");
  Callback<AdType, std::string> thrower([](AdType, std::string) { throw std::runtime_error("boom"); });
  Messages::Subscribe(channel, thrower);
  // Subscribed after the throwing callback, so it would run second. The exception leaves Publish
  // before the dispatch gets this far, and the log stays empty.
  Messages::Subscribe(
      channel, Callback<AdType, std::string>([&](AdType, const std::string&) { m_Log.push_back("after"); }));
  EXPECT_THROW(Messages::Publish(channel, AdType::RewardedVideo, "skip_level"), std::runtime_error);
  EXPECT_TRUE(m_Log.empty());
}

TEST(ActionExtensionsTest, SafeInvokeCallsOnlyWhatIsSet) {
  int calls = 0;
  std::function<void(int, int, int, int)> four = [&](int a, int b, int c, int d) { calls += a + b + c + d; };
  SafeInvoke(four, 1, 2, 3, 4);
  SafeInvoke(std::function<void(int, int, int, int)>(), 1, 2, 3, 4);
  SafeInvoke(Callback<int>(), 5);
  SafeInvoke(Callback<int>([&](int v) { calls += v; }), 5);
  // 1 + 2 + 3 + 4 = 10 from the first function plus 5 from the set callback. The empty function
  // and the empty callback are skipped without throwing; calling an empty std::function directly
  // would throw std::bad_function_call.
  EXPECT_EQ(calls, 15);
}

}  // namespace
