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

// Why the file at `path` could not be read or written, to follow its path in a message: for
// EBADMSG that the file is damaged and was left as it is; for EPERM while a FIFO, device, socket
// or link stands at the name, that it is not a regular file (the refusal of every open and
// every replacing write); else the system's text for the errno (EIO for 0), which for EPERM at
// a regular file (immutable, or in a sticky folder) is true as it stands.
std::string FileErrorText(int error, const std::string& path, const CWordTable& words);
