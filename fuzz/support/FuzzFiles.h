#pragma once
// What every fuzz target needs: the input taken apart byte by byte, a scratch folder of the
// process to lay files in, and record files made to pass their sum and length check.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The input read from the front; past its end every read gives zeros or nothing.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t U16() { return uint16_t(Byte() | Byte() << 8); }
    uint32_t U32() { return uint32_t(U16()) | uint32_t(U16()) << 16; }
    std::vector<uint8_t> Bytes(size_t count)
    {
        count = std::min(count, size_ - at_);
        std::vector<uint8_t> out(data_ + at_, data_ + at_ + count);
        at_ += count;
        return out;
    }
    std::vector<uint8_t> Rest() { return Bytes(size_ - at_); }
    std::string Text(size_t count)
    {
        const std::vector<uint8_t> bytes = Bytes(count);
        return std::string(bytes.begin(), bytes.end());
    }
    std::string RestText() { return Text(size_ - at_); }
    // A part of the input: a u16 length, then that many bytes.
    std::vector<uint8_t> Part() { return Bytes(U16()); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A folder of this process under the temporary folder, emptied for every input.
class FuzzFolder {
public:
    static FuzzFolder& Fresh()
    {
        static FuzzFolder folder;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path_, error))
            std::filesystem::remove_all(entry.path(), error);
        return folder;
    }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::string path = *this / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

private:
    FuzzFolder()
    {
        const char* base = std::getenv("TMPDIR");
        path_ = std::string(base && *base ? base : "/tmp") + "/tarnel-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(path_);
    }
    ~FuzzFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    std::string path_;
};

// The current folder for one input; the previous one comes back after it, since libFuzzer
// reads and writes its folders by the paths it was given.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder)
        : previous_(std::filesystem::current_path()), entered_(::chdir(folder.c_str()) == 0)
    {
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(previous_); }
    bool Entered() const { return entered_; }

private:
    std::filesystem::path previous_;
    bool entered_;
};

// Writes the file length at offset 8 (when offset 4 holds the header record type) and the
// byte sum at offset 0, as the writers do, so that the bytes reach the readers' parsing.
inline void FixRecordFile(std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 4) return;
    if (bytes.size() >= 12 && bytes[4] == 0x81) {
        const uint32_t length = uint32_t(bytes.size());
        for (int i = 0; i < 4; ++i) bytes[size_t(8 + i)] = uint8_t(length >> (8 * i));
    }
    uint32_t sum = 0;
    for (size_t i = 4; i < bytes.size(); ++i) sum += bytes[i];
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(sum >> (8 * i));
}

// A finding that is not a crash: the input is reported and the run stops.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
