#pragma once
// The files of one channel of a logger file set: the header (last letter H), the data file's
// first piece (D), the status file (S) and the annotation file (T), named from any one of them
// and resolved once against the disk through the case-insensitive resolver.
#include <string>

class ChannelFiles {
public:
    ChannelFiles() = default;

    // The siblings of a channel file path of any last letter, each in the spelling of an
    // existing file, else as made (the annotation file's writer then creates it so).
    static ChannelFiles Resolve(const std::string& anyPath);

    const std::string& Header() const { return header_; }
    const std::string& Data() const { return data_; }
    const std::string& Status() const { return status_; }
    const std::string& Annotation() const { return annotation_; }
    // Whether the status file exists.
    bool HasStatus() const { return hasStatus_; }
    // The letter 12 characters before the end of the file name; '\0' when the name is shorter.
    char FileLetter() const { return fileLetter_; }

private:
    std::string header_;
    std::string data_;
    std::string status_;
    std::string annotation_;
    bool hasStatus_ = false;
    char fileLetter_ = '\0';
};
