/*
 * Turns codes read from data files and member lists into paths of function data set files, and
 * reads a set's title from its header. Every path builder first checks the code with
 * IsSafeFunctionCode and gives an empty path when the check fails, so callers test for empty.
 * ReadFunctionName strips the site prefix, picks the folder (the padded set folder under the base
 * folder, or the FUNCTION folder of the data folder), builds the header path and reads record E/8
 * from it.
 */
#include "datastore/locations/FunctionNames.h"

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"

namespace {

std::string FunctionFilePath(const std::string& folder, std::string_view code, const char* suffix)
{
    // An empty result is the only signal of a rejected code; it is never joined to the folder.
    if (!IsSafeFunctionCode(code)) return {};
    return folder + "/F" + std::string(code) + suffix;
}

}  // namespace

bool IsSafeFunctionCode(std::string_view code)
{
    if (code.empty() || code.size() > kMaxFunctionCodeLength) return false;
    if (code.find("..") != std::string_view::npos) return false;
    for (char c : code) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

std::string StripSiteCodePrefix(std::string_view code, bool strip)
{
    // With stripping on, "000123" becomes "123"; "0001" has only four characters and stays as it
    // is.
    if (strip && code.size() >= 5 && code.substr(0, 3) == "000") return std::string(code.substr(3));
    return std::string(code);
}

std::string GetFunctionFolder(const std::string& dataFolder, const std::string& folder)
{
    return folder.empty() ? dataFolder + "/FUNCTION" : folder;
}

bool MakeFunctionFolder(const std::string& baseFolder, std::string& setCode, std::string& folder)
{
    if (!IsSafeFunctionCode(setCode)) return false;
    // The check above keeps the size at 7 or less, so the pad count cannot wrap; "42" becomes
    // "0000042" and the folder base + "/F0000042".
    setCode = std::string(kMaxFunctionCodeLength - setCode.size(), '0') + setCode;
    folder = baseFolder + "/F" + setCode;
    return true;
}

std::string FunctionHeaderPath(const std::string& folder, std::string_view code)
{
    return FunctionFilePath(folder, code, "001.00H");
}

std::string FunctionMemberListPath(const std::string& folder, std::string_view code)
{
    return FunctionFilePath(folder, code, "001.00D");
}

std::string ReadFunctionName(const FunctionNameSettings& settings, std::string_view functionCode,
                             const std::string* setCode)
{
    const std::string code = StripSiteCodePrefix(functionCode, settings.stripSiteCodePrefix);
    std::string folder;
    if (setCode) {
        // A copy is padded, so the caller's set code stays as given.
        std::string set = *setCode;
        if (!MakeFunctionFolder(NormaliseSeparators(settings.functionBaseFolder), set, folder)) return {};
    } else {
        folder = GetFunctionFolder(NormaliseSeparators(settings.dataFolder), "");
    }
    const std::string header = FunctionHeaderPath(folder, code);
    if (header.empty()) return {};
    // The 61 zeroed bytes hold up to 60 read bytes plus a terminator, and give an empty name when
    // nothing is read.
    char name[61] = {};
    CRecordFile().ReadRecord(ResolveExistingPath(header), 'E', 8, name, 1, 60, false);
    return std::string(name);
}
