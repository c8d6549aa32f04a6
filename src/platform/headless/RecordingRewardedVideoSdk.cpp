/*
 * Logs the game's calls and lets a script play the SDK's side. Game calls store their text through
 * Record, while the Fire methods update readiness where needed and then notify listeners. One
 * non-recursive mutex guards all the state, so it is never held while Record, a listener or a
 * callback is called.
 */
#include "platform/headless/RecordingRewardedVideoSdk.h"

#include <algorithm>

namespace Ostrel::Framework {

// Takes the lock itself, so callers must have released it; holding it here would deadlock.
void RecordingRewardedVideoSdk::Record(std::string call) {
  std::lock_guard lock(m_Lock);
  m_Calls.push_back(std::move(call));
}

void RecordingRewardedVideoSdk::SetSdkInitializedCallback(InitializedCallback callback) {
  // Read before the move below, which leaves the callback in an unspecified state.
  bool set = static_cast<bool>(callback);
  {
    std::lock_guard lock(m_Lock);
    m_Initialized = std::move(callback);
  }
  Record(set ? "SetSdkInitializedCallback(set)" : "SetSdkInitializedCallback(none)");
}

void RecordingRewardedVideoSdk::SetSdkKey(const std::string& sdkKey) {
  Record("SetSdkKey(" + sdkKey + ")");
}

void RecordingRewardedVideoSdk::SetUserId(const std::string& userId) {
  Record("SetUserId(" + userId + ")");
}

void RecordingRewardedVideoSdk::SetTestDeviceAdvertisingIdentifiers(
    const std::vector<std::string>& identifiers) {
  std::string joined;
  // The comma goes in once something has been joined, so "a" and "b" give "a,b" and an empty list
  // gives empty brackets.
  for (const std::string& id : identifiers) joined += (joined.empty() ? "" : ",") + id;
  Record("SetTestDeviceAdvertisingIdentifiers(" + joined + ")");
}

void RecordingRewardedVideoSdk::InitializeSdk() {
  Record("InitializeSdk()");
}

void RecordingRewardedVideoSdk::AddRewardedAdListener(IRewardedAdListener* listener) {
  std::lock_guard lock(m_Lock);
  // A listener added twice is kept once and so hears each event once. The pointers are not owned.
  if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
    m_Listeners.push_back(listener);
}

void RecordingRewardedVideoSdk::RemoveRewardedAdListener(IRewardedAdListener* listener) {
  std::lock_guard lock(m_Lock);
  std::erase(m_Listeners, listener);
}

void RecordingRewardedVideoSdk::LoadRewardedAd(const std::string& adUnitId) {
  {
    std::lock_guard lock(m_Lock);
    // Remembered for later events, which carry no unit of their own. Loading does not change
    // readiness; the script does that.
    m_AdUnitId = adUnitId;
  }
  Record("LoadRewardedAd(" + adUnitId + ")");
}

bool RecordingRewardedVideoSdk::IsRewardedAdReady(const std::string& adUnitId) {
  // The question is logged too, so polling shows up in the call list.
  Record("IsRewardedAdReady(" + adUnitId + ")");
  std::lock_guard lock(m_Lock);
  return m_Ready;
}

void RecordingRewardedVideoSdk::ShowMediationDebugger() {
  Record("ShowMediationDebugger()");
}

void RecordingRewardedVideoSdk::ShowRewardedAd(const std::string& adUnitId) {
  {
    std::lock_guard lock(m_Lock);
    m_AdUnitId = adUnitId;
    // After a show, readiness returns only through SetReady or FireLoaded.
    m_Ready = false;
  }
  Record("ShowRewardedAd(" + adUnitId + ")");
}

std::vector<std::string> RecordingRewardedVideoSdk::Calls() const {
  std::lock_guard lock(m_Lock);
  return m_Calls;
}

int RecordingRewardedVideoSdk::CountOf(const std::string& call) const {
  std::lock_guard lock(m_Lock);
  // Compares the full text, so the argument must be included, as in "SetUserId(7)".
  return int(std::count(m_Calls.begin(), m_Calls.end(), call));
}

void RecordingRewardedVideoSdk::ClearCalls() {
  std::lock_guard lock(m_Lock);
  m_Calls.clear();
}

int RecordingRewardedVideoSdk::ListenerCount() const {
  std::lock_guard lock(m_Lock);
  return int(m_Listeners.size());
}

bool RecordingRewardedVideoSdk::HasInitializedCallback() const {
  std::lock_guard lock(m_Lock);
  return static_cast<bool>(m_Initialized);
}

void RecordingRewardedVideoSdk::SetReady(bool ready) {
  std::lock_guard lock(m_Lock);
  m_Ready = ready;
}

std::string RecordingRewardedVideoSdk::Unit() const {
  std::lock_guard lock(m_Lock);
  return m_AdUnitId;
}

// Delivery runs over this copy, so a listener may add or remove listeners while being notified.
// One removed midway still gets the current event and must stay alive until it ends.
std::vector<IRewardedAdListener*> RecordingRewardedVideoSdk::ListenersCopy() const {
  std::lock_guard lock(m_Lock);
  return m_Listeners;
}

void RecordingRewardedVideoSdk::FireInitialized(bool success) {
  InitializedCallback callback;
  {
    std::lock_guard lock(m_Lock);
    // Copied under the lock and called outside it, so the callback can use this object. It stays
    // registered and can be fired again.
    callback = m_Initialized;
  }
  if (callback) callback(SdkConfiguration{success});
}

void RecordingRewardedVideoSdk::FireLoaded() {
  std::string unit;
  {
    std::lock_guard lock(m_Lock);
    // Set before the listeners run, so one that asks at once whether the ad is ready gets true.
    m_Ready = true;
    unit = m_AdUnitId;
  }
  for (IRewardedAdListener* l : ListenersCopy()) l->OnRewardedAdLoaded(unit, AdInfo{unit, "Recorder", 0});
}

void RecordingRewardedVideoSdk::FireLoadFailed(int code) {
  std::string unit;
  {
    std::lock_guard lock(m_Lock);
    // A failed load also withdraws readiness set earlier, again before the listeners hear of it.
    m_Ready = false;
    unit = m_AdUnitId;
  }
  for (IRewardedAdListener* l : ListenersCopy())
    l->OnRewardedAdLoadFailed(unit, AdErrorInfo{code, "Load failed"});
}

void RecordingRewardedVideoSdk::FireDisplayed() {
  // The display, hide and reward events leave readiness alone; they only report the last unit
  // loaded or shown.
  const std::string unit = Unit();
  for (IRewardedAdListener* l : ListenersCopy()) l->OnRewardedAdDisplayed(unit, AdInfo{unit, "Recorder", 0});
}

void RecordingRewardedVideoSdk::FireHidden() {
  const std::string unit = Unit();
  for (IRewardedAdListener* l : ListenersCopy()) l->OnRewardedAdHidden(unit, AdInfo{unit, "Recorder", 0});
}

void RecordingRewardedVideoSdk::FireDisplayFailed(int code) {
  const std::string unit = Unit();
  for (IRewardedAdListener* l : ListenersCopy())
    l->OnRewardedAdDisplayFailed(unit, AdErrorInfo{code, "Display failed"}, AdInfo{unit, "Recorder", 0});
}

void RecordingRewardedVideoSdk::FireRewardReceived() {
  const std::string unit = Unit();
  for (IRewardedAdListener* l : ListenersCopy())
    l->OnRewardedAdReceivedReward(unit, AdReward{"reward", 1}, AdInfo{unit, "Recorder", 0});
}

}  // namespace Ostrel::Framework
