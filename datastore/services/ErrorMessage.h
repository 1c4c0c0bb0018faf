#pragma once
// Plain errors: a formatted text shown with the caption "Error".
#include <initializer_list>
#include <string>
#include <string_view>

#include "datastore/words/TextFormat.h"

class CWordTable;
class IPrompts;

// Formats through the checked formatter, cuts the text to the 1,023 characters the message
// buffer holds and shows it through the prompts given.
void ShowErrorMessage(IPrompts& prompts, std::string_view format, std::initializer_list<FormatArg> args = {});

// Why a file could not be read or written, to follow the file's path in a message: the
// system's text for the errno (EIO for 0), or for EBADMSG that the file is damaged and was
// left as it is.
std::string FileErrorText(int error, const CWordTable& words);
