// StreamReaders: the pipe ends of a started layout program and the two worker
// threads that drain its standard error and standard output at the same time,
// so the child never blocks on a full pipe. Each reader hands its result over
// through a ResultSlot; a reader that fails reports its failure itself and
// then puts the failure mark in its slot.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/run_program.h"
#include "drawgraph/child_process.h"
#include "drawgraph/event_signal.h"
#include "drawgraph/read_end.h"
#include "drawgraph/result_slot.h"
#include "drawgraph/unique_fd.h"

namespace drawgraph {

// OutputConsumer: given the readable end of the child's standard output, runs
// in the output reader and returns the value the run delivers.
using OutputConsumer = std::function<std::string(ReadEnd&)>;

class StreamReaders {
  public:
    // Takes the three pipe ends out of child. Raises IoFailure when they
    // cannot be set up for reading.
    explicit StreamReaders(ChildProcess& child);
    StreamReaders(const StreamReaders&) = delete;
    StreamReaders& operator=(const StreamReaders&) = delete;

    // Releases the ends in order, input, output, error, and every other
    // descriptor of the readers. A reader whose result was not taken is
    // cancelled (its failure is not reported) and stopped, and the release
    // waits until it has closed its end; it may go on (the output reader may
    // still write its file), but never uses a descriptor of this object again.
    ~StreamReaders();

    // closeInput closes the child's standard input.
    void closeInput() noexcept { input_.reset(); }

    // startErrorReader starts the reader that reads the child's standard
    // error to its end, decoding the bytes from the locale's character set as
    // they arrive, and closes it. The first undecodable byte closes the end at
    // once and fails the reader with an IoFailure (path: the end's name) of
    // kind "invalid argument".
    void startErrorReader();

    // startOutputReader starts the reader that runs consumer on the child's
    // standard output. An IoFailure from the consumer fails the reader with a
    // LayoutError naming program.
    void startOutputReader(OutputConsumer consumer, const std::string& program);

    // takeErrorText and takeOutput wait for a reader's result: the error text
    // or the consumer's value, or nothing when the reader failed. Raise
    // Interrupt when SIGINT arrives during the wait, and IoFailure when the
    // wait fails.
    std::optional<std::string> takeErrorText() { return take(error_); }
    std::optional<std::string> takeOutput() { return take(output_); }

  private:
    // A reader thread holds its end and its slot too; the end's descriptor is
    // closed by the thread, the slot's by release.
    struct Reader {
        std::shared_ptr<ReadEnd> end;
        std::shared_ptr<ResultSlot<std::string>> slot;
        std::optional<common::Worker> worker;
    };
    using Body = std::function<void(ReadEnd&, ResultSlot<std::string>&)>;

    std::optional<std::string> take(Reader& reader);
    void start(Reader& reader, Body body);
    static void release(Reader& reader) noexcept;

    UniqueFd input_;
    std::shared_ptr<EventSignal> stop_;
    Reader output_;
    Reader error_;
};

}  // namespace drawgraph
