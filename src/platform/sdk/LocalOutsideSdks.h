#pragma once
// The local providers of every outside SDK (analytics log, notification schedule file, and the
// logging crash, social and attribution SDKs), installed while this object lives. The window and
// korvane-cli run on these; nothing leaves the machine.

#include "platform/sdk/LocalAccountSdks.h"
#include "platform/sdk/LocalAnalyticsLog.h"
#include "platform/sdk/LocalNotificationSchedule.h"
#include "platform/sdk/OutsideSdks.h"

namespace Ostrel::Framework {

class LocalOutsideSdks {
 public:
  LocalOutsideSdks()
      : m_Installed({&m_Analytics, &m_CrashReporting, &m_Social, &m_Attribution, &m_Notifications}) {}
  LocalOutsideSdks(const LocalOutsideSdks&) = delete;
  LocalOutsideSdks& operator=(const LocalOutsideSdks&) = delete;

 private:
  LocalAnalyticsLog m_Analytics;
  LocalCrashReporting m_CrashReporting;
  LocalSocialSdk m_Social;
  LocalAttributionSdk m_Attribution;
  LocalNotificationSchedule m_Notifications;
  ScopedOutsideSdks m_Installed;  // last: uninstalled before the providers go
};

}  // namespace Ostrel::Framework
