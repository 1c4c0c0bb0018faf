#pragma once
// FIFOs a test puts at the names of files the program opens, watched so that an open or a read
// that waits on one fails the test instead of hanging it. After a moment's patience the watch
// lets go of whatever waits: it opens each FIFO for writing, so that a waiting reader goes on
// and reads an empty file, and for reading, so that a waiting writer goes on and its bytes are
// drained. WaitedOn() ends the watch and tells whether anything did wait. SIGPIPE is ignored
// while a watch lives, so that a writer let go finds its reader gone as an error, not as the
// end of the process.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Makes a FIFO at the path; false when that failed.
bool MakeFifo(const std::string& path);

class FifoWatch {
public:
    explicit FifoWatch(std::vector<std::string> fifos,
                       std::chrono::milliseconds patience = std::chrono::milliseconds(2000));
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool WaitedOn();

private:
    void Stop();
    void Watch();
    // Lets go of a reader or writer that waits on the FIFO, noting that one did.
    void LetGo(const std::string& fifo);

    std::vector<std::string> fifos_;
    std::chrono::milliseconds patience_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::atomic<bool> waitedOn_{false};
    void (*pipeHandler_)(int) = nullptr;
    std::thread thread_;
};
