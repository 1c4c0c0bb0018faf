#pragma once
// The lookup tables of a data folder as functions for the derive engine.
#include <string>

#include "analysis/derive/SeriesDeriver.h"

LookupLoader FolderLookupTables(const std::string& dataFolder);
