/*
 * Holds one process-wide set of SDK pointers and resolves it anew on every accessor call, falling
 * back to a do-nothing object where an entry is null. Callers therefore get a usable reference
 * whether or not Install has run. A reference kept from before an Install still points at the
 * earlier object.
 */
#include "platform/sdk/OutsideSdks.h"

namespace Ostrel::Framework {

namespace {

class NoAnalytics final : public IAnalyticsSdk {
 public:
  // Answers before returning, so the caller's callback must be ready to run inside this call.
  void CheckAndFixDependencies(CheckCallback done) override {
    if (done) done(AnalyticsDependencyStatus::Unavailable);
  }
  void SetUserId(const std::string&) override {}
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
};

class NoCrashReporting final : public ICrashReportingSdk {
 public:
  void SetUserId(const std::string&) override {}
};

class NoSocial final : public ISocialSdk {
 public:
  bool IsInitialized() const override { return false; }
  // Reports completion at once so that a start-up waiting for it can go on, though IsInitialized
  // stays false. The second callback is not called.
  void Init(std::function<void()> initComplete, std::function<void(bool)>) override {
    if (initComplete) initComplete();
  }
  void ActivateApp() override {}
};

class NoAttribution final : public IAttributionSdk {
 public:
  void SetIsDebug(bool) override {}
  void SetCustomerUserId(const std::string&) override {}
  void InitSdk(const std::string&, const std::string&) override {}
  void StartSdk() override {}
};

class NoNotifications final : public ILocalNotifications {
 public:
  void Initialize() override {}
  void CancelAllNotifications() override {}
  void RegisterChannel(const std::string&, const std::string&, int, const std::string&) override {}
  void SendNotification(const LocalNotification&, const std::string&) override {}
};

OutsideSdkSet g_Installed;

template <class T, class Fallback>
T& Pick(T* installed) {
  // One object per interface and fallback pair, built on the first call even if an SDK is
  // installed, and kept until the program exits.
  static Fallback fallback;
  return installed ? *installed : fallback;
}

}  // namespace

IAnalyticsSdk& OutsideSdks::Analytics() {
  return Pick<IAnalyticsSdk, NoAnalytics>(g_Installed.Analytics);
}
ICrashReportingSdk& OutsideSdks::CrashReporting() {
  return Pick<ICrashReportingSdk, NoCrashReporting>(g_Installed.CrashReporting);
}
ISocialSdk& OutsideSdks::Social() {
  return Pick<ISocialSdk, NoSocial>(g_Installed.Social);
}
IAttributionSdk& OutsideSdks::Attribution() {
  return Pick<IAttributionSdk, NoAttribution>(g_Installed.Attribution);
}
ILocalNotifications& OutsideSdks::Notifications() {
  return Pick<ILocalNotifications, NoNotifications>(g_Installed.Notifications);
}

OutsideSdkSet OutsideSdks::Install(const OutsideSdkSet& set) {
  OutsideSdkSet previous = g_Installed;
  g_Installed = set;
  return previous;
}

}  // namespace Ostrel::Framework
