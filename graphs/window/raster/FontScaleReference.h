#pragma once
// The rectangle that font scaling compares a graph window's client size with. The main frame
// keeps one for all its windows: the first window's client rectangle.
#include <optional>

#include "graphs/window/plot/GraphRect.h"

class CFontScaleReference {
public:
    // The reference, which becomes `client` the first time.
    const GraphRect& Take(const GraphRect& client)
    {
        if (!rect_) rect_ = client;
        return *rect_;
    }

private:
    std::optional<GraphRect> rect_;
};
