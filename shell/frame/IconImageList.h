#pragma once
// The main frame's 155 small icons of item kinds, slots and sample states, handed to
// dialogs, combos and the in-house libraries. Each is painted when first asked for.
#include <QIcon>
#include <QPixmap>
#include <optional>
#include <vector>

#include "libraries/IconList.h"

// The icon resource id shown at an index; 168 for the indexes the table leaves out.
int GetItemIconId(int index);

class CIconImageList : public IIconList {
public:
    static constexpr int kCount = 155;
    static constexpr int kIconSize = 16;

    CIconImageList();

    int Count() const { return kCount; }
    // The icon at an index; a null pixmap outside the list.
    QPixmap Pixmap(int index) const;
    QIcon Icon(int index) const { return index >= 0 && index < Count() ? QIcon(Pixmap(index)) : QIcon(); }
    int GetImageCount() const override { return Count(); }
    QIcon GetIcon(int index) const override { return Icon(index); }
    // How many of the icons have been painted so far.
    int PaintedCount() const;

private:
    mutable std::vector<std::optional<QPixmap>> icons_;
};
