#pragma once
// The player's identifier for the outside services.

#include <string>

namespace Ostrel::Game {

class IIdService {
 public:
  virtual ~IIdService() = default;
  virtual const std::string& OstrelId() = 0;
  virtual std::string GetDeviceId() = 0;
};

}  // namespace Ostrel::Game
