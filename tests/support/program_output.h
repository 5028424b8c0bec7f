// The check every text-writing program shares: run as a user would, with its
// standard output a pipe, a file, a terminal, a pipe whose reader has gone, a
// full device or a closed descriptor, and with or without arguments.
#pragma once

#include <string>

namespace testsupport {

// expectProgramWrites runs the built program once for each kind of standard
// output and expects exactly the given bytes where they can be delivered,
// nothing on standard error, and exit status 0 every time.
void expectProgramWrites(const std::string& program, const std::string& output);

}  // namespace testsupport
