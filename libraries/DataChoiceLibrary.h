#pragma once
// The data-choice library: its database and the dialogs that choose the data to open, a
// function location and a lookup table. Calls keep the names and argument order the shell
// links against; the shell's context holds ours or a test's scripted one. Each call takes the
// settings in force, built by the shell.
#include <cstdint>
#include <string>

#include "libraries/DataChoiceSettings.h"
#include "libraries/DataRequest.h"

class IIconList;
class QWidget;

class IDataChoiceLibrary {
public:
    virtual ~IDataChoiceLibrary() = default;

    virtual const char* PyxorDLLGetVersion() = 0;
    // 0 when the location index of the data folder cannot be read.
    virtual int PyxorDLLInitialiseDatabase(void* context, const uint8_t* rights,
                                           const DataChoiceSettings& settings) = 0;
    // Non-zero when data were chosen; kind, result and request then describe them.
    virtual int PyxorDLLViewDataSelect(QWidget* frame, void* context, const uint8_t* rights,
                                       const DataChoiceSettings& settings, const IIconList* icons, int reserved,
                                       DataRequestKind* kind, DataRequestResult* result, DataRequest* request,
                                       int option1, int option2, int option3, int option4) = 0;
    // Non-zero when a location was chosen: texts[0] the zone part of the site code, [1] the
    // zone's name, [2] the location part, [3] the location's name.
    virtual int PyxorDLLFunctionSetLocationSelect(QWidget* frame, void* context, const uint8_t* rights,
                                                  const char* caption, const DataChoiceSettings& settings,
                                                  const IIconList* icons, int reserved1, int reserved2, int* unread,
                                                  std::string texts[4]) = 0;
    // Non-zero when a lookup table was chosen: texts[0] its name, [1] a description.
    virtual int PyxorDLLFunctionSetLookupSelect(QWidget* parent, void* context, const uint8_t* rights,
                                                const char* caption, const DataChoiceSettings& settings, int reserved1,
                                                int reserved2, int reserved3, int* unread, std::string texts[2]) = 0;
};
