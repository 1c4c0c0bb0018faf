#pragma once
// The logger-parameter library: downloads, the set-up wizard, a data file's logger parameters
// and the start-up check for uploads. No logger protocol is specified, so a download imports a
// logger file set from a folder into its site folder. Calls keep the names and argument order
// the shell links against; the shell's context holds ours or a test's scripted one.
#include <cstdint>
#include <string>

#include "libraries/LoggerSetImport.h"

class AdvancedDownloadParams;
class IIconList;
class QWidget;

// What the library reads of the configuration: where a download puts the logger file sets it
// imports, and the date order of the times it shows.
struct LoggerParamSettings {
    LoggerSetImportSettings import;
    uint8_t dateOrder = 0;
};

class ILoggerParamLibrary {
public:
    virtual ~ILoggerParamLibrary() = default;

    // Holds "NY" when the main window's caption must add it.
    virtual const char* QuilletDLLGetVersion() = 0;
    // Non-zero when data were downloaded and "lastdnld.nam" names them.
    virtual int QuilletWizardDownload(QWidget* frame, void* context, const uint8_t* rights,
                                      const LoggerParamSettings& settings, const IIconList* icons, int reserved1,
                                      int reserved2) = 0;
    virtual int QuilletAdvancedDownload(QWidget* frame, void* context, const uint8_t* rights,
                                        const LoggerParamSettings& settings, const IIconList* icons,
                                        AdvancedDownloadParams* params, int reserved, int serverConnection) = 0;
    // Whether the set-up wizard can set up a logger; without a logger protocol it cannot, and
    // the shell greys its commands.
    virtual bool OffersLoggerSetup() const { return true; }
    virtual int QuilletWizardUpload(QWidget* frame, void* context, const uint8_t* rights,
                                    const LoggerParamSettings& settings, const IIconList* icons, int reserved1,
                                    int reserved2) = 0;
    // A read-only view of the logger parameters of a header file; `start` is the active
    // series' start, one interval before its first sample.
    virtual int QuilletDisplayParamsFromDataHeaderFile(QWidget* frame, void* context, const uint8_t* rights,
                                                       const LoggerParamSettings& settings, const IIconList* icons,
                                                       std::string headerPath, int32_t start) = 0;
    virtual int CheckPromptPerformFTP2ToVellquayUpload(QWidget* frame, void* context, const uint8_t* rights,
                                                        const LoggerParamSettings& settings,
                                                        const IIconList* icons) = 0;
};
