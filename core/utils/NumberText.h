#pragma once
#include <string>

namespace standardmodules::Utils {

// Numbers as the system writes them in texts, independent of the machine's
// locale: the shortest text that reads back as the same value ("0.1", "57"),
// and a fixed number of decimals ("59.87"); not-a-number is "NaN" and the
// infinities "Infinity" and "-Infinity".
std::string ShortestText(float value);
std::string ShortestText(double value);
std::string FixedText(double value, int decimals);
// The float's shortest text read back as a double, so JSON shows 0.1 and not
// 0.10000000149011612.
double AsShortestDouble(float value);

}  // namespace standardmodules::Utils
