#pragma once
// The Download menu: the logger-parameter library downloads, then the frame opens the file the
// last download wrote. The advanced download's record is kept between runs.
#include <string>

#include "libraries/AdvancedDownloadParams.h"

class AppContext;
class CCommandActions;
class IFrameServices;
class IWindowArea;

class CDownloadCommands {
public:
    CDownloadCommands(IFrameServices& frame, IWindowArea& windows, AppContext& context);

    void Register(CCommandActions& commands);

    void OnDownloadWizard();
    void OnDownloadWizardButton();
    void OnAdvancedDownload();
    void OnOpenLastDownload();
    void OpenLastDownload(const std::string& nameFile);
    const AdvancedDownloadParams& GetDownloadParams() const { return downloadParams_; }

private:
    IFrameServices& frame_;
    IWindowArea& windows_;
    AppContext& context_;
    AdvancedDownloadParams downloadParams_;
};
