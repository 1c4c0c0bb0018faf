#pragma once
// A path split into its name (after the last separator) and its directory (before it).
// Both '/' and '\\' count as separators, so paths written for the files' home platform split too.
#include <string>

class CFilePath {
public:
    enum SplitMode { splitAtLastSeparator = 0, wholeIsName = 1, wholeIsDirectory = 2 };

    CFilePath() = default;
    virtual ~CFilePath() = default;

    void FromPath(const std::string& path, int mode = splitAtLastSeparator);
    void Assign(const CFilePath& other) { *this = other; }

    // The text after the last separator (the whole text when there is none).
    static std::string GetName(const std::string& path);
    // The text before the last separator (empty when there is none).
    static std::string GetDirectory(const std::string& path);

    const std::string& Name() const { return name_; }
    const std::string& Directory() const { return directory_; }
    const std::string& FullPath() const { return fullPath_; }

private:
    std::string name_;
    std::string directory_;
    std::string fullPath_;
};
