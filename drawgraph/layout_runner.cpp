/*
 * Runs a Graphviz layout program on a DOT description. The description goes into a temporary file
 * whose path follows the options, the program is started with its output and error streams read by
 * StreamReaders, and the exit status decides between the output consumer's value and a
 * LayoutError. renderGraphToFile chooses the program by the graph's directedness and a -T option
 * by the format, and stores the output in a file. runLayoutProgram turns any IoFailure of the run
 * into a LayoutError.
 */
#include "drawgraph/layout_runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "common/failure.h"
#include "common/interrupt.h"
#include "drawgraph/child_process.h"

namespace drawgraph {
namespace {

constexpr const char* kTemplate = "graphviz.gv";

// Removes the temporary file when the run ends, however it ends; a failing
// removal is ignored.
class RemovalOnExit {
  public:
    explicit RemovalOnExit(std::string path) : path_(std::move(path)) {}
    RemovalOnExit(const RemovalOnExit&) = delete;
    RemovalOnExit& operator=(const RemovalOnExit&) = delete;
    ~RemovalOnExit() { unlink(path_.c_str()); }

  private:
    std::string path_;
};

// Writes all bytes; raises IoFailure (path, "write") when a write fails.
void writeAll(int descriptor, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            const int error = errno;
            if (error == EINTR) {
                common::throwIfInterrupted();
                continue;
            }
            throw common::ioFailureFromError(error, path, "write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Closes the file, raising IoFailure (path, "close") when the close fails.
void closeFile(UniqueFd& descriptor, const std::string& path) {
    if (const int error = descriptor.close(); error != 0) {
        throw common::ioFailureFromError(error, path, "close");
    }
}

// The detail of a LayoutError made from an IoFailure of the main thread.
std::string callFailureDetail(const std::string& program, const std::vector<std::string>& options,
                              const common::IoFailure& failure) {
    std::string joined;
    for (const std::string& option : options) {
        if (!joined.empty()) joined += ' ';
        joined += option;
    }
    // The double spaces and the quoted list are kept as they are: with options -Ta and -Tb the
    // middle reads with the arguments: " -Ta -Tb ".
    return "Unable to call the command  " + program + "  with the arguments: \" " + joined +
           " \" because of:  " + failure.message();
}

std::string runSteps(const DotDescription& description, const std::string& program,
                     const std::vector<std::string>& options, const OutputConsumer& consumer) {
    const std::string directory = temporaryDirectory();
    OpenFile dotFile = createTemporaryFile(directory, kTemplate);
    // Made right after the file exists, so any later failure still removes it; being declared
    // before the child and the readers, it is destroyed after them.
    const RemovalOnExit removal(dotFile.path);
    std::vector<std::string> arguments = options;
    arguments.push_back(dotFile.path);
    // The file is written and closed before the program starts, so the program reads a complete
    // graph.
    writeDotFile(std::move(dotFile), description);

    ChildProcess child = startChild(program, arguments);
    StreamReaders readers(child);
    readers.closeInput();
    readers.startErrorReader();
    readers.startOutputReader(consumer, program);

    // Both results are taken, whatever the first is, so that both readers
    // are done before the run goes on.
    std::optional<std::string> errorText = readers.takeErrorText();
    std::optional<std::string> value = readers.takeOutput();
    if (!errorText || !value) {
        throw common::Failure("A reader of the output of " + program +
                              " ended without delivering its result");
    }
    // A non-zero exit code or a death by signal fails the run, with the collected error text as
    // the detail.
    if (!waitForExit(child.pid, program).succeeded()) {
        throw LayoutError("Error messages from " + program + ":\n" + *errorText);
    }
    return std::move(*value);
}

}  // namespace

std::string renderGraphToFile(const DotDescription& description, OutputFormat format,
                              const std::string& baseName) {
    const std::string fileName = baseName + "." + std::string(formatExtension(format));
    const std::string program(layoutProgramName(layoutCommandFor(description.directed)));
    const std::vector<std::string> options = {"-T" + std::string(formatOptionName(format))};
    try {
        // The stored file name is the run's value; only a LayoutError gets the file name put in
        // front, so base name g and extension x give "Unable to create g.x".
        return runLayoutProgram(description, program, options, storeOutputInFile(fileName));
    } catch (const LayoutError& failure) {
        throw LayoutError("Unable to create " + fileName + "\n" + failure.detail());
    }
}

std::string runLayoutProgram(const DotDescription& description, const std::string& program,
                             const std::vector<std::string>& options,
                             const OutputConsumer& consumer) {
    // Everything runSteps holds is released before its failure arrives here.
    try {
        return runSteps(description, program, options, consumer);
    } catch (const common::IoFailure& failure) {
        // Only IoFailure is converted; a LayoutError or another Failure from runSteps passes
        // through unchanged.
        throw LayoutError(callFailureDetail(program, options, failure));
    }
}

OutputConsumer storeOutputInFile(const std::string& fileName) {
    return [fileName](ReadEnd& end) {
        std::string bytes;
        try {
            // The whole output is read before the file is opened, so a failed read leaves any
            // existing file untouched; the read end is closed on both paths.
            bytes = end.readAll();
        } catch (...) {
            end.close();
            throw;
        }
        end.close();
        UniqueFd file(
            open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666));
        if (!file.isOpen()) {
            const int error = errno;
            throw common::ioFailureFromError(error, fileName, "open");
        }
        writeAll(file.get(), bytes, fileName);
        closeFile(file, fileName);
        return fileName;
    };
}

void writeDotFile(OpenFile file, const DotDescription& description) {
    std::string text = renderDotCompact(description);
    // renderDotCompact adds no line feed, so one is added to end the file's only line.
    text += '\n';
    writeAll(file.descriptor.get(), text, file.path);
    closeFile(file.descriptor, file.path);
}

}  // namespace drawgraph
