// LayoutError: the failure of a run of a layout program. Its report reads
// "Error running utility program: " and the detail.
#pragma once

#include <string>

#include "common/failure.h"

namespace drawgraph {

class LayoutError : public common::Failure {
  public:
    explicit LayoutError(std::string detail)
        : Failure("Error running utility program: " + detail), detail_(std::move(detail)) {}

    // detail returns the text after "Error running utility program: "; it may
    // be empty and may hold line feeds.
    const std::string& detail() const noexcept { return detail_; }

  private:
    std::string detail_;
};

}  // namespace drawgraph
