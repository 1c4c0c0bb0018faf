#pragma once
// The data-choice library for tests.
#include <string>

#include "libraries/DataChoiceLibrary.h"
#include "libraries/DataRequest.h"

// A data choice that answers with the kind, request and file result it holds, or is cancelled
// when `answer` is 0.
class ScriptedDataChoice : public IDataChoiceLibrary {
public:
    int answer = 1;
    DataRequestKind kind = kKindSite;
    DataRequest request;
    DataRequestResult result;
    const char* PyxorDLLGetVersion() override { return "s"; }
    int PyxorDLLInitialiseDatabase(void*, const uint8_t*, const DataChoiceSettings&) override { return 1; }
    int PyxorDLLViewDataSelect(QWidget*, void*, const uint8_t*, const DataChoiceSettings&, const IIconList*, int, DataRequestKind* k,
                               DataRequestResult* r, DataRequest* q, int, int, int, int) override
    {
        *k = kind;
        *q = request;
        *r = result;
        return answer;
    }
    int PyxorDLLFunctionSetLocationSelect(QWidget*, void*, const uint8_t*, const char*, const DataChoiceSettings&, const IIconList*,
                                          int, int, int*, std::string*) override { return 0; }
    int PyxorDLLFunctionSetLookupSelect(QWidget*, void*, const uint8_t*, const char*, const DataChoiceSettings&, int, int, int, int*,
                                        std::string*) override { return 0; }
};
