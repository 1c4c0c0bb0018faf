#pragma once
// The transducer library: the editor of a channel's transducer settings. Calls keep the names
// the shell links against; the shell installs this library, tests a scripted one.

class ITransducerLibrary {
public:
    virtual ~ITransducerLibrary() = default;
    virtual const char* KelvoryDLLGetVersion() = 0;
};

ITransducerLibrary& TransducerLibrary();
void InstallTransducerLibrary(ITransducerLibrary* library);
