// ResultSlot: a one-shot hand-over from one reader thread to the main thread.
// It is empty, holds a value, or holds the failure mark (its reader ended by a
// failure without a value). The main thread waits for it in a way that SIGINT
// cuts short, and may abandon it: its descriptor is then closed at once, even
// while the reader still runs and may fill it later.
#pragma once

#include <mutex>
#include <optional>
#include <utility>

#include "common/interrupt.h"
#include "drawgraph/event_signal.h"

namespace drawgraph {

template <typename Value>
class ResultSlot {
  public:
    // Makes an empty slot. Raises IoFailure when its wake-up descriptor cannot
    // be made.
    ResultSlot() : ready_("result slot") {}

    // fill puts the value in the slot and wakes the taker. Only the first fill
    // or markFailed counts; after abandon, neither does anything.
    void fill(Value value) {
        std::lock_guard guard(lock_);
        if (filled_ || abandoned_) return;
        filled_ = true;
        value_.emplace(std::move(value));
        ready_.raise();
    }

    // markFailed puts the failure mark in the slot and wakes the taker, unless
    // the slot was filled or abandoned already.
    void markFailed() noexcept {
        std::lock_guard guard(lock_);
        if (filled_ || abandoned_) return;
        filled_ = true;
        ready_.raise();
    }

    // abandon closes the slot's descriptor: nobody will take it any more.
    // Waits for a fill in progress, so the descriptor is never written after
    // it is closed.
    void abandon() noexcept {
        std::lock_guard guard(lock_);
        abandoned_ = true;
        ready_.close();
    }

    // take waits until the slot is filled and returns its value, or nothing
    // for the failure mark. Raises Interrupt when SIGINT arrives before or
    // during the wait, and IoFailure (with path) when the wait fails.
    std::optional<Value> take(const char* path) {
        common::waitUntilReadable(ready_.descriptor(), path);
        std::lock_guard guard(lock_);
        return std::move(value_);
    }

  private:
    std::mutex lock_;
    bool filled_ = false;
    bool abandoned_ = false;
    std::optional<Value> value_;
    EventSignal ready_;
};

}  // namespace drawgraph
