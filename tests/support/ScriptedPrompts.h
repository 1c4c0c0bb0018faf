#pragma once
// Prompts for tests: records every prompt and answers from a script, then with a default.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "datastore/services/Prompts.h"

class ScriptedPrompts : public IPrompts {
public:
    struct Asked {
        std::string kind;  // "error", "retrycancel", "yesno", "okcancel"
        std::string text;
        std::string caption;
    };

    void Answer(bool answer) { script_.push_back(answer); }
    void SetDefault(bool answer) { default_ = answer; }

    void Error(const std::string& text, const std::string& caption) override
    {
        asked.push_back({"error", text, caption});
        if (whenAsked) whenAsked();
    }
    bool RetryCancel(const std::string& text, const std::string& caption) override { return Ask("retrycancel", text, caption); }
    bool YesNo(const std::string& text, const std::string& caption) override { return Ask("yesno", text, caption); }
    bool OkCancel(const std::string& text, const std::string& caption) override { return Ask("okcancel", text, caption); }

    std::vector<Asked> asked;
    // Runs as each prompt shows, after it was recorded: a test looks at what the user sees then.
    std::function<void()> whenAsked;

private:
    bool Ask(const char* kind, const std::string& text, const std::string& caption)
    {
        asked.push_back({kind, text, caption});
        if (whenAsked) whenAsked();
        if (script_.empty()) return default_;
        bool answer = script_.front();
        script_.pop_front();
        return answer;
    }
    std::deque<bool> script_;
    bool default_ = false;
};
