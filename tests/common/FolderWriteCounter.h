#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace TestSupport {

// Counts the files the kernel saw written into one folder (inotify, Linux): a save replaces its file by
// renaming a finished temporary over it, so each rename onto a name is one whole write of that file.
// The renames away from the temporary are watched too: the kernel folds an event into the one before
// it when both are the same, and those in between keep every rename onto a name apart.
class FolderWriteCounter {
public:
    explicit FolderWriteCounter(const std::filesystem::path& folder);
    ~FolderWriteCounter();
    FolderWriteCounter(const FolderWriteCounter&) = delete;
    FolderWriteCounter& operator=(const FolderWriteCounter&) = delete;

    // The writes of each file name since the last call.
    std::map<std::string, int> TakeWrites();

private:
    int descriptor = -1;
};

} // namespace TestSupport
