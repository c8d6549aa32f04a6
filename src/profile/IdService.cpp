/*
 * Resolves the player's id from memory, then the preferences, then the device, and stores a device
 * answer so later runs find it in the preferences.
 */
#include "profile/IdService.h"

#include "platform/storage/DeviceIdentifier.h"
#include "platform/storage/Preferences.h"

namespace Ostrel::Game {

using namespace Ostrel::Framework;

const std::string& IdService::OstrelId() {
  if (!m_OstrelId.empty()) return m_OstrelId;
  m_OstrelId = Preferences::GetString(OSTREL_ID_KEY);
  if (m_OstrelId.empty()) {
    m_OstrelId = GenerateOstrelId();
    Preferences::SetString(OSTREL_ID_KEY, m_OstrelId);
  }
  return m_OstrelId;
}

std::string IdService::GetDeviceId() {
  std::string id = DeviceUniqueIdentifier();
  // An empty answer is not cached, so this second call asks the device again.
  if (id.empty()) id = DeviceUniqueIdentifier();
  return id;
}

const std::string& IdService::DeviceUniqueIdentifier() {
  if (m_deviceUniqueIdentifier.empty()) m_deviceUniqueIdentifier = DeviceIdentifier::Get();
  return m_deviceUniqueIdentifier;
}

}  // namespace Ostrel::Game
