#pragma once
// The transducer library: the editor of a channel's transducer settings. Calls keep the names
// and argument order the shell links against; the shell installs this library, tests a
// scripted one.
#include <cstdint>

class CAppConfig;
class CTransducerParams;
class IIconList;
class QWidget;

class ITransducerLibrary {
public:
    virtual ~ITransducerLibrary() = default;
    virtual const char* KelvoryDLLGetVersion() = 0;
    // Edits the first selected channel whose records the block holds. Non-zero when the user
    // accepted: that channel's three records in the block hold the new settings. A channel
    // flag of 1 lets the sensor type change.
    virtual int KelvoryDLLEditTransducer(QWidget* frame, void* context, const uint8_t* rights, CAppConfig& config,
                                         const IIconList* icons, CTransducerParams& params, const uint8_t* selected,
                                         const uint8_t* flags, int reserved) = 0;
};

ITransducerLibrary& TransducerLibrary();
void InstallTransducerLibrary(ITransducerLibrary* library);
