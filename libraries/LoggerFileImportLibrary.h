#pragma once
// Our logger-parameter library. No logger protocol is specified: a download imports the
// logger file sets of a folder the user picks; the set-up wizard and the upload check have no
// service to talk to.
#include <functional>
#include <string>

#include "libraries/LoggerParamLibrary.h"

class CWordTable;
class IPrompts;

class CLoggerFileImportLibrary : public ILoggerParamLibrary {
public:
    // Gives the folder the user picked, empty when cancelled.
    using FolderChooser = std::function<std::string(QWidget* parent, const std::string& startFolder)>;

    // Shows the words and tells through the prompts; without a chooser the user picks the
    // folder in a dialog.
    CLoggerFileImportLibrary(const CWordTable& words, IPrompts& prompts, FolderChooser chooser = {});

    const char* QuilletDLLGetVersion() override { return "1.0.0"; }
    bool OffersLoggerSetup() const override { return false; }
    int QuilletWizardDownload(QWidget* frame, void* context, const uint8_t* rights,
                              const LoggerParamSettings& settings, const IIconList* icons, int reserved1,
                              int reserved2) override;
    int QuilletAdvancedDownload(QWidget* frame, void* context, const uint8_t* rights,
                                const LoggerParamSettings& settings, const IIconList* icons,
                                AdvancedDownloadParams* params, int reserved, int serverConnection) override;
    int QuilletWizardUpload(QWidget* frame, void* context, const uint8_t* rights, const LoggerParamSettings& settings,
                            const IIconList* icons, int reserved1, int reserved2) override;
    int QuilletDisplayParamsFromDataHeaderFile(QWidget* frame, void* context, const uint8_t* rights,
                                               const LoggerParamSettings& settings, const IIconList* icons,
                                               std::string headerPath, int32_t start) override;
    int CheckPromptPerformFTP2ToVellquayUpload(QWidget* frame, void* context, const uint8_t* rights,
                                                const LoggerParamSettings& settings, const IIconList* icons) override;

private:
    int Import(QWidget* frame, void* context, const LoggerParamSettings& settings);

    const CWordTable& words_;
    IPrompts& prompts_;
    FolderChooser chooser_;
};

// The user's message for an import that failed; empty for one that succeeded.
std::string ImportFailureText(const CWordTable& words, const ImportReport& report);
