#pragma once
// Word tables for frame tests: one whose word n reads "w<n>", so a test sees which word a text
// came from, and one that read no file, so every word shows the missing-word text.
#include <memory>
#include <string>

#include "datastore/words/WordTable.h"

inline std::unique_ptr<CWordTable> NewMissingWordTable(const std::string& folder)
{
    auto table = std::make_unique<CWordTable>(folder);
    table->Load({{"no-such-words", 0, 1486}});
    return table;
}

inline std::unique_ptr<CWordTable> NewNumberedWordTable(const std::string& folder)
{
    std::unique_ptr<CWordTable> table = NewMissingWordTable(folder);
    for (int n = 0; n < 1486; ++n) {
        const std::string text = "w" + std::to_string(n);
        table->SetText(text.data(), text.size(), n);
    }
    return table;
}
