// Helpers for the drawgraph tests: a scratch directory removed afterwards,
// small file operations, stand-in programs, environment and working-directory
// overrides restored on exit, and the set of open descriptors.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace drawgraph_test {

// ScratchDirectory: a new directory under /tmp, removed with its contents.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory();

    const std::string& path() const { return path_; }
    // make returns the path of a new subdirectory of that name.
    std::string make(const std::string& name) const;

  private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool exists(const std::string& path);
// entries returns the names in a directory, sorted.
std::vector<std::string> entries(const std::string& directory);

// writeStandIn makes an executable shell script at path with the body after
// its "#!/bin/sh" line.
void writeStandIn(const std::string& path, const std::string& body);

// openDescriptors returns the descriptors open in this process.
std::set<int> openDescriptors();

// EnvironmentOverride sets (or, with nullptr, unsets) a variable and puts the
// old value back on exit.
class EnvironmentOverride {
  public:
    EnvironmentOverride(const char* name, const char* value);
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;
    ~EnvironmentOverride();

  private:
    std::string name_;
    bool wasSet_;
    std::string oldValue_;
};

// WorkingDirectory changes the current directory and changes back on exit.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::string& path);
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    ~WorkingDirectory();

  private:
    std::string old_;
};

}  // namespace drawgraph_test
