/*
 * Writes a list of records into a record file in one go. RewriteRecordFile starts from the file's
 * current contents and replaces matching records. ReplaceRecordFile starts from a fresh header and
 * appends every entry. Both check every payload before touching anything, then commit the image
 * through a replacing write.
 */
#include "datastore/records/RecordFileRewrite.h"

#include <cerrno>

#include "datastore/records/RecordFileImage.h"
#include "datastore/records/RecordLayout.h"

using namespace records;

namespace {

bool WriteImage(CRecordFileImage& image, const std::string& path, RecordSetEntry* entries, bool replace,
           std::optional<unsigned> mode, int* error)
{
    // This runs before any Put, so a list with an empty or oversized payload leaves the file as it
    // was and reports EINVAL.
    if (!PayloadsAreWritable(entries)) {
        if (error) *error = EINVAL;
        return false;
    }
    for (RecordSetEntry* entry = entries; entry; entry = entry->next)
        image.Put(entry->type, entry->tag, entry->buffer, entry->elementSize * entry->count, replace);
    ReplacingFileOptions options;
    options.mode = mode;
    const bool ok = image.Commit(path, options);
    if (error) *error = image.Error();
    return ok;
}

}  // namespace

bool RewriteRecordFile(const std::string& path, RecordSetEntry* entries, std::optional<unsigned> mode, int* error)
{
    CRecordFileImage image;
    if (!image.Load(path)) {
        if (error) *error = image.Error();
        return false;
    }
    return WriteImage(image, path, entries, true, mode, error);
}

bool ReplaceRecordFile(const std::string& path, RecordSetEntry* entries, int* error)
{
    CRecordFileImage image;
    // No mode is passed, so the old file's mode is kept.
    return WriteImage(image, path, entries, false, std::nullopt, error);
}
