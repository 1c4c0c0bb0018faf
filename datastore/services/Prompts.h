#pragma once
// The questions and errors that non-GUI code puts to the user. The shell hands its callees an
// implementation built on message boxes; tests hand them a scripted one. Texts are bytes in
// the word table's code page; the GUI converts them where it shows them.
#include <string>

class IPrompts {
public:
    virtual ~IPrompts() = default;
    virtual void Error(const std::string& text, const std::string& caption) = 0;
    // true: Retry, false: Cancel.
    virtual bool RetryCancel(const std::string& text, const std::string& caption) = 0;
    // true: Yes, false: No.
    virtual bool YesNo(const std::string& text, const std::string& caption) = 0;
    // true: OK, false: Cancel.
    virtual bool OkCancel(const std::string& text, const std::string& caption) = 0;
};

// Writes every prompt to standard error and gives the cautious answer (Cancel, No).
class StderrPrompts : public IPrompts {
public:
    void Error(const std::string& text, const std::string& caption) override;
    bool RetryCancel(const std::string& text, const std::string& caption) override;
    bool YesNo(const std::string& text, const std::string& caption) override;
    bool OkCancel(const std::string& text, const std::string& caption) override;
};
