#pragma once
// The English word files the build put beside the test executables, loaded into a table of
// the test's own.
#include <filesystem>

#include "datastore/words/ProgramWordFiles.h"

class ScopedEnglishWords {
public:
    ScopedEnglishWords() : table_(BinFolder())
    {
        table_.Load(ProgramWordFiles());
    }
    ScopedEnglishWords(const ScopedEnglishWords&) = delete;
    // For code that takes its word table.
    const CWordTable& Table() const { return table_; }
    ScopedEnglishWords& operator=(const ScopedEnglishWords&) = delete;

    static std::string BinFolder()
    {
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string() : exe.parent_path().string();
    }

private:
    CWordTable table_;
};
