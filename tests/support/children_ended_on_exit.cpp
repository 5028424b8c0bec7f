#include "tests/support/children_ended_on_exit.h"

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {
namespace {

// The children of every thread of this process, zombies included.
std::vector<pid_t> currentChildren() {
    std::vector<pid_t> children;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return children;
    while (dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream list(std::string("/proc/self/task/") + task->d_name + "/children");
        for (pid_t child; list >> child;) children.push_back(child);
    }
    closedir(tasks);
    return children;
}

}  // namespace

ChildrenEndedOnExit::ChildrenEndedOnExit() {
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        throw std::runtime_error("cannot make the test a child subreaper");
    }
}

ChildrenEndedOnExit::~ChildrenEndedOnExit() {
    // A killed child's own children become ours: go on until none is left. A
    // child's number stays its own until it is reaped, and only this loop
    // reaps it, so no kill can reach another process.
    for (int round = 0; round < 100; ++round) {
        const std::vector<pid_t> children = currentChildren();
        if (children.empty()) break;
        for (pid_t child : children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace testsupport
