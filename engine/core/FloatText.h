#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine::FloatText {

// The shortest decimal text that reads back as exactly `value`.
std::string Shortest(float value);
// The whole of `text` as a float, in the "C" locale's form, or nothing if any of it is not part of
// one: no blanks, no leading '+', no hexadecimal.
std::optional<float> Parse(std::string_view text);
// The whole of `text` as a finite double written without an exponent ("-12.5", ".5", "3."), or
// nothing. On strtod, as some standard libraries have no floating-point <charconv>.
std::optional<double> ParseFixed(std::string_view text);

// The same two on printf and strtof, for standard libraries without floating-point <charconv>;
// Shortest and Parse use them there.
std::string ShortestByPrintf(float value);
std::optional<float> ParseByStrtof(std::string_view text);

} // namespace Engine::FloatText
