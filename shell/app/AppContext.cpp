#include "shell/app/AppContext.h"

#include "libraries/ConfigLibrary.h"
#include "libraries/DataChoiceLibrary.h"
#include "libraries/LoggerParamLibrary.h"
#include "libraries/TransducerLibrary.h"

IDataChoiceLibrary& AppContext::DataChoice() const { return DataChoiceLibrary(); }

IConfigLibrary& AppContext::Configuration() const { return ConfigLibrary(); }

ITransducerLibrary& AppContext::Transducers() const { return TransducerLibrary(); }

ILoggerParamLibrary& AppContext::LoggerParams() const { return LoggerParamLibrary(); }
