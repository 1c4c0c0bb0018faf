/*
 * Keeps three per-channel record blocks. The constructor allocates them zeroed (make_unique of an
 * array value-initialises) and marks each category code. SetBlocks points every channel's three
 * pointers into the blocks. SetChannel writes one channel's records and may null the other
 * channels' pointers, and the Of accessors copy records out through the pointers. Pointers stay
 * null until SetBlocks, so before it the accessors return default records even though SetChannel
 * has already written the bytes.
 */
#include "libraries/TransducerParams.h"

#include <algorithm>
#include <cstring>

CTransducerParams::CTransducerParams()
    : blockA_(std::make_unique<uint8_t[]>(kConfigSize * kChannels)),
      blockC_(std::make_unique<uint8_t[]>(kDisplaySize * kChannels)),
      blockB_(std::make_unique<uint8_t[]>(kCategorySize * kChannels))
{
    // Both code bytes are set to 0xFF, so the 16-bit code reads -1 in either byte order; every
    // other byte of the record stays zero.
    for (size_t i = 0; i < kChannels; ++i) {
        uint8_t* category = blockB_.get() + i * kCategorySize;
        category[UnitCategoryRecord::kCode] = 0xFF;
        category[UnitCategoryRecord::kCode + 1] = 0xFF;
    }
}

void CTransducerParams::SetBlocks(const uint8_t* flags, int16_t count)
{
    for (size_t i = 0; i < kChannels; ++i) {
        configs_[i] = blockA_.get() + i * kConfigSize;
        categories_[i] = blockB_.get() + i * kCategorySize;
        displays_[i] = blockC_.get() + i * kDisplaySize;
    }
    // A null flags or a count of 0 or below leaves the earlier flags as they were; count 20 copies
    // 16 bytes, count 3 copies the first three and keeps the rest.
    if (flags && count > 0) std::memcpy(flags_.data(), flags, std::min<size_t>(size_t(count), kChannels));
}

void CTransducerParams::SetChannel(int channel, const ChannelConfig& config, const UnitCategoryRecord& category,
                                   const DisplayRecord& display, bool clearOthers)
{
    if (channel < 0 || channel >= kChannels) return;
    const size_t c = size_t(channel);
    // Only the pointers are nulled: the other channels' bytes stay in the blocks, so BlockA,
    // BlockB and BlockC still show them.
    if (clearOthers)
        for (size_t i = 0; i < kChannels; ++i)
            if (i != c) configs_[i] = categories_[i] = displays_[i] = nullptr;
    // Writes go to the blocks, not through the pointers, so the data lands even while this
    // channel's pointers are null; HasChannel stays false until SetBlocks sets them.
    std::memcpy(blockA_.get() + c * kConfigSize, config.data(), kConfigSize);
    std::memcpy(blockB_.get() + c * kCategorySize, category.data(), kCategorySize);
    std::memcpy(blockC_.get() + c * kDisplaySize, display.data(), kDisplaySize);
}

ChannelConfig CTransducerParams::ConfigOf(int channel) const
{
    ChannelConfig record;
    // A channel out of range or not passed leaves the record as its default constructor made it.
    if (const uint8_t* at = ConfigRecord(channel)) std::memcpy(record.data(), at, kConfigSize);
    return record;
}

UnitCategoryRecord CTransducerParams::CategoryOf(int channel) const
{
    UnitCategoryRecord record;
    if (const uint8_t* at = CategoryRecord(channel)) std::memcpy(record.data(), at, kCategorySize);
    return record;
}

DisplayRecord CTransducerParams::DisplayOf(int channel) const
{
    DisplayRecord record;
    if (const uint8_t* at = DisplayRecordOf(channel)) std::memcpy(record.data(), at, kDisplaySize);
    return record;
}
