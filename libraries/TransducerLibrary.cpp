/*
 * Opens the transducer dialog for the first selected channel that the parameters hold, working on
 * copies of its three records. On OK it copies the edited records back byte for byte. The call
 * returns 1 only when that happens; a null selection, no such channel or Cancel gives 0.
 */
#include "libraries/TransducerLibrary.h"

#include <cstring>

#include "libraries/TransducerDlg.h"
#include "libraries/TransducerParams.h"

int CTransducerLibrary::KelvoryDLLEditTransducer(QWidget* frame, void*, const uint8_t*,
                                                 const TransducerSettings& settings,
                                                 const IIconList*, CTransducerParams& params, const uint8_t* selected,
                                                 const uint8_t* flags, int)
{
    if (!selected) return 0;
    for (int channel = 0; channel < CTransducerParams::kChannels; ++channel) {
        if (!selected[channel] || !params.HasChannel(channel)) continue;
        const TransducerRecords before{params.ConfigOf(channel), params.CategoryOf(channel), params.DisplayOf(channel)};
        // Flag 1 for the channel lets its sensor type change; a null flags array or any other
        // value keeps the type fixed.
        CTransducerDlg dialog(words_, before, UnitCategoryChoices(words_, settings.unitsFolder),
                              flags && flags[channel] == 1, frame);
        if (dialog.exec() != QDialog::Accepted) return 0;
        const TransducerRecords& after = dialog.Records();
        // Fixed sizes are copied from each record's data into the parameter block's slots for this
        // channel.
        std::memcpy(params.ConfigRecord(channel), after.config.data(), CTransducerParams::kConfigSize);
        std::memcpy(params.CategoryRecord(channel), after.category.data(), CTransducerParams::kCategorySize);
        std::memcpy(params.DisplayRecordOf(channel), after.display.data(), CTransducerParams::kDisplaySize);
        // Only the first eligible channel is edited; any later selected channels are left
        // untouched.
        return 1;
    }
    return 0;
}
