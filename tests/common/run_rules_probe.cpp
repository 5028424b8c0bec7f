// A test-only program whose body behaves as its first argument asks, so that
// the shared run, exit and failure rules can be checked from outside:
//   fail MESSAGE        print a line, then raise a failure with MESSAGE
//   fail-unicode        raise a failure whose message holds non-ASCII text
//   wait                print a line, wait for standard input, print another
//   slow-cleanup PATH   print a line and wait; when an interrupt unwinds the
//                       body, create PATH and take 20 s to clean up
//   worker-fails        a worker thread fails; the main thread then goes on
//   flood               write three buffers' worth of lines, then raise a
//                       failure that only a write that did not fail reaches
//   own-pipe            write to a pipe of its own whose reader has gone
//   clique-search PATH  print a line, create PATH, then enumerate the maximal
//                       cliques of a graph that has 3^40 of them
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>

#include "cliques/clique_enumerator.h"
#include "common/failure.h"
#include "common/interrupt.h"
#include "common/line_output.h"
#include "common/run_program.h"
#include "common/standard_streams.h"

namespace {

void createFile(const std::string& path) {
    close(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
}

void waitForInput() { common::waitUntilReadable(STDIN_FILENO, "<stdin>"); }

struct SlowCleanup {
    std::string markerPath;
    ~SlowCleanup() {
        createFile(markerPath);
        std::this_thread::sleep_for(std::chrono::seconds(20));
    }
};

void runMode(const std::string& mode, const std::string& argument) {
    if (mode == "fail") {
        common::printLine("before failure");
        throw common::Failure(argument);
    }
    if (mode == "fail-unicode") throw common::Failure("caf\u00e9 \u20ac5");
    if (mode == "wait") {
        common::printLine("pending");
        waitForInput();
        common::printLine("resumed");
        return;
    }
    if (mode == "slow-cleanup") {
        SlowCleanup cleanup{argument};
        common::printLine("pending");
        waitForInput();
        return;
    }
    if (mode == "worker-fails") {
        std::promise<void> reported;
        common::startWorker([] { throw common::Failure("worker broke"); },
                            [&reported] { reported.set_value(); });
        reported.get_future().wait();
        common::printLine("main decides");
        return;
    }
    if (mode == "flood") {
        const std::string line(99, 'x');
        for (std::size_t written = 0; written <= 3 * common::kStdoutBufferSize; written += 100) {
            common::printLine(line);
        }
        throw common::Failure("every write succeeded");
    }
    if (mode == "own-pipe") {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw common::Failure("no pipe");
        close(ends[0]);
        common::OutputStream ownPipe(ends[1], "own pipe", common::BufferMode::Line);
        ownPipe.write("lost\n");
        throw common::Failure("the write succeeded");
    }
    if (mode == "clique-search") {
        // Forty groups of three vertices, each vertex adjacent to every
        // vertex outside its own group: every choice of one vertex per group
        // is a maximal clique.
        constexpr std::size_t kVertices = 120;
        const cliques::NeighbourTable table(
            kVertices, [](cliques::Position k, cliques::Position j) { return k / 3 != j / 3; });
        std::uint64_t found = 0;
        common::printLine("searching");
        createFile(argument);
        cliques::extendClique(
            table, cliques::PositionSet(kVertices), cliques::PositionSet::allOf(kVertices),
            cliques::PositionSet(kVertices), [&found](const cliques::PositionSet&) { ++found; });
        common::printLine(std::to_string(found));
        return;
    }
    throw common::Failure("unknown mode " + mode);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    std::string argument = argc > 2 ? argv[2] : "";
    common::runProgram(argc, argv, [&] { runMode(mode, argument); });
}
