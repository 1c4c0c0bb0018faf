#include "datastore/services/ErrorMessage.h"

#include <string>

#include "datastore/services/Prompts.h"

namespace {
constexpr size_t kMessageBufferSize = 1024;
}

void ShowErrorMessage(IPrompts& prompts, std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string text = FormatText(format, args);
    if (text.size() >= kMessageBufferSize) text.resize(kMessageBufferSize - 1);
    prompts.Error(text, "Error");
}
