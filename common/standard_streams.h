// The two standard streams of every program. Standard output keeps its own
// 8192-byte buffer, line-buffered when descriptor 1 is a terminal and
// block-buffered otherwise; standard error is unbuffered.
#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>

#include "common/failure.h"

namespace common {

inline constexpr std::size_t kStdoutBufferSize = 8192;

enum class BufferMode { Line, Block };

// OutputStream: a buffered text stream on a descriptor, guarded by a lock so
// that any thread may write or flush it. Text is encoded into the locale's
// character set as it goes in.
class OutputStream {
  public:
    OutputStream(int descriptor, const char* name, BufferMode mode);
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // write puts the UTF-8 text into the buffer, writing out to the descriptor
    // as the buffering mode asks. Raises IoFailure (path: the stream's name)
    // when a write fails or a character cannot be encoded, and Interrupt when
    // a SIGINT interrupts a write.
    void write(std::string_view text);

    // flush writes out everything buffered. Raises as write does; on failure
    // the bytes that could not be written are dropped.
    void flush();

    // flushIgnoringFailure flushes and ignores any failure, an Interrupt
    // included.
    void flushIgnoringFailure() noexcept;

    StreamId id() const noexcept { return this; }

  private:
    void writeOut(std::string_view bytes);
    void flushLocked();

    std::mutex lock_;
    int descriptor_;
    const char* name_;
    BufferMode mode_;
    std::size_t used_ = 0;
    char buffer_[kStdoutBufferSize];
};

// standardOutput returns the standard output stream, "<stdout>" on descriptor
// 1; its buffering mode is chosen on the first call by the terminal test.
OutputStream& standardOutput();

// writeStandardError writes bytes to descriptor 2 at once, unchanged, and
// ignores any failure. Used for failure reports.
void writeStandardError(std::string_view bytes) noexcept;

}  // namespace common
