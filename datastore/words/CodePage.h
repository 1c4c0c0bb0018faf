#pragma once
// Texts inside record files, word files and data files are bytes in a Windows code page.
// The data store keeps them as bytes; these convert at the GUI edge.
#include <string>
#include <string_view>

// The iconv name of the code page for a language extension ("eng" and the western
// languages: "CP1252"; others by table; unknown extensions: "CP1252").
std::string CodePageForLanguage(std::string_view languageExtension);

// Bytes in `codePage` to UTF-8. Bytes the code page leaves undefined become U+FFFD.
std::string ToUtf8(std::string_view bytes, std::string_view codePage = "CP1252");

// UTF-8 to bytes in `codePage`. Characters the code page cannot hold become '?'.
std::string FromUtf8(std::string_view utf8, std::string_view codePage = "CP1252");
