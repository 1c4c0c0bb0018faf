#pragma once
// What a data graph window asks and tells whoever holds it: whether a series' changed texts,
// titles and lines are to be written as it leaves, an annotation file that could not be
// written or a damaged one moved aside, the time under the cursor and the meter reading
// there. Each does nothing, and the texts are written without asking, unless the holder
// wants otherwise.
#include <cstdint>
#include <string>

class IDataGraphWndEvents {
public:
    virtual ~IDataGraphWndEvents() = default;

    // Asked only when the slot's annotations changed and have a file to go to; false keeps the
    // file as it is.
    virtual bool AgreesToSaveAnnotations(int slot) { return true; }
    // The slot's series is leaving with changes that no file can keep. With mayKeep the holder may
    // answer false to keep the series; without, it is only told.
    virtual bool AgreesToLoseAnnotations(int slot, bool mayKeep) { return true; }
    // A file could not be written (error: its errno); kept: the changes stay with the series,
    // else they are lost.
    virtual void OnAnnotationsNotSaved(int slot, const std::string& path, int error, bool kept) {}
    // The file at `path` was damaged and was moved to `keptAs` before the changes were written.
    virtual void OnDamagedAnnotationsKept(int slot, const std::string& path, const std::string& keptAs) {}
    // The cursor moved to a time (told on every move).
    virtual void OnCursorSample(int32_t time) {}
    // The meter reading at the cursor and its result code (0, 1 from the data, 2 none).
    virtual void ShowStatusValue(double value, int code) {}
};
