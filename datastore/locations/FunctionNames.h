#pragma once
// Names of function data sets and their folders, and the cleaning of site codes. Codes come
// from data files and member lists, so each is checked before it becomes part of a path.
#include <string>
#include <string_view>

constexpr size_t kMaxFunctionCodeLength = 7;

// True for a code that may stand in a file name: 1 to 7 characters, no separator, no "..",
// no control character.
bool IsSafeFunctionCode(std::string_view code);

// The code without a leading "000" when stripping is on and the code has five or more
// characters beginning "000".
std::string StripSiteCodePrefix(std::string_view code, bool strip);

// The given function folder, else the FUNCTION folder of the data folder.
std::string GetFunctionFolder(const std::string& dataFolder, const std::string& folder);

// Pads the set code to seven characters with leading '0' (written back) and gives the set's
// folder, base + "/F" + code. False, with nothing changed, for a code that is not safe.
bool MakeFunctionFolder(const std::string& baseFolder, std::string& setCode, std::string& folder);

// Path of a function data set's header ("001.00H") or member list ("001.00D") in a folder;
// empty for a code that is not safe.
std::string FunctionHeaderPath(const std::string& folder, std::string_view code);
std::string FunctionMemberListPath(const std::string& folder, std::string_view code);

// Where function data sets are found and how their codes are cleaned.
struct FunctionNameSettings {
    std::string dataFolder;
    std::string functionBaseFolder;  // the folder of the numbered sets
    bool stripSiteCodePrefix = false;
};

// The title (E/8, up to 60 bytes) of a function data set: in the set's folder under the
// function base folder when a set code is given, else in the FUNCTION folder of the data
// folder. Empty when the header lacks it or a code is not safe.
std::string ReadFunctionName(const FunctionNameSettings& settings, std::string_view functionCode,
                             const std::string* setCode);
