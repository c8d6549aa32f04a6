#pragma once
// Gives the player a stable identifier: the device's identifier at first use, kept in the
// preferences, so it stays the same for the installation even if the device later reports another.

#include <string>

#include "platform/objects/Object.h"
#include "profile/IIdService.h"

namespace Ostrel::Game {

class IdService final : public Framework::Object, public IIdService {
  OSTREL_KEYS(IdService, Framework::Object, IIdService)

 public:
  static constexpr const char* OSTREL_ID_KEY = "an_oid_gvMygD";

  const std::string& OstrelId() override;
  std::string GetDeviceId() override;

 private:
  std::string GenerateOstrelId() { return GetDeviceId(); }
  const std::string& DeviceUniqueIdentifier();

  std::string m_OstrelId;
  std::string m_deviceUniqueIdentifier;
};

}  // namespace Ostrel::Game
