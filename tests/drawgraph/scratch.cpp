#include "tests/drawgraph/scratch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace drawgraph_test {

ScratchDirectory::ScratchDirectory() {
    // mkdtemp rewrites XXXXXX in place with a unique suffix and creates the directory, so pattern
    // must be a writable array.
    char pattern[] = "/tmp/drawgraph-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // Grants permissions on the top directory first so removal can enter it; errors are ignored
    // because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::make(const std::string& name) const {
    std::string path = path_ + "/" + name;
    std::filesystem::create_directories(path);
    return path;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Checked after writing, so both an open failure and a write failure throw.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool exists(const std::string& path) {
    struct stat status;
    // lstat does not follow links, so a dangling symlink counts as existing, as
    // SkipsNamesThatExistAndNeverOpensThem relies on.
    return lstat(path.c_str(), &status) == 0;
}

std::vector<std::string> entries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void writeStandIn(const std::string& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
}

std::set<int> openDescriptors() {
    std::set<int> descriptors;
    DIR* directory = opendir("/proc/self/fd");
    if (directory == nullptr) throw std::runtime_error("cannot list /proc/self/fd");
    // The listing's own descriptor is left out, since it exists only while listing.
    const int own = dirfd(directory);
    while (dirent* entry = readdir(directory)) {
        // Skips "." and "..".
        if (entry->d_name[0] == '.') continue;
        const int descriptor = std::atoi(entry->d_name);
        if (descriptor != own) descriptors.insert(descriptor);
    }
    closedir(directory);
    return descriptors;
}

EnvironmentOverride::EnvironmentOverride(const char* name, const char* value)
    : name_(name), wasSet_(std::getenv(name) != nullptr) {
    // Copied before setenv, which may replace the string getenv pointed at.
    if (wasSet_) oldValue_ = std::getenv(name);
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

EnvironmentOverride::~EnvironmentOverride() {
    if (wasSet_) {
        setenv(name_.c_str(), oldValue_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

WorkingDirectory::WorkingDirectory(const std::string& path)
    : old_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    // Errors are ignored so the destructor cannot throw if the old directory has gone.
    std::filesystem::current_path(old_, ignored);
}

}  // namespace drawgraph_test
