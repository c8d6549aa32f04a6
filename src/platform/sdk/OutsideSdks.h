#pragma once
// The outside SDKs the game's start-up services talk to. The executable installs its providers
// (the desktop's local ones, recorders in tests); until then stand-ins without any outside service
// answer: analytics reports itself unavailable, so nothing is sent, and the others do nothing.

#include "platform/sdk/IAccountSdks.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "platform/sdk/ILocalNotifications.h"

namespace Ostrel::Framework {

struct OutsideSdkSet {
  IAnalyticsSdk* Analytics = nullptr;
  ICrashReportingSdk* CrashReporting = nullptr;
  ISocialSdk* Social = nullptr;
  IAttributionSdk* Attribution = nullptr;
  ILocalNotifications* Notifications = nullptr;
};

class OutsideSdks {
 public:
  static IAnalyticsSdk& Analytics();
  static ICrashReportingSdk& CrashReporting();
  static ISocialSdk& Social();
  static IAttributionSdk& Attribution();
  static ILocalNotifications& Notifications();
  // Not owned; a null entry puts its stand-in back. Main thread, before the game starts. Returns
  // the set installed before.
  static OutsideSdkSet Install(const OutsideSdkSet& set);
};

// Installs a set while it lives, then puts the previous one back.
class ScopedOutsideSdks {
 public:
  explicit ScopedOutsideSdks(const OutsideSdkSet& set) : m_Previous(OutsideSdks::Install(set)) {}
  ~ScopedOutsideSdks() { OutsideSdks::Install(m_Previous); }
  ScopedOutsideSdks(const ScopedOutsideSdks&) = delete;
  ScopedOutsideSdks& operator=(const ScopedOutsideSdks&) = delete;

 private:
  OutsideSdkSet m_Previous;
};

}  // namespace Ostrel::Framework
