// ReadEnd: the reading end of a pipe from a child, read to its end by one
// reader thread. Every read waits in poll on the end and on a stop signal, so
// the thread that started the reader can end the reading at any moment and
// then wait, briefly, until the reader has closed the end. The end is never
// closed while a reader may still use its descriptor.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "drawgraph/event_signal.h"
#include "drawgraph/unique_fd.h"

namespace drawgraph {

class ReadEnd {
  public:
    // Takes the end; raising stop ends its reads. Raises IoFailure when the
    // end cannot be made non-blocking.
    ReadEnd(UniqueFd end, std::shared_ptr<EventSignal> stop);
    ReadEnd(const ReadEnd&) = delete;
    ReadEnd& operator=(const ReadEnd&) = delete;

    // path returns the end's name in failure messages, "fd:" and its number.
    const std::string& path() const noexcept { return path_; }

    // readAll reads the end to its end and returns the bytes, unchanged.
    // Raises IoFailure when a read fails and Interrupt when the stop signal is
    // raised.
    std::string readAll();

    // readPieces reads the end to its end and hands each piece of bytes to
    // take as soon as it has been read. Raises as readAll does; a failure
    // raised by take ends the reading and passes on.
    void readPieces(const std::function<void(std::string_view)>& take);

    // close closes the end (once; later calls do nothing) and wakes whoever
    // waits in waitUntilClosed. Called by the reader only, once it has begun.
    void close() noexcept;

    // waitUntilClosed returns once close has run.
    void waitUntilClosed() const noexcept;

  private:
    UniqueFd end_;
    std::string path_;
    std::shared_ptr<EventSignal> stop_;
    std::atomic<bool> closed_{false};
};

}  // namespace drawgraph
