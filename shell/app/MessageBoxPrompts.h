#pragma once
// The prompts of the running program: message boxes over the active window, texts converted
// from the word table's code page.
#include "datastore/services/Prompts.h"

class CMessageBoxPrompts : public IPrompts {
public:
    void Error(const std::string& text, const std::string& caption) override;
    bool RetryCancel(const std::string& text, const std::string& caption) override;
    bool YesNo(const std::string& text, const std::string& caption) override;
    bool OkCancel(const std::string& text, const std::string& caption) override;
};
