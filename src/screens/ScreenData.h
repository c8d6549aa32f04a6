#pragma once
// One data value for a screen's next show.

#include <utility>

#include "screens/IScreenData.h"

namespace Ostrel::Framework {

template <class TData1>
class ScreenData final : public IScreenData {
 public:
  TData1 Data1{};

  void SetData(TData1 data1) { Data1 = std::move(data1); }
  // Back to the default value, so the screen does not keep what it was shown with.
  void CleanUp() override { Data1 = TData1{}; }
};

}  // namespace Ostrel::Framework
