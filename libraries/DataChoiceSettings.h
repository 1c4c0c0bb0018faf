#pragma once
// What the data choice reads of the program's settings, built by the shell at each call so a
// new data folder counts at once.
#include <string>

#include "datastore/locations/LocationDb.h"
#include "libraries/DataRequest.h"

struct DataChoiceFolders {
    std::string dataFolder;
    std::string functionFolder;  // the configured base of the function groups
    DatabaseSourceSettings source;
    LocationDefaults defaults;
};

struct DataChoiceSettings {
    DataChoiceFolders folders;
    DataRequest defaultRequest;  // what an all-zero request starts from
};
