#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The words of a command line.
namespace drive {

using Words = std::vector<std::string>;

/// Splits as a shell does, with quotes and backslashes but no expansions. Nothing when a quote is left open.
std::optional<Words> splitWords(std::string_view line);

/// Nothing unless the whole word is a finite number.
std::optional<double> toNumber(const std::string& word);
std::optional<int> toInteger(const std::string& word);

}  // namespace drive
