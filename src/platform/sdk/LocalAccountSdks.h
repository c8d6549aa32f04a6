#pragma once
// The desktop's crash reporting, social and attribution SDKs: no network, no account. Each call is
// written to the log as what a device would do; identifiers and keys are only said to be set or
// not, never written out.

#include "platform/sdk/IAccountSdks.h"

namespace Ostrel::Framework {

class LocalCrashReporting final : public ICrashReportingSdk {
 public:
  void SetUserId(const std::string& userId) override;
};

class LocalSocialSdk final : public ISocialSdk {
 public:
  bool IsInitialized() const override { return m_Initialized; }
  void Init(std::function<void()> initComplete, std::function<void(bool shown)> hideGame) override;
  void ActivateApp() override;

 private:
  bool m_Initialized = false;
};

class LocalAttributionSdk final : public IAttributionSdk {
 public:
  void SetIsDebug(bool debug) override;
  void SetCustomerUserId(const std::string& userId) override;
  void InitSdk(const std::string& appKey, const std::string& appleId) override;
  void StartSdk() override;
};

}  // namespace Ostrel::Framework
