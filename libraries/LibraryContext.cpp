#include "libraries/LibraryContext.h"

LibraryContext& ContextOf(void* block)
{
    // A caller that hands on no block (a plain call of an export) still gets somewhere to keep
    // its choices; the shell always passes its context's block.
    static LibraryContext own;
    return block ? *static_cast<LibraryContext*>(block) : own;
}
