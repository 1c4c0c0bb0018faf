#pragma once
// The block every library call receives as its second argument. The shell's context owns it and
// passes its address on without reading it; the libraries keep their choices between calls in it.
#include <string>

struct LibraryContext {
    int dataChoiceTab = -1;        // the tab chosen last; -1: from the request's kind
    std::string lastImportFolder;  // where the last logger file set was imported from
};

// The block behind an address the shell passed; a block of its own when the address is null.
LibraryContext& ContextOf(void* block);
