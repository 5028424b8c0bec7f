// EventSignal: a flag that one thread raises and others wait for through a
// descriptor that becomes readable, so a wait can sit in poll next to other
// descriptors (a pipe, the program's SIGINT wake-up).
#pragma once

#include "drawgraph/unique_fd.h"

namespace drawgraph {

class EventSignal {
  public:
    // Makes the signal, not raised. Raises IoFailure (path: what) when its
    // descriptor cannot be made.
    explicit EventSignal(const char* what);

    // raise makes the descriptor readable, for good. Safe from any thread.
    void raise() noexcept;

    // descriptor returns the descriptor to poll; it is readable once raised.
    int descriptor() const noexcept { return descriptor_.get(); }

    // close closes the descriptor. The owner calls it once nobody polls the
    // descriptor any more and nobody raises the signal again.
    void close() noexcept { descriptor_.reset(); }

  private:
    UniqueFd descriptor_;
};

}  // namespace drawgraph
