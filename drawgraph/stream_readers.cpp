#include "drawgraph/stream_readers.h"

#include <cerrno>

#include "common/locale_text.h"
#include "drawgraph/layout_error.h"

namespace drawgraph {
namespace {

// Closes the end when the reader leaves, also by a failure.
class ClosingEnd {
  public:
    explicit ClosingEnd(ReadEnd& end) : end_(end) {}
    ClosingEnd(const ClosingEnd&) = delete;
    ClosingEnd& operator=(const ClosingEnd&) = delete;
    ~ClosingEnd() { end_.close(); }

  private:
    ReadEnd& end_;
};

void releaseEnd(const std::optional<common::Worker>& reader, ReadEnd& end) {
    if (reader) {
        end.waitUntilClosed();
    } else {
        end.close();
    }
}

}  // namespace

StreamReaders::StreamReaders(ChildProcess& child)
    : input_(std::move(child.input)),
      stop_(std::make_shared<EventSignal>("reader stop")),
      outputEnd_(std::make_shared<ReadEnd>(std::move(child.output), stop_)),
      errorEnd_(std::make_shared<ReadEnd>(std::move(child.error), stop_)) {}

StreamReaders::~StreamReaders() {
    input_.reset();
    if (outputReader_) outputReader_->cancel();
    if (errorReader_) errorReader_->cancel();
    stop_->raise();
    releaseEnd(outputReader_, *outputEnd_);
    releaseEnd(errorReader_, *errorEnd_);
}

void StreamReaders::startErrorReader(std::shared_ptr<ResultSlot<std::string>> slot) {
    auto read = [end = errorEnd_, slot] {
        std::string bytes;
        {
            ClosingEnd closing(*end);
            bytes = end->readAll();
        }
        std::optional<std::string> text = common::decodeFromLocale(bytes);
        if (!text) {
            throw common::IoFailure(nullptr, common::IoKind::InvalidArgument, "read",
                                    "invalid byte sequence", EILSEQ, end->path());
        }
        slot->fill(std::move(*text));
    };
    errorReader_.emplace(common::startWorker(read, [slot] { slot->markFailed(); }));
}

void StreamReaders::startOutputReader(OutputConsumer consumer, const std::string& program,
                                      std::shared_ptr<ResultSlot<std::string>> slot) {
    auto read = [end = outputEnd_, slot, consumer = std::move(consumer), program] {
        std::string value;
        {
            ClosingEnd closing(*end);
            try {
                value = consumer(*end);
            } catch (const common::IoFailure& failure) {
                throw LayoutError("Error re-directing the output from " + program + ": " +
                                  failure.message());
            }
        }
        slot->fill(std::move(value));
    };
    outputReader_.emplace(common::startWorker(read, [slot] { slot->markFailed(); }));
}

}  // namespace drawgraph
