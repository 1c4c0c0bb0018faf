#pragma once
// The print settings: the 640 bytes of the system settings from offset 15678.
#include <cstdint>
#include <string>

#include "datastore/records/LittleEndian.h"

class PrintSettings : public ByteRecord<640> {
public:
    static constexpr size_t kOffsetInSystemSettings = 15678;
    static constexpr size_t kTopMargin = 0;
    static constexpr size_t kBottomMargin = 4;
    static constexpr size_t kLeftMargin = 8;
    static constexpr size_t kRightMargin = 12;
    static constexpr size_t kInches = 16;
    static constexpr size_t kHeaderBlockOn = 17;
    static constexpr size_t kFooterOn = 18;
    static constexpr size_t kPageNumbersOn = 19;
    static constexpr size_t kDateOn = 20;
    static constexpr size_t kHeaderTexts = 24;  // label 1, value 1, label 2, value 2, label 3, value 3
    static constexpr size_t kHeaderTextWidth = 41;
    static constexpr size_t kFooterText = 270;
    static constexpr size_t kFooterTextWidth = 640 - 270;

    // The settings inside the system settings' bytes.
    static PrintSettings FromSystemSettings(const uint8_t* systemSettings);

    std::string Label(int line) const { return Text(kHeaderTexts + size_t(2 * line) * kHeaderTextWidth, kHeaderTextWidth); }
    std::string Value(int line) const
    {
        return Text(kHeaderTexts + size_t(2 * line + 1) * kHeaderTextWidth, kHeaderTextWidth);
    }
    void SetLabel(int line, const std::string& text)
    {
        SetText(kHeaderTexts + size_t(2 * line) * kHeaderTextWidth, kHeaderTextWidth, text);
    }
    void SetValue(int line, const std::string& text)
    {
        SetText(kHeaderTexts + size_t(2 * line + 1) * kHeaderTextWidth, kHeaderTextWidth, text);
    }
    std::string FooterText() const { return Text(kFooterText, kFooterTextWidth); }
    // A margin in hundredths of a millimetre, the inch flag applied.
    double MarginHundredthsMm(size_t field) const { return I32(field) * (U8(kInches) ? 2.54 : 1.0); }
};
static_assert(PrintSettings::kSize == 640);
