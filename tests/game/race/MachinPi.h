#pragma once

#include <string>

namespace TestSupport {

// The first `count` digits of pi (leading 3 included, no point), from
// Machin's formula pi = 16 atan(1/5) - 4 atan(1/239) in fixed point. Slow and
// simple on purpose: it checks the built-in digits by a different method.
std::string MachinPiDigits(int count);

} // namespace TestSupport
