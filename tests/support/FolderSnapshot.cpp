/*
 * Walks the folder recursively, keying each entry by its path relative to the folder, with a
 * file's full contents as its value. Any iterator error ends the walk quietly, so a missing folder
 * gives an empty snapshot.
 */
#include "support/FolderSnapshot.h"

#include <filesystem>
#include <fstream>
#include <iterator>

FolderSnapshot SnapshotOf(const std::string& folder)
{
    namespace fs = std::filesystem;
    FolderSnapshot snapshot;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path& path = it->path();
        const std::string name = fs::relative(path, folder).string();
        // symlink_status describes a link itself rather than its target.
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status)) {
            snapshot[name] = "link to " + fs::read_symlink(path).string();
        } else if (fs::is_directory(status)) {
            snapshot[name] = "folder";
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(path, std::ios::binary);
            snapshot[name] = "file " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            snapshot[name] = "other";
        }
    }
    return snapshot;
}
