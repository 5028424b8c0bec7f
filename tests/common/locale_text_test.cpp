// Decoding text that arrives in pieces from the locale's character set.
#include "common/locale_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets LC_CTYPE for the scope and puts "C" back afterwards.
class CharacterTypeLocale {
  public:
    // LC_CTYPE is process-wide and the decoding result depends on it, as the C and C.UTF-8 rows
    // show; the destructor's reset keeps one row's locale from reaching later rows and tests.
    explicit CharacterTypeLocale(const char* name) { std::setlocale(LC_CTYPE, name); }
    ~CharacterTypeLocale() { std::setlocale(LC_CTYPE, "C"); }
    // Copies are deleted so that only one object resets the locale.
    CharacterTypeLocale(const CharacterTypeLocale&) = delete;
    CharacterTypeLocale& operator=(const CharacterTypeLocale&) = delete;
};

// The decoded text, or nothing when a piece or the end fails; decoding stops
// at the first failure.
std::optional<std::string> decodePieces(const std::vector<std::string>& pieces) {
    // One decoder carries an unfinished character from one piece into the next, so it lives across
    // the whole loop.
    common::LocaleDecoder decoder;
    std::string text;
    for (const std::string& piece : pieces) {
        if (!decoder.decode(piece, text)) return std::nullopt;
    }
    // finish fails when bytes of an unfinished character remain, as in the row ending inside a
    // character.
    if (!decoder.finish(text)) return std::nullopt;
    return text;
}

TEST(LocaleDecoder, JoinsCharactersSplitBetweenPiecesAndRejectsInvalidBytes) {
    struct Row {
        const char* name;
        const char* locale;
        std::vector<std::string> pieces;
        std::optional<std::string> text;
    };
    // C.UTF-8 rows split multibyte characters across two or three pieces and across an empty
    // piece; the C rows accept plain ASCII and refuse any byte above 0x7F.
    const Row rows[] = {
        {"ASCII in one piece", "C.UTF-8", {"Warning: odd\n"}, "Warning: odd\n"},
        {"no piece at all", "C.UTF-8", {}, ""},
        {"whole characters",
         "C.UTF-8",
         {"caf\xc3\xa9 ",
          "\xe2\x82\xac"
          "5"},
         "caf\xc3\xa9 \xe2\x82\xac"
         "5"},
        {"two-byte character split", "C.UTF-8", {"caf\xc3", "\xa9!"}, "caf\xc3\xa9!"},
        {"three-byte character in three pieces",
         "C.UTF-8",
         {"\xe2", "\x82", "\xac"},
         "\xe2\x82\xac"},
        {"split character after an empty piece", "C.UTF-8", {"\xc3", "", "\xa9"}, "\xc3\xa9"},
        {"invalid lead byte", "C.UTF-8", {"caf\xe9\n"}, std::nullopt},
        {"invalid byte after a valid piece", "C.UTF-8", {"fine\n", "\xff"}, std::nullopt},
        {"text ending inside a character", "C.UTF-8", {"caf\xc3"}, std::nullopt},
        {"a byte above 0x7F in an ASCII locale", "C", {"caf", "\xe9"}, std::nullopt},
        {"ASCII in an ASCII locale", "C", {"plain ", "text"}, "plain text"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The locale is set before each row is decoded and reset when the iteration ends.
        const CharacterTypeLocale locale(row.locale);
        EXPECT_EQ(decodePieces(row.pieces), row.text);
    }
}

}  // namespace
