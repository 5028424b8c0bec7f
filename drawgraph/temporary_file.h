// The temporary file that hands the DOT text to a layout program: the
// directory it goes in, and a new file made there under a unique name.
#pragma once

#include <string>
#include <string_view>

#include "drawgraph/unique_fd.h"

namespace drawgraph {

// OpenFile: an open file and the path it was opened with, which names it in
// failure messages.
struct OpenFile {
    std::string path;
    UniqueFd descriptor;
};

// temporaryDirectory returns the canonical absolute path of the directory
// named by TMPDIR (also when set to the empty text, which means the current
// directory), or of /tmp when TMPDIR is not set. The longest leading part that
// exists is resolved as realpath does; the rest is kept, without repeated "/"
// or "." components. The directory need not exist. Raises IoFailure when the
// current directory cannot be found for a relative path.
std::string temporaryDirectory();

// createTemporaryFile makes a new file in the directory, named by the
// template split at its last ".": prefix, process id, "-", the next value of
// a process-wide counter, suffix (graphviz4242-0.gv from graphviz.gv). It
// never opens an existing file or link: on a name that exists already it tries
// the next counter value. The file is open for reading and writing, with the
// permission bits 0600 less the file-creation mask. Raises IoFailure with the
// directory as path when the file cannot be made, and of kind "user error"
// when the template holds a "/".
OpenFile createTemporaryFile(const std::string& directory, std::string_view nameTemplate);

}  // namespace drawgraph
