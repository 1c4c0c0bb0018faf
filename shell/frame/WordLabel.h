#pragma once
// A word's text as the frame's widgets show it.
#include <QString>

#include "datastore/words/WordTable.h"
#include "libraries/GuiText.h"

inline QString WordLabel(const CWordTable& words, int number) { return BytesToQString(words.GetTextString(number)); }
