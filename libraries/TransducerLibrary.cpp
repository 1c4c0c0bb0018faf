#include "libraries/TransducerLibrary.h"

#include <cstring>

#include "datastore/settings/AppConfig.h"
#include "libraries/TransducerDlg.h"
#include "libraries/TransducerParams.h"

namespace {

class CTransducerLibrary : public ITransducerLibrary {
public:
    const char* KelvoryDLLGetVersion() override { return "1.0.0"; }

    int KelvoryDLLEditTransducer(QWidget* frame, void*, const uint8_t*, CAppConfig& config, const IIconList*,
                                 CTransducerParams& params, const uint8_t* selected, const uint8_t* flags, int) override
    {
        if (!selected) return 0;
        for (int channel = 0; channel < CTransducerParams::kChannels; ++channel) {
            if (!selected[channel] || !params.HasChannel(channel)) continue;
            const TransducerRecords before{params.ConfigOf(channel), params.CategoryOf(channel), params.DisplayOf(channel)};
            CTransducerDlg dialog(before, UnitCategoryChoices(config.GetUnitsFolder()), flags && flags[channel] == 1,
                                  frame);
            if (dialog.exec() != QDialog::Accepted) return 0;
            const TransducerRecords& after = dialog.Records();
            std::memcpy(params.ConfigRecord(channel), after.config.data(), CTransducerParams::kConfigSize);
            std::memcpy(params.CategoryRecord(channel), after.category.data(), CTransducerParams::kCategorySize);
            std::memcpy(params.DisplayRecordOf(channel), after.display.data(), CTransducerParams::kDisplaySize);
            return 1;
        }
        return 0;
    }
};

CTransducerLibrary g_ours;
ITransducerLibrary* g_installed = nullptr;

}  // namespace

ITransducerLibrary& TransducerLibrary() { return g_installed ? *g_installed : g_ours; }
void InstallTransducerLibrary(ITransducerLibrary* library) { g_installed = library; }
