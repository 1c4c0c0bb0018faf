#include "libraries/LibraryContext.h"

namespace {
LibraryContext g_block;
}

void* LibraryContextBlock() { return &g_block; }

LibraryContext& ContextOf(void* block)
{
    static LibraryContext own;
    return block ? *static_cast<LibraryContext*>(block) : own;
}
