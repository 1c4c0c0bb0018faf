#pragma once
// An icon painted the first time a menu, a button or a caller asks for it, so that pictures no
// one shows cost nothing at start-up.
#include <QIcon>
#include <functional>

// An icon that is `paint`'s result. `paint` runs once, on the icon's first use; the icon counts
// as not null without painting.
QIcon PaintedOnFirstUse(std::function<QIcon()> paint);
