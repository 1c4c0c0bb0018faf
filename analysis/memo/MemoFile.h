#pragma once
// Memo files (".mmo"): the free text kept with a logger site or a function data set. A
// 132-byte head whose bytes 128 to 131 hold the u32 file length (132 + the text's length + 1),
// then the text in the word table's code page with CR LF line ends and a terminating NUL.
#include <cstdint>
#include <string>

constexpr int kMemoHeadSize = 132;
constexpr int kMemoLengthOffset = 128;

// Results of WriteMemoFile.
enum MemoWriteResult : int {
    memoWritten = 0,
    memoNotWritten = 255,
};

// Writes the memo whole through a replacing write: the head (zero but for the length) and the
// text with its NUL; a null text writes an empty memo. `error` (when given) receives the errno
// of a failure.
int WriteMemoFile(const std::string& path, const std::string* text, int* error = nullptr);
// The file's size minus the head; 0 when the file is missing or holds no more than the head.
int64_t GetMemoTextLength(const std::string& path);
// Reads the head, then at most the smaller of the buffer size and the text length the head
// stores (none when that length is below the head's size; what the file holds when it runs
// past its end). The buffer's last byte is always NUL. Returns the bytes read.
int64_t ReadMemoFile(const std::string& path, char* buffer, int64_t bufferSize);

// A memo as its dialog opens it.
struct MemoContent {
    enum class State {
        missing,
        read,
        unreadable,  // there, but it could not be read
        // The length its head records leaves no room for text, yet the file holds more than the
        // head and a NUL: its text would show empty and be saved over unseen.
        damaged,
    };
    State state = State::missing;
    std::string text;            // as the edit shows it (LF line ends), up to its NUL
    int error = 0;               // unreadable: the errno
    int64_t size = 0;            // damaged: the file's length
    int64_t recordedLength = 0;  // damaged: the length its head records
};
MemoContent LoadMemo(const std::string& path);

// The edit's text with the CR LF line ends of the file, and back.
std::string ToMemoFileLineEnds(const std::string& editText);
std::string ToMemoEditLineEnds(const std::string& fileText);
