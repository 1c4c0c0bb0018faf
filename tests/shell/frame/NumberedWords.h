#pragma once
// A word table whose word n reads "w<n>", so a test sees which word a text came from.
#include <string>

#include "datastore/words/WordTable.h"

inline CWordTable* NewNumberedWordTable(const std::string& folder)
{
    auto* table = new CWordTable(folder);
    table->Load({{"no-such-words", 0, 1486}});
    for (int n = 0; n < 1486; ++n) {
        const std::string text = "w" + std::to_string(n);
        table->SetText(text.data(), text.size(), n);
    }
    return table;
}
