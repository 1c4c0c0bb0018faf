/*
 * Loads libcurl with dlopen when first asked, resolves the functions the FTP fetch calls and runs
 * its global init. The outcome, loaded or failed, is kept in a function-local static for the rest
 * of the process.
 */
#include "datastore/server/CurlLibrary.h"

#include <dlfcn.h>

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

struct LoadedCurl {
    CurlFunctions functions{};
    std::string error;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

LoadedCurl OpenCurlLibrary()
{
    LoadedCurl loaded;
    // RTLD_NOW binds every symbol at load, so a dependency that cannot be resolved fails here
    // rather than at a later call.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loaded.error = std::string("The FTP library could not be loaded: ") + dlerror();
        return loaded;
    }
    CurlFunctions& f = loaded.functions;
    CURLcode (*globalInit)(long) = nullptr;
    // The && chain stops at the first name not found, so the dlerror text that follows is about
    // that symbol; curl_global_init runs only when every name was found.
    const bool found = Resolve(library, "curl_global_init", globalInit) &&
                       Resolve(library, "curl_easy_init", f.easy_init) &&
                       Resolve(library, "curl_easy_setopt", f.easy_setopt) &&
                       Resolve(library, "curl_easy_perform", f.easy_perform) &&
                       Resolve(library, "curl_easy_getinfo", f.easy_getinfo) &&
                       Resolve(library, "curl_easy_cleanup", f.easy_cleanup) &&
                       Resolve(library, "curl_easy_strerror", f.easy_strerror) &&
                       Resolve(library, "curl_easy_escape", f.easy_escape) && Resolve(library, "curl_free", f.free);
    if (!found)
        loaded.error = std::string("The FTP library lacks a function: ") + dlerror();
    else if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        loaded.error = std::string("The FTP library ") + kLibraryName + " could not be initialised";
    return loaded;
}

}  // namespace

const CurlFunctions* LoadCurl(std::string& error)
{
    // Initialised once, even when first calls arrive together; a failed load is kept too, so later
    // calls report the same error without trying again.
    static const LoadedCurl loaded = OpenCurlLibrary();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}
