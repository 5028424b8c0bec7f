/*
 * Maps system error numbers to IoKind classes and descriptions, and builds IoFailure values that
 * carry a readable message. ioKindForError scans a fixed table of error-number groups,
 * errorDescription asks the C library for the text, and ioFailureFromError passes both to the
 * IoFailure constructor. That constructor builds the message from path, operation, kind phrase and
 * description, then stores each part so it can be read separately.
 */
#include "common/failure.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace common {
namespace {

// Each empty part is left out along with its separator: path "a", operation "open", DoesNotExist
// and description "x" give "a: open: does not exist (x)", and with all three strings empty only
// "does not exist" remains.
std::string buildIoMessage(const std::string& path, const std::string& operation, IoKind kind,
                           const std::string& description) {
    std::string message;
    if (!path.empty()) {
        message += path;
        message += ": ";
    }
    if (!operation.empty()) {
        message += operation;
        message += ": ";
    }
    message += ioKindText(kind);
    if (!description.empty()) {
        message += " (";
        message += description;
        message += ")";
    }
    return message;
}

}  // namespace

// Each kind maps to one fixed lower-case phrase, which buildIoMessage places between the prefixes
// and the description.
std::string_view ioKindText(IoKind kind) {
    switch (kind) {
        case IoKind::AlreadyExists:
            return "already exists";
        case IoKind::DoesNotExist:
            return "does not exist";
        case IoKind::ResourceBusy:
            return "resource busy";
        case IoKind::ResourceExhausted:
            return "resource exhausted";
        case IoKind::EndOfFile:
            return "end of file";
        case IoKind::IllegalOperation:
            return "illegal operation";
        case IoKind::PermissionDenied:
            return "permission denied";
        case IoKind::UserError:
            return "user error";
        case IoKind::UnsatisfiedConstraints:
            return "unsatisfied constraints";
        case IoKind::SystemError:
            return "system error";
        case IoKind::ProtocolError:
            return "protocol error";
        case IoKind::Failed:
            return "failed";
        case IoKind::InvalidArgument:
            return "invalid argument";
        case IoKind::InappropriateType:
            return "inappropriate type";
        case IoKind::HardwareFault:
            return "hardware fault";
        case IoKind::UnsupportedOperation:
            return "unsupported operation";
        case IoKind::Timeout:
            return "timeout";
        case IoKind::ResourceVanished:
            return "resource vanished";
        case IoKind::Interrupted:
            return "interrupted";
    }
    // Reached only for a value outside the listed enumerators, which then reads the same as
    // Failed.
    return "failed";
}

namespace {

// The kind of each error number that has one; every other number is Failed.
struct ErrorClass {
    IoKind kind;
    std::initializer_list<int> errorNumbers;
};

// ioKindForError scans these classes in order, so a number listed in two classes would take the
// kind of the first.
const ErrorClass kErrorClasses[] = {
    {IoKind::PermissionDenied, {EPERM, EACCES, EFBIG, EROFS, EDQUOT}},
    {IoKind::DoesNotExist,
     {ENOENT, ESRCH, ENXIO, ECHILD, ENOMSG, ENODATA, ENONET, ENETUNREACH, ECONNREFUSED, EHOSTDOWN,
      EHOSTUNREACH}},
    {IoKind::Interrupted, {EINTR}},
    {IoKind::HardwareFault, {EIO}},
    {IoKind::ResourceExhausted,
     {E2BIG, EAGAIN, ENOMEM, ENFILE, EMFILE, ENOSPC, EMLINK, ENOLCK, ENOSR, EUSERS, EMSGSIZE,
      ENOBUFS, ETOOMANYREFS}},
    {IoKind::InvalidArgument,
     {ENOEXEC, EBADF, ENOTBLK, EINVAL, EDOM, ENAMETOOLONG, ELOOP, ENOSTR, EILSEQ, ENOTSOCK,
      EDESTADDRREQ, ENOTCONN}},
    {IoKind::ResourceBusy, {EBUSY, ETXTBSY, EDEADLK, EADDRINUSE}},
    {IoKind::AlreadyExists, {EEXIST, EISCONN, EALREADY, EINPROGRESS}},
    {IoKind::UnsupportedOperation,
     {EXDEV, ENODEV, ESPIPE, ERANGE, ENOSYS, EMULTIHOP, ENOPROTOOPT, ESOCKTNOSUPPORT, EOPNOTSUPP,
      EPFNOSUPPORT, EAFNOSUPPORT, EADDRNOTAVAIL}},
    {IoKind::InappropriateType, {ENOTDIR, EISDIR, EBADMSG}},
    {IoKind::IllegalOperation, {ENOTTY, EREMOTE, ESHUTDOWN}},
    {IoKind::ResourceVanished,
     {EPIPE, EIDRM, ENOLINK, ECOMM, EREMCHG, ENETDOWN, ENETRESET, ECONNRESET, ESTALE}},
    {IoKind::UnsatisfiedConstraints, {ENOTEMPTY, ESRMNT}},
    {IoKind::Timeout, {ETIME, ETIMEDOUT}},
    {IoKind::ProtocolError, {EPROTO, EPROTOTYPE, EPROTONOSUPPORT}},
};

}  // namespace

// Linear scan of a small table; any number found in no class, 0 included, gives Failed.
IoKind ioKindForError(int errorNumber) {
    for (const ErrorClass& errorClass : kErrorClasses) {
        for (int member : errorClass.errorNumbers) {
            if (member == errorNumber) return errorClass.kind;
        }
    }
    return IoKind::Failed;
}

std::string errorDescription(int errorNumber) {
    // strerrordesc_np returns null for a number it does not know, which falls through to the
    // numeric text.
    if (const char* text = strerrordesc_np(errorNumber)) return text;
    return "Unknown error " + std::to_string(errorNumber);
}

// The Failure base is initialised before the members whatever the list order, so buildIoMessage
// reads path and operation before they are moved into path_ and operation_.
IoFailure::IoFailure(StreamId stream, IoKind kind, std::string operation, std::string description,
                     int errorNumber, std::string path)
    : Failure(buildIoMessage(path, operation, kind, description)),
      stream_(stream),
      kind_(kind),
      operation_(std::move(operation)),
      description_(std::move(description)),
      errorNumber_(errorNumber),
      path_(std::move(path)) {}

// Only errorNumber decides the kind and the description; path, operation and stream are passed
// through as given.
IoFailure ioFailureFromError(int errorNumber, std::string path, std::string operation,
                             StreamId stream) {
    return IoFailure(stream, ioKindForError(errorNumber), std::move(operation),
                     errorDescription(errorNumber), errorNumber, std::move(path));
}

}  // namespace common
