/*
 * Answers every prompt by writing it to standard error as "kind [caption]: text" without asking
 * anyone. Code that runs without a GUI then goes on as if the user had cancelled or said no.
 */
#include "datastore/services/Prompts.h"

#include <cstdio>

namespace {

void PrintPrompt(const char* kind, const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s [%s]: %s\n", kind, caption.c_str(), text.c_str());
}

}  // namespace

void StderrPrompts::Error(const std::string& text, const std::string& caption) { PrintPrompt("error", text, caption); }

bool StderrPrompts::RetryCancel(const std::string& text, const std::string& caption)
{
    // The kind names the answer given, so the output shows both the question and the choice.
    PrintPrompt("retry/cancel -> cancel", text, caption);
    return false;
}

bool StderrPrompts::YesNo(const std::string& text, const std::string& caption)
{
    PrintPrompt("yes/no -> no", text, caption);
    return false;
}

bool StderrPrompts::OkCancel(const std::string& text, const std::string& caption)
{
    PrintPrompt("ok/cancel -> cancel", text, caption);
    return false;
}
