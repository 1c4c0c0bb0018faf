#include "shell/app/AppContext.h"

#include "shell/app/Libraries.h"

IDataChoiceLibrary& AppContext::DataChoice() const { return libraries_.DataChoice(); }

IConfigLibrary& AppContext::Configuration() const { return libraries_.Configuration(); }

ITransducerLibrary& AppContext::Transducers() const { return libraries_.Transducers(); }

ILoggerParamLibrary& AppContext::LoggerParams() const { return libraries_.LoggerParams(); }

void* AppContext::LibraryBlock() const { return libraries_.Block(); }
