#include "datastore/services/ErrorMessage.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"

namespace {
constexpr size_t kMessageBufferSize = 1024;
constexpr int kWordDamagedFileLeft = 713;
}  // namespace

void ShowErrorMessage(IPrompts& prompts, std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string text = FormatText(format, args);
    if (text.size() >= kMessageBufferSize) text.resize(kMessageBufferSize - 1);
    prompts.Error(text, "Error");
}

std::string FileErrorText(int error, const CWordTable& words)
{
    if (error == EBADMSG) return words.GetText(kWordDamagedFileLeft);
    return std::strerror(error != 0 ? error : EIO);
}
