#pragma once
// A checkable list that stands for a byte of bit flags.
#include <QString>
#include <array>
#include <cstdint>

class QListWidget;

// Eight items in this order for the bits 0x08, 0x01, 0x02, 0x04, 0x10, 0x20, 0x40, 0x80 (the
// bit as item data), each ticked when its bit is set.
void SetFlagChecks(QListWidget* list, uint8_t flags, const std::array<QString, 8>& texts);
// The bits of the ticked items.
uint8_t GetFlagChecks(const QListWidget* list);
