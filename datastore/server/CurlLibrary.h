#pragma once
// libcurl, loaded when an FTP fetch first needs it rather than with the program: it and the
// libraries it brings add tens of milliseconds to every start, and most sessions fetch nothing.
#include <curl/curl.h>

#include <string>

// The functions of libcurl that the FTP fetch calls.
struct CurlFunctions {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    char* (*easy_escape)(CURL*, const char*, int);
    void (*free)(void*);
};

// libcurl's functions, the library loaded and initialised on the first call and kept for the
// process; null when it cannot be loaded, with `error` saying why.
const CurlFunctions* LoadCurl(std::string& error);
