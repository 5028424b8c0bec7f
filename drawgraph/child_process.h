// Starting a program as a child process with pipes for its three standard
// streams, and waiting for its exit status.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "drawgraph/unique_fd.h"

namespace drawgraph {

// ChildProcess: a started child and the three pipe ends this process keeps,
// all marked close-on-exec.
struct ChildProcess {
    pid_t pid = -1;
    UniqueFd input;   // writable; the child's standard input
    UniqueFd output;  // readable; the child's standard output
    UniqueFd error;   // readable; the child's standard error
};

// startChild runs the program, found on PATH as execvp finds it, with the
// arguments after argument 0 (the program name), without a shell. The child
// inherits the environment and current directory, and starts with an empty
// signal mask. Returns once the program runs: a program that cannot be
// executed raises IoFailure (path: the program, operation "start: exec"), as
// do a failed pipe ("start: pipe") or fork ("start: fork").
ChildProcess startChild(const std::string& program, const std::vector<std::string>& arguments);

// ExitStatus: how a child ended.
struct ExitStatus {
    bool exited = false;  // ended by exit, with code; otherwise killed by signal
    int code = 0;
    int signal = 0;
    bool succeeded() const noexcept { return exited && code == 0; }
};

// waitForExit waits until the child ends and reaps it. Raises Interrupt when
// SIGINT arrives during the wait, and IoFailure (path: the program) when the
// wait fails.
ExitStatus waitForExit(pid_t pid, const std::string& program);

}  // namespace drawgraph
