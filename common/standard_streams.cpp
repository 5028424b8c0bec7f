/*
 * Buffers text for standard output under a lock and writes it to the descriptor in full, and
 * writes failure reports straight to standard error. write encodes the text, fills the buffer and
 * calls flushLocked when a line ends in line mode or the buffer fills. flushLocked empties the
 * buffer and hands its bytes to writeOut, which loops over partial writes.
 */
#include "common/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/interrupt.h"
#include "common/locale_text.h"

namespace common {

OutputStream::OutputStream(int descriptor, const char* name, BufferMode mode)
    : descriptor_(descriptor), name_(name), mode_(mode) {}

void OutputStream::write(std::string_view text) {
    throwIfInterrupted();
    std::optional<std::string> encoded = encodeForLocale(text);
    if (!encoded) {
        throw IoFailure(id(), IoKind::InvalidArgument, "write", "invalid character", 0, name_);
    }
    std::lock_guard guard(lock_);
    std::string_view rest = *encoded;
    while (!rest.empty()) {
        // In line mode take stops just after the first line feed, so each line is written out on
        // its own: with an empty buffer, "ab\ncd" copies "ab\n", flushes it and leaves "cd"
        // buffered.
        std::size_t take = std::min(rest.size(), kStdoutBufferSize - used_);
        if (mode_ == BufferMode::Line) {
            std::size_t lineFeed = rest.substr(0, take).find('\n');
            if (lineFeed != std::string_view::npos) take = lineFeed + 1;
        }
        std::memcpy(buffer_ + used_, rest.data(), take);
        used_ += take;
        bool endsLine = mode_ == BufferMode::Line && buffer_[used_ - 1] == '\n';
        rest.remove_prefix(take);
        if (used_ == kStdoutBufferSize || endsLine) flushLocked();
    }
}

void OutputStream::flush() {
    std::lock_guard guard(lock_);
    flushLocked();
}

void OutputStream::flushIgnoringFailure() noexcept {
    try {
        flush();
    } catch (const Failure&) {
    }
}

void OutputStream::flushLocked() {
    std::string_view pending(buffer_, used_);
    // The buffer is emptied before the write, so bytes a failing write leaves unwritten are
    // dropped rather than written again.
    used_ = 0;
    writeOut(pending);
}

void OutputStream::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                // Keep what is still unwritten for the flush at the end.
                std::memmove(buffer_, bytes.data(), bytes.size());
                used_ = bytes.size();
                // If an Interrupt is raised here, the unwritten bytes stay in the buffer with
                // used_ set; otherwise they are written again from the buffer's start.
                throwIfInterrupted();
                used_ = 0;
                bytes = std::string_view(buffer_, bytes.size());
                continue;
            }
            throw ioFailureFromError(errno, name_, "write", id());
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

OutputStream& standardOutput() {
    static OutputStream stream(STDOUT_FILENO, "<stdout>",
                               isatty(STDOUT_FILENO) ? BufferMode::Line : BufferMode::Block);
    return stream;
}

void writeStandardError(std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        ssize_t written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            // Retries only on EINTR and checks no interrupt, since this must never raise.
            if (errno == EINTR) continue;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace common
