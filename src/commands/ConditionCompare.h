#pragma once
// How a condition compares the value it measures (v) with its threshold (n).

namespace Ostrel::Framework {

enum class ConditionCompare : int {
  GREAT = 0,         // v > n
  LESS = 1,          // v < n
  EQUALS = 2,        // v = n
  GREAT_EQUALS = 3,  // v >= n
  LESS_EQUALS = 4,   // v <= n
};

// Any other value (one read from outside, say) compares false.
template <class T>
bool CompareValues(ConditionCompare compare, const T& v, const T& n) {
  switch (compare) {
    case ConditionCompare::GREAT:
      return v > n;
    case ConditionCompare::LESS:
      return v < n;
    case ConditionCompare::EQUALS:
      return v == n;
    case ConditionCompare::GREAT_EQUALS:
      return v >= n;
    case ConditionCompare::LESS_EQUALS:
      return v <= n;
  }
  return false;
}

}  // namespace Ostrel::Framework
