/*
 * The directory for temporary files comes from TMPDIR or /tmp; a relative value is made absolute
 * against the current directory, and its longest existing leading part is resolved with realpath.
 * A new file is then made there, named from a template, the process id and a process-wide counter.
 */
#include "drawgraph/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/failure.h"
#include "common/interrupt.h"

namespace drawgraph {
namespace {

constexpr const char* kMakeOperation = "make temporary file";

// Being atomic, concurrent callers each get their own counter value and so their own name.
std::atomic<long long> temporaryNameCounter{0};

std::string currentDirectory() {
    std::unique_ptr<char, decltype(&std::free)> path(getcwd(nullptr, 0), &std::free);
    if (!path) {
        const int error = errno;
        throw common::ioFailureFromError(error, ".", "get current directory");
    }
    return path.get();
}

// The components of a path, without empty and "." components.
std::vector<std::string> pathComponents(const std::string& path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    // Looping while start <= size also yields a trailing empty component, which is dropped;
    // "/a//./b" gives {"a", "b"}.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string component = path.substr(start, slash - start);
        if (!component.empty() && component != ".") components.push_back(std::move(component));
        start = slash + 1;
    }
    return components;
}

std::string joinUnder(std::string directory, const std::vector<std::string>& components,
                      std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (directory.empty() || directory.back() != '/') directory += '/';
        directory += components[i];
    }
    return directory;
}

// Resolves the longest leading part of an absolute path that exists, as
// realpath does, and appends the rest unchanged (".." in a missing rest is
// kept, so that it fails as the system would fail on it).
std::string canonicalPath(const std::string& absolutePath) {
    const std::vector<std::string> components = pathComponents(absolutePath);
    // Prefixes are tried from longest to shortest: for "/tmp/x/y" with only /tmp existing, /tmp
    // resolves and "x/y" is appended to its result.
    for (std::size_t existing = components.size(); existing > 0; --existing) {
        const std::string prefix = joinUnder("/", components, 0, existing);
        std::unique_ptr<char, decltype(&std::free)> resolved(realpath(prefix.c_str(), nullptr),
                                                             &std::free);
        if (resolved) return joinUnder(resolved.get(), components, existing, components.size());
    }
    // Reached when no prefix resolves; an empty component list gives "/".
    return joinUnder("/", components, 0, components.size());
}

}  // namespace

std::string temporaryDirectory() {
    const char* value = std::getenv("TMPDIR");
    std::string directory = value != nullptr ? value : "/tmp";
    // An empty TMPDIR also takes this branch, giving the current directory followed by "/".
    if (directory.empty() || directory.front() != '/') {
        directory = currentDirectory() + "/" + directory;
    }
    return canonicalPath(directory);
}

OpenFile createTemporaryFile(const std::string& directory, std::string_view nameTemplate) {
    if (nameTemplate.find('/') != std::string_view::npos) {
        throw common::IoFailure(nullptr, common::IoKind::UserError, kMakeOperation,
                                "name template holds a \"/\"", 0, directory);
    }
    const std::size_t dot = nameTemplate.rfind('.');
    const std::string_view prefix = nameTemplate.substr(0, dot);
    // Without a ".", substr(0, npos) makes the whole template the prefix and the suffix is empty.
    const std::string_view suffix =
        dot == std::string_view::npos ? std::string_view() : nameTemplate.substr(dot);
    std::string start = directory;
    if (!start.empty() && start.back() != '/') start += '/';
    start += prefix;
    start += std::to_string(getpid());
    start += '-';
    for (;;) {
        std::string path = start + std::to_string(temporaryNameCounter.fetch_add(1));
        path += suffix;
        int descriptor;
        do {
            descriptor = open(
                path.c_str(),
                O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
        } while (descriptor < 0 && errno == EINTR && !common::interruptPending());
        if (descriptor >= 0) return OpenFile{std::move(path), UniqueFd(descriptor)};
        const int error = errno;
        // A taken name moves on to the next counter value, so the loop ends only on success or
        // another failure.
        if (error == EEXIST) continue;
        common::throwIfInterrupted();
        throw common::ioFailureFromError(error, directory, kMakeOperation);
    }
}

}  // namespace drawgraph
