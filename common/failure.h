// The error values that travel from where a failure is raised up to
// runProgram (or to the top of a worker thread), where they are reported.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace common {

// Failure: an error with a message text, which may be empty and may hold line
// feeds. It is written unchanged in the failure report.
class Failure : public std::exception {
  public:
    explicit Failure(std::string message) : message_(std::move(message)) {}

    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// Interrupt: the failure that the first SIGINT turns into. It has no message
// and is never reported; runProgram ends the process by SIGINT for it.
class Interrupt : public Failure {
  public:
    Interrupt() : Failure("") {}
};

// IoKind: the classes of input/output failure, each written as a fixed text.
enum class IoKind {
    AlreadyExists,
    DoesNotExist,
    ResourceBusy,
    ResourceExhausted,
    EndOfFile,
    IllegalOperation,
    PermissionDenied,
    UserError,
    UnsatisfiedConstraints,
    SystemError,
    ProtocolError,
    Failed,
    InvalidArgument,
    InappropriateType,
    HardwareFault,
    UnsupportedOperation,
    Timeout,
    ResourceVanished,
    Interrupted,
};

// ioKindText returns the text of a kind, for example "does not exist".
std::string_view ioKindText(IoKind kind);

// ioKindForError returns the kind of a failed system call by its Linux error
// number; numbers without a class of their own, 0 included, give Failed.
IoKind ioKindForError(int errorNumber);

// errorDescription returns the system's text for an error number, as strerror
// gives it ("Broken pipe" for EPIPE). Safe to call from any thread.
std::string errorDescription(int errorNumber);

// StreamId names the stream or open file an IoFailure concerns, compared by
// identity only; nullptr when none.
using StreamId = const void*;

// IoFailure: a failure raised by an input/output operation. Its message is
// "path: operation: kind (description)", each piece and its separator left out
// when the piece is empty.
class IoFailure : public Failure {
  public:
    IoFailure(StreamId stream, IoKind kind, std::string operation, std::string description,
              int errorNumber, std::string path);

    StreamId stream() const noexcept { return stream_; }
    IoKind kind() const noexcept { return kind_; }
    const std::string& operation() const noexcept { return operation_; }
    const std::string& description() const noexcept { return description_; }
    int errorNumber() const noexcept { return errorNumber_; }
    const std::string& path() const noexcept { return path_; }

  private:
    StreamId stream_;
    IoKind kind_;
    std::string operation_;
    std::string description_;
    int errorNumber_;
    std::string path_;
};

// ioFailureFromError builds the IoFailure of a failed system call: its kind
// and description come from the error number.
IoFailure ioFailureFromError(int errorNumber, std::string path, std::string operation,
                             StreamId stream = nullptr);

}  // namespace common
