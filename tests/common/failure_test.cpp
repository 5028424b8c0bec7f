/*
 * Tests IoFailure: how ioKindForError groups errno values into kinds with their texts, how message
 * joins path, operation, kind and description while leaving out empty pieces, and that
 * ioFailureFromError keeps the fields it is given.
 */
#include "common/failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using common::IoFailure;
using common::IoKind;

// Two or more errno values per kind show that each kind covers a group of numbers; 0, ECANCELED
// and 4095 fall to the general kind whose text is failed.
TEST(IoFailure, KindFollowsTheErrorNumber) {
    struct Row {
        int errorNumber;
        const char* kind;
    };
    const Row rows[] = {
        {EPERM, "permission denied"},
        {EDQUOT, "permission denied"},
        {ENOENT, "does not exist"},
        {EHOSTUNREACH, "does not exist"},
        {EINTR, "interrupted"},
        {EIO, "hardware fault"},
        {ENOSPC, "resource exhausted"},
        {ETOOMANYREFS, "resource exhausted"},
        {EBADF, "invalid argument"},
        {EILSEQ, "invalid argument"},
        {ENOTCONN, "invalid argument"},
        {ETXTBSY, "resource busy"},
        {EADDRINUSE, "resource busy"},
        {EEXIST, "already exists"},
        {EINPROGRESS, "already exists"},
        {EXDEV, "unsupported operation"},
        {ERANGE, "unsupported operation"},
        {EADDRNOTAVAIL, "unsupported operation"},
        {ENOTDIR, "inappropriate type"},
        {EISDIR, "inappropriate type"},
        {EBADMSG, "inappropriate type"},
        {ENOTTY, "illegal operation"},
        {ESHUTDOWN, "illegal operation"},
        {EPIPE, "resource vanished"},
        {ESTALE, "resource vanished"},
        {ENOTEMPTY, "unsatisfied constraints"},
        {ESRMNT, "unsatisfied constraints"},
        {ETIMEDOUT, "timeout"},
        {ETIME, "timeout"},
        {EPROTO, "protocol error"},
        {EPROTONOSUPPORT, "protocol error"},
        {0, "failed"},
        {ECANCELED, "failed"},
        {4095, "failed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.errorNumber);
        EXPECT_EQ(common::ioKindText(common::ioKindForError(row.errorNumber)), row.kind);
    }
}

// message takes the form path: operation: kind (description), dropping an empty piece together
// with its separator; ioFailureFromError takes the description from the system's text for the
// error number, and an IoFailure with every text empty reduces to its kind alone.
TEST(IoFailure, MessageLeavesOutEmptyPieces) {
    struct Row {
        IoFailure failure;
        const char* message;
    };
    const Row rows[] = {
        {common::ioFailureFromError(ENOSPC, "<stdout>", "write"),
         "<stdout>: write: resource exhausted (No space left on device)"},
        {common::ioFailureFromError(EPIPE, "<stdout>", ""),
         "<stdout>: resource vanished (Broken pipe)"},
        {common::ioFailureFromError(ENOENT, "", "exec"),
         "exec: does not exist (No such file or directory)"},
        {IoFailure(nullptr, IoKind::EndOfFile, "", "", 0, ""), "end of file"},
        {IoFailure(nullptr, IoKind::InvalidArgument, "write", "invalid character", 0, "fd:4"),
         "fd:4: write: invalid argument (invalid character)"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.failure.message(), row.message);
}

// stream() gives back the pointer passed in, compared by address; kind and description both follow
// from EIO.
TEST(IoFailure, KeepsItsFields) {
    int stream = 0;
    IoFailure failure = common::ioFailureFromError(EIO, "<stdout>", "flush", &stream);
    EXPECT_EQ(failure.stream(), &stream);
    EXPECT_EQ(failure.kind(), IoKind::HardwareFault);
    EXPECT_EQ(failure.operation(), "flush");
    EXPECT_EQ(failure.description(), "Input/output error");
    EXPECT_EQ(failure.errorNumber(), EIO);
    EXPECT_EQ(failure.path(), "<stdout>");
}

}  // namespace
