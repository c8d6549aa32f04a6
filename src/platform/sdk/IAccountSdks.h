#pragma once
// The outside SDKs the game only starts and tells the player's identifier: crash reporting, the
// social SDK (which reports app activations) and the attribution SDK. Their account values come
// from settings, never from code.

#include <functional>
#include <string>

namespace Ostrel::Framework {

class ICrashReportingSdk {
 public:
  virtual ~ICrashReportingSdk() = default;
  virtual void SetUserId(const std::string& userId) = 0;
};

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // initComplete runs once initialisation has ended (successfully or not); hideGame when the SDK
  // covers the game with its own interface.
  virtual void Init(std::function<void()> initComplete, std::function<void(bool shown)> hideGame) = 0;
  virtual void ActivateApp() = 0;
};

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void SetIsDebug(bool debug) = 0;
  virtual void SetCustomerUserId(const std::string& userId) = 0;
  virtual void InitSdk(const std::string& appKey, const std::string& appleId) = 0;
  virtual void StartSdk() = 0;
};

}  // namespace Ostrel::Framework
