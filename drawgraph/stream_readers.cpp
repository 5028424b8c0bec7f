/*
 * The child's three pipe ends move into this object, and each reader runs on a worker thread with
 * a body that reads its end, closes it through ClosingEnd and fills a ResultSlot that the main
 * thread takes. Destruction closes the input, cancels started workers, raises the shared stop so
 * polling readers leave, waits for or performs each end's closing, then abandons the slots.
 */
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

}  // namespace

StreamReaders::StreamReaders(ChildProcess& child)
    : input_(std::move(child.input)), stop_(std::make_shared<EventSignal>("reader stop")) {
    // Both ends share stop_, so one raise ends the reads of both readers.
    output_.end = std::make_shared<ReadEnd>(std::move(child.output), stop_);
    error_.end = std::make_shared<ReadEnd>(std::move(child.error), stop_);
}

StreamReaders::~StreamReaders() {
    input_.reset();
    for (Reader* reader : {&output_, &error_}) {
        if (reader->worker) reader->worker->cancel();
    }
    stop_->raise();
    release(output_);
    release(error_);
    // No reader polls the stop signal once its end is closed.
    stop_->close();
}

void StreamReaders::release(Reader& reader) noexcept {
    if (reader.worker) {
        // A started reader closes its own end when its body leaves, so the destructor waits for
        // that instead of closing a descriptor the thread may still be polling.
        reader.end->waitUntilClosed();
    } else {
        reader.end->close();
    }
    if (reader.slot) reader.slot->abandon();
}

void StreamReaders::start(Reader& reader, Body body) {
    reader.slot = std::make_shared<ResultSlot<std::string>>();
    // The end and slot are captured by shared pointer, so both stay alive for a thread that
    // outlives this object.
    auto read = [end = reader.end, slot = reader.slot, body = std::move(body)] {
        body(*end, *slot);
    };
    // The failure callback puts the failure mark in the slot, which wakes a waiting take and makes
    // it return nothing.
    reader.worker.emplace(common::startWorker(read, [slot = reader.slot] { slot->markFailed(); }));
}

std::optional<std::string> StreamReaders::take(Reader& reader) {
    return reader.slot->take(reader.end->path().c_str());
}

void StreamReaders::startErrorReader() {
    start(error_, [](ReadEnd& end, ResultSlot<std::string>& slot) {
        // Decoded as it arrives: at the first undecodable byte the failure
        // closes the end at once, so a child that goes on writing is not
        // waited for, and its further writes fail.
        const auto undecodable = [&end] {
            return common::IoFailure(nullptr, common::IoKind::InvalidArgument, "read",
                                     "invalid byte sequence", EILSEQ, end.path());
        };
        std::string text;
        {
            const ClosingEnd closing(end);
            common::LocaleDecoder decoder;
            end.readPieces([&](std::string_view bytes) {
                if (!decoder.decode(bytes, text)) throw undecodable();
            });
            if (!decoder.finish(text)) throw undecodable();
        }
        // The slot is filled after the closing scope has ended, so the end is already closed when
        // the main thread sees the text.
        slot.fill(std::move(text));
    });
}

void StreamReaders::startOutputReader(OutputConsumer consumer, const std::string& program) {
    start(output_,
          [consumer = std::move(consumer), program](ReadEnd& end, ResultSlot<std::string>& slot) {
              std::string value;
              {
                  const ClosingEnd closing(end);
                  try {
                      value = consumer(end);
                  } catch (const common::IoFailure& failure) {
                      throw LayoutError("Error re-directing the output from " + program + ": " +
                                        failure.message());
                  }
              }
              slot.fill(std::move(value));
          });
}

}  // namespace drawgraph
