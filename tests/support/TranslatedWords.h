#pragma once
// The English word files with one word's text replaced, as a language file would replace it:
// a message that shows the replaced text comes from the word files.
#include <memory>
#include <string>

#include "datastore/words/ProgramWordFiles.h"
#include "support/EnglishWords.h"

inline std::unique_ptr<CWordTable> WordsWith(int number, const std::string& text)
{
    auto table = std::make_unique<CWordTable>(ScopedEnglishWords::BinFolder());
    table->Load(ProgramWordFiles());
    table->SetText(text.data(), text.size(), number);
    return table;
}
