#pragma once
// Crash reporting, social and attribution SDKs for tests: one log of every call, in order, written
// as "Name(argument)". The social SDK can be told whether it starts initialised and whether its
// initialisation succeeds.

#include <string>
#include <vector>

#include "platform/sdk/IAccountSdks.h"

namespace Ostrel::Framework {

class RecordingAccountSdks final : public ICrashReportingSdk, public ISocialSdk, public IAttributionSdk {
 public:
  bool SocialInitialized = false;
  bool SocialInitSucceeds = true;

  void SetUserId(const std::string& userId) override { m_Calls.push_back("Crash.SetUserId(" + userId + ")"); }

  bool IsInitialized() const override { return SocialInitialized; }
  void Init(std::function<void()> initComplete, std::function<void(bool)> hideGame) override {
    m_Calls.push_back("Social.Init");
    HideGame = std::move(hideGame);
    SocialInitialized = SocialInitSucceeds;
    if (initComplete) initComplete();
  }
  void ActivateApp() override { m_Calls.push_back("Social.ActivateApp"); }

  void SetIsDebug(bool debug) override {
    m_Calls.push_back(std::string("Attribution.SetIsDebug(") + (debug ? "true" : "false") + ")");
  }
  void SetCustomerUserId(const std::string& userId) override {
    m_Calls.push_back("Attribution.SetCustomerUserId(" + userId + ")");
  }
  void InitSdk(const std::string& appKey, const std::string& appleId) override {
    m_Calls.push_back("Attribution.InitSdk(" + appKey + "," + appleId + ")");
  }
  void StartSdk() override { m_Calls.push_back("Attribution.StartSdk"); }

  const std::vector<std::string>& Calls() const { return m_Calls; }
  std::function<void(bool)> HideGame;

 private:
  std::vector<std::string> m_Calls;
};

}  // namespace Ostrel::Framework
