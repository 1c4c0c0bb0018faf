#pragma once
// Plain errors: a formatted text shown with the caption "Error".
#include <initializer_list>
#include <string_view>

#include "datastore/words/TextFormat.h"

class IPrompts;

// Formats through the checked formatter, cuts the text to the 1,023 characters the message
// buffer holds and shows it through the prompts given.
void ShowErrorMessage(IPrompts& prompts, std::string_view format, std::initializer_list<FormatArg> args = {});
