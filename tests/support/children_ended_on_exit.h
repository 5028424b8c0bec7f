// Ties every process a test starts to the test's scope, also the processes
// started by a program the test runs (a stand-in dot started by drawgraph), so
// that none outlives the test however it ends: an assertion that returns
// early, an exception, or the normal end.
#pragma once

namespace testsupport {

// ChildrenEndedOnExit: while it exists, this process is a child subreaper, so
// a process orphaned anywhere below it becomes its child instead of init's.
// When it goes, every child this process still has is killed and reaped,
// together with whatever they leave orphaned in turn.
class ChildrenEndedOnExit {
  public:
    ChildrenEndedOnExit();
    ~ChildrenEndedOnExit();
    ChildrenEndedOnExit(const ChildrenEndedOnExit&) = delete;
    ChildrenEndedOnExit& operator=(const ChildrenEndedOnExit&) = delete;
};

}  // namespace testsupport
