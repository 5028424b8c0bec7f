// UniqueFd: the one owner of an open file descriptor, closed when the owner
// goes away, so that every path out of a function releases it.
#pragma once

#include <utility>

namespace drawgraph {

class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int descriptor) noexcept : descriptor_(descriptor) {}
    UniqueFd(UniqueFd&& other) noexcept : descriptor_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            descriptor_ = other.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const noexcept { return descriptor_; }
    bool isOpen() const noexcept { return descriptor_ >= 0; }

    // release gives up ownership and returns the descriptor (-1 when none).
    int release() noexcept { return std::exchange(descriptor_, -1); }

    // reset closes the descriptor, if any, ignoring a failure of the close.
    void reset() noexcept;

    // close closes the descriptor, if any, and returns 0, or the error number
    // when the close reports a failure (the descriptor is released either way).
    int close() noexcept;

  private:
    int descriptor_ = -1;
};

}  // namespace drawgraph
