#include "common/locale_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>

namespace common {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Length of the UTF-8 sequence that starts with the given byte; 1 for a byte
// that cannot start one, so that skipping always moves forward.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The name of the current locale's character set, for example "UTF-8" or
// "ANSI_X3.4-1968".
std::string localeCodeset() { return nl_langinfo(CODESET); }

enum class OnBadInput { Fail, Skip };

// Converts with iconv; Skip leaves out each input sequence that cannot be
// converted, Fail gives nothing for it.
std::optional<std::string> convert(std::string_view input, const char* to, const char* from,
                                   OnBadInput onBadInput) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string output;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    bool failed = false;
    for (;;) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t result = iconv(converter, inLeft > 0 ? &in : nullptr, &inLeft, &out, &outLeft);
        output.append(buffer, out);
        if (result != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) break;
            continue;
        }
        if (errno == E2BIG) continue;
        if (onBadInput == OnBadInput::Fail) {
            failed = true;
            break;
        }
        // EILSEQ or EINVAL (a sequence cut short at the end): skip it.
        std::size_t skip = std::min(inLeft, utf8SequenceLength(static_cast<unsigned char>(*in)));
        if (std::string_view(from) != "UTF-8") skip = 1;
        in += skip;
        inLeft -= skip;
        if (inLeft == 0) {
            out = buffer;
            outLeft = sizeof buffer;
            iconv(converter, nullptr, nullptr, &out, &outLeft);
            output.append(buffer, out);
            break;
        }
    }
    iconv_close(converter);
    if (failed) return std::nullopt;
    return output;
}

}  // namespace

std::optional<std::string> encodeForLocale(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    return convert(text, localeCodeset().c_str(), "UTF-8", OnBadInput::Fail);
}

std::string encodeForLocaleDropping(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    return convert(text, localeCodeset().c_str(), "UTF-8", OnBadInput::Skip).value_or("");
}

LocaleDecoder::~LocaleDecoder() {
    if (converter_ != reinterpret_cast<iconv_t>(-1)) iconv_close(converter_);
}

bool LocaleDecoder::decode(std::string_view bytes, std::string& text) {
    if (cutOff_.empty() && isAscii(bytes)) {
        text += bytes;
        return true;
    }
    if (converter_ == reinterpret_cast<iconv_t>(-1)) {
        converter_ = iconv_open("UTF-8", localeCodeset().c_str());
        if (converter_ == reinterpret_cast<iconv_t>(-1)) return false;
    }
    std::string input = std::move(cutOff_);
    cutOff_.clear();
    input += bytes;
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[256];
    for (;;) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter_, &in, &inLeft, &out, &outLeft);
        text.append(buffer, out);
        if (result != static_cast<std::size_t>(-1)) return true;
        if (errno == E2BIG) continue;
        if (errno == EINVAL) {
            // A character cut short at the end of the piece: the next piece
            // may complete it.
            cutOff_.assign(in, inLeft);
            return true;
        }
        return false;
    }
}

bool LocaleDecoder::finish(std::string& text) {
    if (!cutOff_.empty()) return false;
    if (converter_ != reinterpret_cast<iconv_t>(-1)) {
        char buffer[64];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(converter_, nullptr, nullptr, &out, &outLeft);
        text.append(buffer, out);
    }
    return true;
}

}  // namespace common
