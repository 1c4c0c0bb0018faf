/*
 * Shows a flag byte as eight checkable list items and reads it back. Each item keeps its own bit
 * as data, so reading depends on that data and not on the order of the items.
 */
#include "analysis/dialogs/FlagChecks.h"

#include <QListWidget>

namespace {

// Text i gets bit kItemBits[i], so the first text is for 0x08 and the second is for 0x01.
constexpr uint8_t kItemBits[8] = {0x08, 0x01, 0x02, 0x04, 0x10, 0x20, 0x40, 0x80};

}  // namespace

void SetFlagChecks(QListWidget* list, uint8_t flags, const std::array<QString, 8>& texts)
{
    list->setUpdatesEnabled(false);
    list->clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* item = new QListWidgetItem(texts[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(Qt::UserRole, int(kItemBits[i]));
        item->setCheckState((flags & kItemBits[i]) ? Qt::Checked : Qt::Unchecked);
    }
    list->setUpdatesEnabled(true);
}

uint8_t GetFlagChecks(const QListWidget* list)
{
    uint8_t flags = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item->checkState() == Qt::Checked) flags |= uint8_t(item->data(Qt::UserRole).toInt());
    }
    return flags;
}
