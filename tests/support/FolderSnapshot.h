#pragma once
// Everything under a folder as it stands: each entry's path below the folder with what it is
// (a file's bytes, a folder, where a symbolic link points, a pipe), links not followed. Two
// snapshots compare equal when nothing was added, removed or changed by a single byte.
#include <map>
#include <string>

using FolderSnapshot = std::map<std::string, std::string>;

FolderSnapshot SnapshotOf(const std::string& folder);
