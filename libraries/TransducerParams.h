#pragma once
// The block the transducer editor works on: the three setting records of up to 16 channels
// (90-byte channel configuration, 32-byte category record, 296-byte display record) in three
// owned blocks, a pointer per channel and record that is null for a channel not passed, and
// a flag byte per channel.
#include <array>
#include <cstdint>
#include <memory>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/Units.h"

class CTransducerParams {
public:
    static constexpr int kChannels = 16;
    static constexpr size_t kConfigSize = ChannelConfig::kSize;
    static constexpr size_t kCategorySize = UnitCategoryRecord::kSize;
    static constexpr size_t kDisplaySize = DisplayRecord::kSize;
    static_assert(kConfigSize * kChannels == 1440 && kCategorySize * kChannels == 512 &&
                  kDisplaySize * kChannels == 4736);

    // Every record cleared; each category record's code is -1; every pointer null.
    CTransducerParams();
    CTransducerParams(const CTransducerParams&) = delete;
    CTransducerParams& operator=(const CTransducerParams&) = delete;

    // Points every channel's three pointers at its records and copies `count` flag bytes
    // (at most 16) when flags are given and the count is above 0.
    void SetBlocks(const uint8_t* flags, int16_t count);
    // Copies the records into the channel's places; with clearOthers every other channel's
    // pointers become null. A channel outside 0 to 15 changes nothing.
    void SetChannel(int channel, const ChannelConfig& config, const UnitCategoryRecord& category,
                    const DisplayRecord& display, bool clearOthers);

    // The records a channel's pointers show; null when the channel was not passed.
    uint8_t* ConfigRecord(int channel) const { return Pointer(configs_, channel); }
    uint8_t* CategoryRecord(int channel) const { return Pointer(categories_, channel); }
    uint8_t* DisplayRecordOf(int channel) const { return Pointer(displays_, channel); }
    bool HasChannel(int channel) const
    {
        return ConfigRecord(channel) && CategoryRecord(channel) && DisplayRecordOf(channel);
    }
    // Copies of a channel's records as they stand in the blocks.
    ChannelConfig ConfigOf(int channel) const;
    UnitCategoryRecord CategoryOf(int channel) const;
    DisplayRecord DisplayOf(int channel) const;

    const std::array<uint8_t, kChannels>& Flags() const { return flags_; }
    const uint8_t* BlockA() const { return blockA_.get(); }
    const uint8_t* BlockB() const { return blockB_.get(); }
    const uint8_t* BlockC() const { return blockC_.get(); }

private:
    using Pointers = std::array<uint8_t*, kChannels>;
    static uint8_t* Pointer(const Pointers& pointers, int channel)
    {
        return channel >= 0 && channel < kChannels ? pointers[size_t(channel)] : nullptr;
    }

    Pointers configs_{};
    Pointers categories_{};
    Pointers displays_{};
    std::unique_ptr<uint8_t[]> blockA_;
    std::unique_ptr<uint8_t[]> blockC_;
    std::unique_ptr<uint8_t[]> blockB_;
    std::array<uint8_t, kChannels> flags_{};
};
