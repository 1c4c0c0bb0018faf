/*
 * Splits a path at its last '/' or '\\' into name and directory, or takes it whole as either, by
 * mode.
 */
#include "datastore/records/FilePath.h"

namespace {

size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

}  // namespace

std::string CFilePath::GetName(const std::string& path)
{
    size_t at = LastSeparator(path);
    // For "a/b\\c.txt" the name is "c.txt" and the directory "a/b".
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string CFilePath::GetDirectory(const std::string& path)
{
    size_t at = LastSeparator(path);
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

void CFilePath::FromPath(const std::string& path, int mode)
{
    fullPath_ = path;
    // Any mode other than 1 or 2 splits at the last separator.
    switch (mode) {
    case wholeIsName:
        name_ = path;
        directory_.clear();
        break;
    case wholeIsDirectory:
        name_.clear();
        directory_ = path;
        break;
    default:
        name_ = GetName(path);
        directory_ = GetDirectory(path);
        break;
    }
}
