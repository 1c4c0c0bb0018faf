#pragma once
// The four libraries the shell calls: ours, unless whoever makes the context stands another in
// for one of them (a test's scripted library).
#include "libraries/FolderDataChoiceLibrary.h"
#include "libraries/LibraryContext.h"
#include "libraries/LoggerFileImportLibrary.h"
#include "libraries/SettingsConfigLibrary.h"
#include "libraries/TransducerLibrary.h"

// The libraries that stand in for ours (not owned); nullptr keeps ours.
struct LibraryStandIns {
    IDataChoiceLibrary* dataChoice = nullptr;
    IConfigLibrary* configuration = nullptr;
    ITransducerLibrary* transducers = nullptr;
    ILoggerParamLibrary* loggerParams = nullptr;
};

class CLibraries {
public:
    // Ours show the words and ask through the prompts given.
    CLibraries(const CWordTable& words, IPrompts& prompts, LibraryStandIns standIns = {});
    CLibraries(const CLibraries&) = delete;
    CLibraries& operator=(const CLibraries&) = delete;

    IDataChoiceLibrary& DataChoice() { return standIns_.dataChoice ? *standIns_.dataChoice : dataChoice_; }
    IConfigLibrary& Configuration() { return standIns_.configuration ? *standIns_.configuration : configuration_; }
    ITransducerLibrary& Transducers() { return standIns_.transducers ? *standIns_.transducers : transducers_; }
    ILoggerParamLibrary& LoggerParams() { return standIns_.loggerParams ? *standIns_.loggerParams : loggerParams_; }
    // The block every library call receives, where the libraries keep their choices between calls.
    void* Block() { return &block_; }

private:
    LibraryStandIns standIns_;
    LibraryContext block_;
    CFolderDataChoiceLibrary dataChoice_;
    CSettingsConfigLibrary configuration_;
    CTransducerLibrary transducers_;
    CLoggerFileImportLibrary loggerParams_;
};
