#pragma once
// One reminder notification: texts, delay and icons.

#include <string>

#include "services/LocalizedTermId.h"

namespace Ostrel::Game {

struct NotificationSetting {
  LocalizedTermId Title;
  LocalizedTermId Text;
  // The delay, in 100-nanosecond ticks.
  long long TimeSpan = 0;
  std::string SmallIconId;
  std::string LargeIconId;

  template <class V>
  void VisitFields(V& v) {
    v("Title", Title);
    v("Text", Text);
    v("TimeSpan", TimeSpan);
    v("SmallIconId", SmallIconId);
    v("LargeIconId", LargeIconId);
  }
};

}  // namespace Ostrel::Game
