// Running a Graphviz layout program on a DOT description: the description's
// text goes to a new temporary file, the program is started on it, its
// standard output is handed to an output consumer (storing it in a file) and
// its exit status decides the outcome. The temporary file and the three pipes
// are released on every path, failure and SIGINT included.
#pragma once

#include <string>
#include <vector>

#include "drawgraph/dot_description.h"
#include "drawgraph/layout_error.h"
#include "drawgraph/output_format.h"
#include "drawgraph/stream_readers.h"
#include "drawgraph/temporary_file.h"

namespace drawgraph {

// renderGraphToFile stores the picture of the description in the file named
// by the base name, "." and the format's extension, and returns that name. It
// runs "dot" for a directed description and "neato" for an undirected one,
// with the option "-T" and the format's option name. Raises LayoutError, its
// detail headed by "Unable to create NAME" and a line feed, and passes the
// reader failure and Interrupt unchanged.
std::string renderGraphToFile(const DotDescription& description, OutputFormat format,
                              const std::string& baseName);

// runLayoutProgram writes the description to a temporary file, runs program
// with the options and that file's path, and returns the consumer's value
// when the program exits with status 0. A program that fails otherwise raises
// LayoutError with its error text; an IoFailure of the main thread becomes a
// LayoutError naming program and options; a reader that fails makes it raise
// an ordinary Failure after the reader's own report.
std::string runLayoutProgram(const DotDescription& description, const std::string& program,
                             const std::vector<std::string>& options,
                             const OutputConsumer& consumer);

// storeOutputInFile returns the consumer that reads the output end to its
// end, closes it, and then writes the bytes, unchanged, to the file named
// fileName (created with the bits 0666 less the file-creation mask, or cut to
// length 0); its value is fileName. It raises IoFailure when a read, the open
// or a write fails.
OutputConsumer storeOutputInFile(const std::string& fileName);

// writeDotFile writes renderDotCompact of the description and one line feed
// to the file, then closes it, also when a write fails. Raises IoFailure (path:
// the file's path) when the write or the close fails.
void writeDotFile(OpenFile file, const DotDescription& description);

}  // namespace drawgraph
