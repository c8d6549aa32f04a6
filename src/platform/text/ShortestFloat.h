#pragma once
// The shortest decimal text that reads back to the same float or double, written exactly as
// std::to_chars(first, last, value) writes it: the fewest significant digits that round-trip (the
// closest such digits when there are several), then fixed or scientific notation, whichever is
// shorter (fixed on a tie); "inf", "-inf", "nan", "-nan", "0", "-0". For standard libraries whose
// floating-point to_chars is missing (the browser build's); elsewhere the tests check it against
// to_chars.

#include <string>

namespace Ostrel::Framework {

std::string ShortestFloatText(float value);
std::string ShortestFloatText(double value);

}  // namespace Ostrel::Framework
