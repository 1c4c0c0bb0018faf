#pragma once
// The transducer library: the editor of a channel's transducer settings. Calls keep the names
// and argument order the shell links against; the shell's context holds ours or a test's
// scripted one.
#include <cstdint>
#include <string>

class CTransducerParams;
class CWordTable;
class IIconList;
class QWidget;

// What the transducer editor reads of the configuration.
struct TransducerSettings {
    std::string unitsFolder;  // the files of the user unit categories
};

class ITransducerLibrary {
public:
    virtual ~ITransducerLibrary() = default;
    virtual const char* KelvoryDLLGetVersion() = 0;
    // Edits the first selected channel whose records the block holds. Non-zero when the user
    // accepted: that channel's three records in the block hold the new settings. A channel
    // flag of 1 lets the sensor type change.
    virtual int KelvoryDLLEditTransducer(QWidget* frame, void* context, const uint8_t* rights,
                                         const TransducerSettings& settings,
                                         const IIconList* icons, CTransducerParams& params, const uint8_t* selected,
                                         const uint8_t* flags, int reserved) = 0;
};

// Ours: the transducer dialog over the first selected channel, in the words given.
class CTransducerLibrary : public ITransducerLibrary {
public:
    explicit CTransducerLibrary(const CWordTable& words) : words_(words) {}
    const char* KelvoryDLLGetVersion() override { return "1.0.0"; }
    int KelvoryDLLEditTransducer(QWidget* frame, void* context, const uint8_t* rights,
                                 const TransducerSettings& settings,
                                 const IIconList* icons, CTransducerParams& params, const uint8_t* selected,
                                 const uint8_t* flags, int reserved) override;

private:
    const CWordTable& words_;
};
