/*
 * Shows formatted error texts through the prompts and chooses the text that explains why a file
 * could not be read or written.
 */
#include "datastore/services/ErrorMessage.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "datastore/records/PathResolver.h"
#include "datastore/services/Prompts.h"
#include "datastore/words/WordTable.h"

namespace {

constexpr size_t kMessageBufferSize = 1024;
constexpr int kWordNotRegularFile = 712;
constexpr int kWordDamagedFileLeft = 713;

// Something other than a regular file or a folder stands at the name, in any letter case.
bool NonRegularFileAt(const std::string& path)
{
    struct stat st {};
    // lstat does not follow a link, so a link standing at the name counts as not regular.
    return ::lstat(ResolveExistingPath(path).c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace

void ShowErrorMessage(IPrompts& prompts, std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string text = FormatText(format, args);
    // One byte of the 1,024 stays for the terminator, so a 1,500-character text is shown as its
    // first 1,023.
    if (text.size() >= kMessageBufferSize) text.resize(kMessageBufferSize - 1);
    prompts.Error(text, "Error");
}

std::string FileErrorText(int error, const std::string& path, const CWordTable& words)
{
    if (error == EBADMSG) return words.GetText(kWordDamagedFileLeft);
    if (error == EPERM && NonRegularFileAt(path)) return words.GetText(kWordNotRegularFile);
    // A regular file refused with EPERM falls through to the system's text, and 0 is shown as EIO.
    return std::strerror(error != 0 ? error : EIO);
}
