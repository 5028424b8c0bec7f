// Conversion between the program's own texts, held as UTF-8, and the
// character set of the locale that runProgram takes from the environment.
// Pure ASCII text passes through unchanged without any conversion work.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// encodeForLocale converts UTF-8 text to the locale's character set. Returns
// nothing when a character cannot be represented there (or the text is not
// valid UTF-8).
std::optional<std::string> encodeForLocale(std::string_view text);

// encodeForLocaleDropping converts UTF-8 text to the locale's character set,
// leaving out every character that cannot be represented there.
std::string encodeForLocaleDropping(std::string_view text);

// decodeFromLocale converts bytes in the locale's character set to UTF-8.
// Returns nothing when the bytes are not a valid sequence in that set.
std::optional<std::string> decodeFromLocale(std::string_view bytes);

}  // namespace common
