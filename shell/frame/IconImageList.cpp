/*
 * Maps each list index to an icon resource id through a table built at compile time. Pixmap paints
 * an icon with PaintItemIcon only the first time that index is asked for. It then keeps the result
 * in a mutable cache of optional pixmaps, so a const caller still fills the cache and later calls
 * return the stored pixmap.
 */
#include "shell/frame/IconImageList.h"

#include <algorithm>
#include <array>

#include "shell/frame/ItemIcons.h"

namespace {

constexpr std::array<int, CIconImageList::kCount> BuildIconTable()
{
    std::array<int, CIconImageList::kCount> table{};
    // Every entry starts as 168, so the indexes that nothing below writes (0, 104, 117 and 148 to
    // 152) keep it.
    for (int& id : table) id = 168;
    constexpr int first[] = {176, 184, 198, 181, 134, 171, 193, 188, 177, 170, 179, 195, 163, 162, 160, 191, 159,
                             202, 148, 147, 149, 153, 138, 215, 155, 211, 210, 154, 222, 205, 206, 166, 185, 193,
                             133, 175, 173, 199, 197, 216, 167, 196, 180, 194, 169, 186, 178, 190, 174, 144, 140,
                             141, 207, 152, 208, 137, 164, 151, 135, 131, 204, 136, 214, 209, 145, 212, 189, 139,
                             161, 165, 132, 156, 158, 157, 213, 182, 172, 183, 187, 201, 218, 220, 217, 219};
    // The list must fill exactly indexes 1 to 84, so that the run from 85 starts right after it.
    static_assert(std::size(first) == 84);
    for (int i = 0; i < int(std::size(first)); ++i) table[1 + i] = first[i];
    // Index 85 gets 229 and index 100 gets 244. These are the sixteen ids that PaintItemIcon draws
    // as plain slots.
    for (int i = 85; i <= 100; ++i) table[i] = 229 + (i - 85);
    constexpr std::pair<int, int> rest[] = {
        {101, 253}, {102, 307}, {103, 370}, {105, 368}, {106, 369}, {107, 255}, {108, 256}, {109, 257}, {110, 258},
        {111, 371}, {112, 372}, {113, 306}, {114, 304}, {115, 305}, {116, 317}, {118, 335}, {119, 336}, {120, 340},
        {121, 330}, {122, 332}, {123, 331}, {124, 338}, {125, 339}, {126, 337}, {127, 341}, {128, 343}, {129, 342},
        {130, 345}, {131, 344}, {132, 334}, {133, 333}, {134, 351}, {135, 350}, {136, 257}, {137, 258}, {138, 354},
        {139, 353}, {140, 356}, {141, 357}, {142, 358}, {143, 362}, {144, 364}, {145, 363}, {146, 366}, {147, 365},
        {153, 159}, {154, 174}};
    for (const auto& [index, id] : rest) table[index] = id;
    return table;
}

constexpr std::array<int, CIconImageList::kCount> kIconTable = BuildIconTable();

}  // namespace

// An index outside the list gets 168, the same id as the table's gaps.
int GetItemIconId(int index) { return index >= 0 && index < CIconImageList::kCount ? kIconTable[index] : 168; }

// One empty entry per index; nothing is painted yet.
CIconImageList::CIconImageList() : icons_(size_t(kCount)) {}

QPixmap CIconImageList::Pixmap(int index) const
{
    if (index < 0 || index >= Count()) return QPixmap();
    std::optional<QPixmap>& icon = icons_[size_t(index)];
    // Only the first request paints the icon; every later call for this index returns the cached
    // copy.
    if (!icon) icon = PaintItemIcon(GetItemIconId(index));
    return *icon;
}

int CIconImageList::PaintedCount() const
{
    return int(std::count_if(icons_.begin(), icons_.end(), [](const std::optional<QPixmap>& icon) { return icon.has_value(); }));
}
