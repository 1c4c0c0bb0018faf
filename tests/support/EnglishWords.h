#pragma once
// The English word files the build put beside the test executables, installed as the
// program's word table for the life of the object.
#include <filesystem>

#include "datastore/words/WordTable.h"

class ScopedEnglishWords {
public:
    ScopedEnglishWords() : table_(BinFolder())
    {
        table_.Load({{"gnrlword", 0, 788}, {"tarnelword", 788, 712}});
        previous_ = g_wordTable;
        g_wordTable = &table_;
    }
    ~ScopedEnglishWords() { g_wordTable = previous_; }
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
    CWordTable* previous_ = nullptr;
};
