/*
 * Turns code-page bytes into a QString through UTF-8. WordText does this for GetWord's text.
 */
#include "shell/frame/Words.h"

#include "datastore/words/CodePage.h"
#include "datastore/words/WordTable.h"

QString ToQString(const std::string& codePageText) { return QString::fromStdString(ToUtf8(codePageText)); }

QString WordText(int number) { return ToQString(GetWord(number)); }
