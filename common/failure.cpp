#include "common/failure.h"

#include <cerrno>
#include <cstring>

namespace common {
namespace {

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

std::string_view ioKindText(IoKind kind) {
    switch (kind) {
        case IoKind::AlreadyExists: return "already exists";
        case IoKind::DoesNotExist: return "does not exist";
        case IoKind::ResourceBusy: return "resource busy";
        case IoKind::ResourceExhausted: return "resource exhausted";
        case IoKind::EndOfFile: return "end of file";
        case IoKind::IllegalOperation: return "illegal operation";
        case IoKind::PermissionDenied: return "permission denied";
        case IoKind::UserError: return "user error";
        case IoKind::UnsatisfiedConstraints: return "unsatisfied constraints";
        case IoKind::SystemError: return "system error";
        case IoKind::ProtocolError: return "protocol error";
        case IoKind::Failed: return "failed";
        case IoKind::InvalidArgument: return "invalid argument";
        case IoKind::InappropriateType: return "inappropriate type";
        case IoKind::HardwareFault: return "hardware fault";
        case IoKind::UnsupportedOperation: return "unsupported operation";
        case IoKind::Timeout: return "timeout";
        case IoKind::ResourceVanished: return "resource vanished";
        case IoKind::Interrupted: return "interrupted";
    }
    return "failed";
}

IoKind ioKindForError(int errorNumber) {
    switch (errorNumber) {
        case EPERM: case EACCES: case EFBIG: case EROFS: case EDQUOT:
            return IoKind::PermissionDenied;
        case ENOENT: case ESRCH: case ENXIO: case ECHILD: case ENOMSG: case ENODATA:
        case ENONET: case ENETUNREACH: case ECONNREFUSED: case EHOSTDOWN: case EHOSTUNREACH:
            return IoKind::DoesNotExist;
        case EINTR:
            return IoKind::Interrupted;
        case EIO:
            return IoKind::HardwareFault;
        case E2BIG: case EAGAIN: case ENOMEM: case ENFILE: case EMFILE: case ENOSPC:
        case EMLINK: case ENOLCK: case ENOSR: case EUSERS: case EMSGSIZE: case ENOBUFS:
        case ETOOMANYREFS:
            return IoKind::ResourceExhausted;
        case ENOEXEC: case EBADF: case ENOTBLK: case EINVAL: case EDOM: case ENAMETOOLONG:
        case ELOOP: case ENOSTR: case EILSEQ: case ENOTSOCK: case EDESTADDRREQ: case ENOTCONN:
            return IoKind::InvalidArgument;
        case EBUSY: case ETXTBSY: case EDEADLK: case EADDRINUSE:
            return IoKind::ResourceBusy;
        case EEXIST: case EISCONN: case EALREADY: case EINPROGRESS:
            return IoKind::AlreadyExists;
        case EXDEV: case ENODEV: case ESPIPE: case ERANGE: case ENOSYS: case EMULTIHOP:
        case ENOPROTOOPT: case ESOCKTNOSUPPORT: case EOPNOTSUPP: case EPFNOSUPPORT:
        case EAFNOSUPPORT: case EADDRNOTAVAIL:
            return IoKind::UnsupportedOperation;
        case ENOTDIR: case EISDIR: case EBADMSG:
            return IoKind::InappropriateType;
        case ENOTTY: case EREMOTE: case ESHUTDOWN:
            return IoKind::IllegalOperation;
        case EPIPE: case EIDRM: case ENOLINK: case ECOMM: case EREMCHG: case ENETDOWN:
        case ENETRESET: case ECONNRESET: case ESTALE:
            return IoKind::ResourceVanished;
        case ENOTEMPTY: case ESRMNT:
            return IoKind::UnsatisfiedConstraints;
        case ETIME: case ETIMEDOUT:
            return IoKind::Timeout;
        case EPROTO: case EPROTOTYPE: case EPROTONOSUPPORT:
            return IoKind::ProtocolError;
        default:
            return IoKind::Failed;
    }
}

std::string errorDescription(int errorNumber) {
    if (const char* text = strerrordesc_np(errorNumber)) return text;
    return "Unknown error " + std::to_string(errorNumber);
}

IoFailure::IoFailure(StreamId stream, IoKind kind, std::string operation, std::string description,
                     int errorNumber, std::string path)
    : Failure(buildIoMessage(path, operation, kind, description)),
      stream_(stream),
      kind_(kind),
      operation_(std::move(operation)),
      description_(std::move(description)),
      errorNumber_(errorNumber),
      path_(std::move(path)) {}

IoFailure ioFailureFromError(int errorNumber, std::string path, std::string operation,
                             StreamId stream) {
    return IoFailure(stream, ioKindForError(errorNumber), std::move(operation),
                     errorDescription(errorNumber), errorNumber, std::move(path));
}

}  // namespace common
