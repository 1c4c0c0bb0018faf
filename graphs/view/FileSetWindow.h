#pragma once
// The graph window a logger file set opens into.
struct FileSetRequest;

class IFileSetWindow {
public:
    virtual ~IFileSetWindow() = default;

    // The active slot of the graph window, -1 when none.
    virtual int ActiveSlot() const = 0;
    virtual int XAxisMode() const = 0;
    virtual void SetXAxisMode(int mode) = 0;
    // The channels of one logger file set into free slots of the graph window, through the
    // file-set loader with the view as its target; the number of channels loaded.
    virtual int LoadChannelFileSet(const FileSetRequest& request) = 0;
};
