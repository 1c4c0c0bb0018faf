/*
 * Derives the header, data, status and annotation paths by replacing the last letter, maps each
 * one to an existing file's spelling, and notes whether the status file exists.
 */
#include "datastore/channels/ChannelFiles.h"

#include "datastore/channels/LoggerFileSet.h"
#include "datastore/records/PathResolver.h"

ChannelFiles ChannelFiles::Resolve(const std::string& anyPath)
{
    ChannelFiles files;
    files.header_ = ResolveExistingPath(WithLastLetter(anyPath, 'H'));
    files.data_ = ResolveExistingPath(WithLastLetter(anyPath, 'D'));
    files.status_ = ResolveExistingPath(WithLastLetter(anyPath, 'S'));
    files.annotation_ = ResolveExistingPath(WithLastLetter(anyPath, 'T'));
    files.hasStatus_ = RegularFileExists(files.status_);
    const size_t slash = anyPath.find_last_of("/\\");
    const size_t nameLength = slash == std::string::npos ? anyPath.size() : anyPath.size() - slash - 1;
    // The name is counted after the last slash or backslash; a name of exactly 12 characters gives
    // its own first character.
    if (nameLength >= 12) files.fileLetter_ = anyPath[anyPath.size() - 12];
    return files;
}
