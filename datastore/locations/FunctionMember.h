#pragma once
// One 24-byte member entry of a function data set's member list: a site channel, a nested
// function data set or a constant, with the operation that joins it to the set's values.
// The site loader takes the same layout as its load key.
#include <cstdint>
#include <string>
#include <string_view>

#include "datastore/records/LittleEndian.h"

class FunctionMember {
public:
    static constexpr size_t kSize = 24;
    static constexpr uint8_t kEveryChannel = 0x80;

    enum Kind : uint8_t { kSiteChannel = 0, kFunctionSet = 1, kConstant = 2 };

    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }

    uint8_t Operation() const { return bytes_.U8(0); }
    void SetOperation(uint8_t op) { bytes_.SetU8(0, op); }
    uint8_t MemberKind() const { return bytes_.U8(1); }
    void SetMemberKind(uint8_t kind) { bytes_.SetU8(1, kind); }
    std::string Code() const { return bytes_.Text(2, 8); }
    void SetCode(std::string_view code) { bytes_.SetText(2, 8, code); }
    uint8_t Channel() const { return bytes_.U8(10); }
    void SetChannel(uint8_t channel) { bytes_.SetU8(10, channel); }
    std::string LookupName() const { return bytes_.Text(11, 5); }
    void SetLookupName(std::string_view name) { bytes_.SetText(11, 5, name); }
    bool UsesLookup() const { return bytes_.U8(16) == 1; }
    void SetUsesLookup(bool on) { bytes_.SetU8(16, on ? 1 : 0); }
    float Constant() const { return bytes_.F32(18); }
    void SetConstant(float value) { bytes_.SetF32(18, value); }
    uint8_t ShowSet() const { return bytes_.U8(22); }
    void SetShowSet(uint8_t bits) { bytes_.SetU8(22, bits); }

    bool operator==(const FunctionMember& other) const { return bytes_ == other.bytes_; }

private:
    ByteRecord<kSize> bytes_;
};
static_assert(FunctionMember::kSize == 24);
