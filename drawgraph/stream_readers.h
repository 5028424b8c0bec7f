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

    // Releases the ends in order, input, output, error: a reader still
    // running is cancelled (its failure is not reported) and stopped, and the
    // release waits until it has closed its end. The reader itself may go on
    // to finish, but never uses the end again.
    ~StreamReaders();

    // closeInput closes the child's standard input.
    void closeInput() noexcept { input_.reset(); }

    // startErrorReader starts the reader that reads the child's standard
    // error to its end, decodes it from the locale's character set and fills
    // slot with the text. An undecodable text fails the reader with an
    // IoFailure (path: the end's name) of kind "invalid argument".
    void startErrorReader(std::shared_ptr<ResultSlot<std::string>> slot);

    // startOutputReader starts the reader that runs consumer on the child's
    // standard output and fills slot with its value. An IoFailure from the
    // consumer fails the reader with a LayoutError naming program.
    void startOutputReader(OutputConsumer consumer, const std::string& program,
                           std::shared_ptr<ResultSlot<std::string>> slot);

    const std::string& errorPath() const noexcept { return errorEnd_->path(); }
    const std::string& outputPath() const noexcept { return outputEnd_->path(); }

  private:
    UniqueFd input_;
    std::shared_ptr<EventSignal> stop_;
    std::shared_ptr<ReadEnd> outputEnd_;
    std::shared_ptr<ReadEnd> errorEnd_;
    std::optional<common::Worker> outputReader_;
    std::optional<common::Worker> errorReader_;
};

}  // namespace drawgraph
