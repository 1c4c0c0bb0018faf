#pragma once
// The numbering of open graph windows: one block of 9,999 numbers per window type, blocks in
// order of the type's first use. A window takes the lowest free number of its type; a
// released number keeps its stale window pointer and only loses its used flag.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/frame/ChildWindowType.h"

template <typename Window>
class OpenWindowRegistryOf {
public:
    static constexpr int kNumbersPerType = 9999;

    struct Block {
        ChildWindowType type = 0;
        std::array<int32_t, kNumbersPerType> used{};
        std::array<Window*, kNumbersPerType> windows{};
    };

    // With a window, takes the lowest free number of the type for it (a new block when the
    // type has none yet); without, only tells the number the next window would get.
    // -1 when every number of the type is taken.
    int Register(Window* window, ChildWindowType type)
    {
        bool found = false;
        int number = -1;
        for (auto& block : blocks_) {
            if (block->type != type) continue;
            found = true;
            number = -1;
            for (int n = 0; n < kNumbersPerType; ++n) {
                if (!block->used[n]) {
                    number = n;
                    break;
                }
            }
            if (number >= 0 && window) {
                block->used[number] = 1;
                block->windows[number] = window;
            }
        }
        if (found) return number;
        if (!window) return 0;
        auto block = std::make_unique<Block>();
        block->type = type;
        block->used[0] = 1;
        block->windows[0] = window;
        blocks_.push_back(std::move(block));
        return 0;
    }

    void Release(ChildWindowType type, int number)
    {
        if (number < 0 || number >= kNumbersPerType) return;
        for (auto& block : blocks_)
            if (block->type == type) block->used[number] = 0;
    }

    // Every used number in chain order and then index order: f(window, type, number).
    template <typename F>
    void ForEachOpen(F&& f) const
    {
        for (const auto& block : blocks_)
            for (int n = 0; n < kNumbersPerType; ++n)
                if (block->used[n]) f(block->windows[n], block->type, n);
    }

    int UsedCount() const
    {
        int count = 0;
        ForEachOpen([&](Window*, ChildWindowType, int) { ++count; });
        return count;
    }

    const std::vector<std::unique_ptr<Block>>& Blocks() const { return blocks_; }

private:
    std::vector<std::unique_ptr<Block>> blocks_;
};

class CChildFrame;
using OpenWindowRegistry = OpenWindowRegistryOf<CChildFrame>;
