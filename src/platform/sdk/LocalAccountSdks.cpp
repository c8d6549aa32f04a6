/*
 * Stands in for three account SDKs by writing a log line for most calls and sending nothing.
 * Identifiers and keys pass through one helper that reduces them to a word, so their values stay
 * out of the log.
 */
#include "platform/sdk/LocalAccountSdks.h"

#include <string>

#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {
// Any new log line about an identifier or key should go through here.
const char* SetOrNot(const std::string& value) {
  return value.empty() ? "not set" : "set";
}
}  // namespace

void LocalCrashReporting::SetUserId(const std::string& userId) {
  Log::Info(std::string("Crash reporting (local): user identifier ") + SetOrNot(userId) +
            "; reports stay on this device");
}

// The flag is raised before the callback, so a callback that asks IsInitialized gets true. The
// callback runs before Init returns.
void LocalSocialSdk::Init(std::function<void()> initComplete, std::function<void(bool)> /*hideGame*/) {
  m_Initialized = true;
  Log::Info("Social SDK (local): initialised without network");
  if (initComplete) initComplete();
}

void LocalSocialSdk::ActivateApp() {
  Log::Info("Social SDK (local): an app activation would be reported; nothing is sent");
}

void LocalAttributionSdk::SetIsDebug(bool debug) {
  Log::Info(std::string("Attribution SDK (local): debug mode ") + (debug ? "on" : "off"));
}

void LocalAttributionSdk::SetCustomerUserId(const std::string& userId) {
  Log::Info(std::string("Attribution SDK (local): customer user identifier ") + SetOrNot(userId));
}

void LocalAttributionSdk::InitSdk(const std::string& appKey, const std::string& appleId) {
  Log::Info(std::string("Attribution SDK (local): app key ") + SetOrNot(appKey) + ", Apple id " +
            SetOrNot(appleId));
}

void LocalAttributionSdk::StartSdk() {
  Log::Info("Attribution SDK (local): would start now; nothing is sent");
}

}  // namespace Ostrel::Framework
