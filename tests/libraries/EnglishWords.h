#pragma once
// The English word table the build puts beside the test executables, loaded once.
#include <filesystem>

#include "datastore/words/WordTable.h"

inline const CWordTable& LoadEnglishWords()
{
    static CWordTable table;
    static bool loaded = false;
    if (loaded) return table;
    const std::filesystem::path current = std::filesystem::current_path();
    table.Load({{"tarnelword", 788, 698}, {"gnrlword", 0, 788}});
    std::filesystem::current_path(current);
    loaded = true;
    return table;
}

// Runs in a folder for the test's lifetime.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};
