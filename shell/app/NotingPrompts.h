#pragma once
// Prompts that pass every question and error on and note whether an error was shown, so the
// start-up knows whether a start that loaded nothing has already said why.
#include "datastore/services/Prompts.h"

class CNotingPrompts : public IPrompts {
public:
    explicit CNotingPrompts(IPrompts& shown) : shown_(shown) {}

    void Error(const std::string& text, const std::string& caption) override
    {
        errorShown_ = true;
        shown_.Error(text, caption);
    }
    bool RetryCancel(const std::string& text, const std::string& caption) override
    {
        return shown_.RetryCancel(text, caption);
    }
    bool YesNo(const std::string& text, const std::string& caption) override { return shown_.YesNo(text, caption); }
    bool OkCancel(const std::string& text, const std::string& caption) override
    {
        return shown_.OkCancel(text, caption);
    }

    bool ErrorShown() const { return errorShown_; }
    void ForgetShownErrors() { errorShown_ = false; }

private:
    IPrompts& shown_;
    bool errorShown_ = false;
};
