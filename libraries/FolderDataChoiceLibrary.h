#pragma once
// Our data-choice library: its dialogs over the data folder's databases and files, read
// afresh at each call so a new data folder counts at once.
#include "libraries/DataChoiceLibrary.h"

class CWordTable;

class CFolderDataChoiceLibrary : public IDataChoiceLibrary {
public:
    // The dialogs show the words.
    explicit CFolderDataChoiceLibrary(const CWordTable& words) : words_(words) {}

    const char* PyxorDLLGetVersion() override { return "1.0.0"; }
    int PyxorDLLInitialiseDatabase(void* context, const uint8_t* rights, const DataChoiceSettings& settings) override;
    int PyxorDLLViewDataSelect(QWidget* frame, void* context, const uint8_t* rights,
                               const DataChoiceSettings& settings, const IIconList* icons, int reserved,
                               DataRequestKind* kind, DataRequestResult* result, DataRequest* request, int option1,
                               int option2, int option3, int option4) override;
    int PyxorDLLFunctionSetLocationSelect(QWidget* frame, void* context, const uint8_t* rights, const char* caption,
                                          const DataChoiceSettings& settings, const IIconList* icons, int reserved1,
                                          int reserved2, int* unread, std::string texts[4]) override;
    int PyxorDLLFunctionSetLookupSelect(QWidget* parent, void* context, const uint8_t* rights, const char* caption,
                                        const DataChoiceSettings& settings, int reserved1, int reserved2,
                                        int reserved3, int* unread, std::string texts[2]) override;

private:
    const CWordTable& words_;
};
