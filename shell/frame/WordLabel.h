#pragma once
// A word's text as the frame's widgets show it.
#include <QString>

#include "datastore/words/WordTable.h"
#include "libraries/GuiText.h"

inline QString WordLabel(int number) { return BytesToQString(GetWord(number)); }
