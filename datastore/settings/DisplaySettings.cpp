/*
 * Loads and saves the display record and the graph option record as type 'G' tagged records, and
 * fills both with their defaults. Each range of the two byte layouts becomes one RecordSetEntry
 * that points straight into the record. The two font blocks and the class-count limit go through
 * separate buffers, because their stored form differs from the layout in memory. Loading reads
 * into those buffers and copies them back afterwards. Saving builds the entries over copies and
 * rewrites only those records.
 */
#include "datastore/settings/DisplaySettings.h"

#include <array>
#include <cstring>
#include <vector>

#include "datastore/records/PathResolver.h"
#include "datastore/records/RecordFile.h"
#include "datastore/records/RecordFileRewrite.h"

namespace {

constexpr uint8_t kType = 'G';
// A stored font holds 52 head bytes, the byte at block offset 52 and the 128 face-name bytes: 52 +
// 1 + 128 = 181. Bytes 53 to 55 of the 184-byte block are not stored.
constexpr size_t kFontImageSize = 181;
constexpr size_t kFontHeadSize = 52;
constexpr uint8_t kFirstFontTag = 8;
constexpr uint8_t kSecondFontTag = 7;
// The class-count limit switch (byte 432) and the limit (i32 at 433) share a tag; they are
// stored together as one five-byte record. Older files hold them as two records.
constexpr uint8_t kClassLimitTag = 39;
constexpr size_t kClassLimitRecordSize = 5;

// One record: its tag, its byte offset in the record and its length.
struct Range {
    uint8_t tag;
    uint16_t offset;
    uint16_t size;
};

// The font blocks (6-373) and the class-limit bytes (432-436) are not listed, because BuildEntries
// adds them through their own buffers. Bytes 1, 4 and 428 are in no entry, so a load or save
// leaves them as the record holds them.
constexpr std::array<Range, 22> kDisplayRanges{{
    {1, 0, 1},    {3, 2, 1},    {4, 3, 1},     {0, 5, 1},     {6, 374, 1},   {21, 375, 1},
    {75, 376, 1}, {22, 377, 1}, {23, 378, 50}, {36, 429, 1},  {37, 430, 1},  {38, 431, 1},
    {10, 437, 1}, {11, 438, 1}, {51, 439, 20}, {52, 459, 20}, {53, 479, 1},  {55, 480, 1},
    {56, 481, 16}, {57, 497, 106}, {58, 603, 1}, {77, 604, 1},
}};

// Together these cover all 39 option bytes, 0 to 38, without gaps.
constexpr std::array<Range, 18> kOptionRanges{{
    {9, 0, 8},   {16, 8, 8},  {17, 16, 1}, {18, 17, 1}, {19, 18, 1}, {20, 19, 1},
    {40, 20, 8}, {41, 28, 1}, {42, 29, 1}, {43, 30, 1}, {44, 31, 1}, {45, 32, 1},
    {46, 33, 1}, {47, 34, 1}, {48, 35, 1}, {49, 36, 1}, {50, 37, 1}, {54, 38, 1},
}};

using FontImage = std::array<uint8_t, kFontImageSize>;

FontImage MakeFontImage(const DisplaySettings& d, size_t block)
{
    FontImage image{};
    std::memcpy(image.data(), d.data() + block, kFontHeadSize);
    image[kFontHeadSize] = d.U8(block + kFontHeadSize);
    std::memcpy(image.data() + kFontHeadSize + 1, d.data() + block + DisplaySettings::kFontFaceName,
                DisplaySettings::kFontFaceWidth);
    return image;
}

// The whole block is zeroed first, so bytes 53 to 55, which the image does not hold, end as 0.
void SetFontFromImage(DisplaySettings& d, size_t block, const FontImage& image)
{
    std::memset(d.data() + block, 0, DisplaySettings::kFontBlockSize);
    std::memcpy(d.data() + block, image.data(), kFontHeadSize);
    d.SetU8(block + kFontHeadSize, image[kFontHeadSize]);
    std::memcpy(d.data() + block + DisplaySettings::kFontFaceName, image.data() + kFontHeadSize + 1,
                DisplaySettings::kFontFaceWidth);
}

// The entries of both records, in table order, with the fonts and the class-count limit
// read through the given images.
std::vector<RecordSetEntry> BuildEntries(uint8_t* display, uint8_t* options, FontImage& first, FontImage& second,
                                         uint8_t* classLimit, int classLimitEntries)
{
    std::vector<RecordSetEntry> list;
    // Each entry points into a buffer the caller owns, so those buffers must outlive every use of
    // the list.
    auto add = [&](uint8_t tag, uint8_t* buffer, int size) {
        RecordSetEntry e;
        e.type = kType;
        e.tag = tag;
        e.buffer = buffer;
        e.count = size;
        list.push_back(e);
    };
    for (const Range& r : kDisplayRanges) {
        add(r.tag, display + r.offset, r.size);
        // The two font entries follow the tag 0 entry and the class-limit entries follow tag 38.
        if (r.tag == 0) {
            add(kFirstFontTag, first.data(), int(kFontImageSize));
            add(kSecondFontTag, second.data(), int(kFontImageSize));
        }
        // Each class-limit entry gets its own five-byte slot at classLimit + k * 5.
        if (r.tag == 38)
            for (int k = 0; k < classLimitEntries; ++k)
                add(kClassLimitTag, classLimit + k * kClassLimitRecordSize, int(kClassLimitRecordSize));
    }
    for (const Range& r : kOptionRanges) add(r.tag, options + r.offset, r.size);
    // Linked only after the last push_back, because growing the vector could move the earlier
    // entries. Returning the vector moves it and keeps its elements where they are.
    for (size_t k = 0; k + 1 < list.size(); ++k) list[k].next = &list[k + 1];
    return list;
}

}  // namespace

void ResetGraphFonts(DisplaySettings& d)
{
    for (size_t block : {DisplaySettings::kFirstFont, DisplaySettings::kSecondFont}) {
        std::memset(d.data() + block, 0, DisplaySettings::kFontBlockSize);
        // The size is written as an i32 at the block's start.
        d.SetI32(block + DisplaySettings::kFontSize, 14);
        d.SetText(block + DisplaySettings::kFontFaceName, DisplaySettings::kFontFaceWidth, "Arial");
    }
}

void ResetGraphOptions(GraphOptions& o)
{
    // 8 + 8 + 4 + 8 + 4 + 6 + 1 = 39 values, one for each byte of the record.
    const std::array<uint8_t, GraphOptions::kSize> defaults{
        3, 5, 1, 6, 8, 4, 9, 12,  // slot colours
        0, 0, 0, 0, 0, 0, 0, 0,   // slot pen styles
        0, 15, 7, 0,              // limit line, background, grid, axis colours
        1, 1, 1, 1, 1, 1, 1, 1,   // slot pen widths
        0, 1, 0, 1,               // limit line and grid pen style and width
        0, 0, 1, 0, 0, 1,         // active and second series overrides
        2,                        // background mode
    };
    std::memcpy(o.data(), defaults.data(), defaults.size());
}

void ResetDisplayDefaults(DisplaySettings& d)
{
    // Zeroed first, so every byte not set below defaults to 0.
    std::memset(d.data(), 0, d.size());
    d.SetU8(DisplaySettings::kSnapToSamples, 1);
    d.SetU8(DisplaySettings::kCursorLine, 1);
    ResetGraphFonts(d);
    d.SetText(DisplaySettings::kGraphTitle, DisplaySettings::kGraphTitleWidth, "Tessik Graph");
    d.SetU8(DisplaySettings::kShadeFlagged, 1);
    // The limit is 1000, but its switch at 432 stays 0.
    d.SetI32(DisplaySettings::kClassLimit, 1000);
    d.SetU8(437, 1);
    // Fills the first five of the 20 site title parts; the rest stay 0.
    const uint8_t siteParts[] = {1, 3, 4, 5, 7};
    std::memcpy(d.data() + DisplaySettings::kSiteTitleParts, siteParts, sizeof siteParts);
    d.SetU8(DisplaySettings::kFunctionTitleParts, 1);
    d.SetU8(DisplaySettings::kFunctionTitleParts + 1, 2);
    d.SetU8(DisplaySettings::kLoadAnnotations, 1);
    d.SetU8(497, 1);
    d.SetU8(498, 1);
    std::memset(d.data() + 503, 1, 50);
}

void RepairGraphOptions(GraphOptions& o)
{
    for (int slot = 0; slot < GraphOptions::kSlotCount; ++slot) {
        const size_t style = GraphOptions::kSlotPenStyles + size_t(slot);
        const size_t width = GraphOptions::kSlotPenWidths + size_t(slot);
        // I8 reads the byte as signed, so 255 becomes -1 and is caught by the lower bound. A style
        // of 7 becomes 0 and a width of 0 becomes 1.
        if (o.I8(style) < 0 || o.I8(style) > 4) o.SetU8(style, 0);
        if (o.I8(width) < 1 || o.I8(width) > 4) o.SetU8(width, 1);
    }
}

bool LoadDisplaySettings(const std::string& path, DisplaySettings& d, GraphOptions& o)
{
    // Made from the current values, so a font the file lacks is copied back unchanged apart from
    // bytes 53 to 55.
    FontImage first = MakeFontImage(d, DisplaySettings::kFirstFont);
    FontImage second = MakeFontImage(d, DisplaySettings::kSecondFont);
    // Two five-byte slots, so that the older split form (a one-byte record and a four-byte record)
    // can be read as well as the combined one.
    std::array<uint8_t, 2 * kClassLimitRecordSize> classLimit{};
    std::vector<RecordSetEntry> list = BuildEntries(d.data(), o.data(), first, second, classLimit.data(), 2);
    CRecordFile file;
    // The fonts, the class limit and the option repair are applied whether or not the read
    // succeeded.
    const bool read = file.ReadRecordSet(ResolveExistingPath(path), list.data()) == 0;

    SetFontFromImage(d, DisplaySettings::kFirstFont, first);
    SetFontFromImage(d, DisplaySettings::kSecondFont, second);
    // How many bytes were read tells the form: 1 is the switch, 4 is the limit, 5 is both. A slot
    // with any other count changes nothing.
    for (const RecordSetEntry& e : list) {
        if (e.tag != kClassLimitTag || e.type != kType) continue;
        const uint8_t* p = static_cast<const uint8_t*>(e.buffer);
        if (e.bytesRead == 1) d.SetU8(DisplaySettings::kClassLimitOn, p[0]);
        if (e.bytesRead == 4) std::memcpy(d.data() + DisplaySettings::kClassLimit, p, 4);
        if (e.bytesRead == int(kClassLimitRecordSize))
            std::memcpy(d.data() + DisplaySettings::kClassLimitOn, p, kClassLimitRecordSize);
    }
    RepairGraphOptions(o);
    return read;
}

bool SaveDisplaySettings(const std::string& path, const DisplaySettings& display, const GraphOptions& options)
{
    // Copies, because the entries need writable buffers; the caller's values stay as they are.
    DisplaySettings d = display;
    GraphOptions o = options;
    FontImage first = MakeFontImage(d, DisplaySettings::kFirstFont);
    FontImage second = MakeFontImage(d, DisplaySettings::kSecondFont);
    std::vector<RecordSetEntry> list =
        BuildEntries(d.data(), o.data(), first, second, d.data() + DisplaySettings::kClassLimitOn, 1);
    return RewriteRecordFile(path, list.data(), std::nullopt);
}
