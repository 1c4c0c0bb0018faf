#pragma once
// The main frame's small icons as the libraries and dialogs see them: 16 x 16 pictures by
// index. The shell's icon list implements it.
#include <QIcon>

class IIconList {
public:
    virtual ~IIconList() = default;
    virtual int GetImageCount() const = 0;
    // An empty icon for an index outside the list.
    virtual QIcon GetIcon(int index) const = 0;
};
