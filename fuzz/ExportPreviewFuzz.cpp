// The export preview's split of an export file into list items. Input: the file's bytes.
// Every item is at most one list line long, holds no line end, and the list ends with the
// empty item and three "..." items.
#include <cstdlib>
#include <string_view>

#include "analysis/dialogs/ExportPreviewDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> items = PreviewItemsOf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (items.size() < 4 || items[items.size() - 4] != "" || items.back() != "...") std::abort();
    size_t kept = 0;
    for (const std::string& item : items) {
        if (item.size() > 253 || item.find('\n') != std::string::npos || item.find('\r') != std::string::npos) std::abort();
        kept += item.size();
    }
    if (kept > size + 9) std::abort();
    return 0;
}
