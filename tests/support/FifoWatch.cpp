/*
 * Runs the FIFO watch on its own thread. The constructor ignores SIGPIPE, keeping the old handler,
 * and starts the thread. The thread waits out the patience, then every 20 ms opens each FIFO to
 * release waiting readers and writers. Stop sets the flag under the mutex, wakes the thread and
 * joins it, and the destructor restores the handler after stopping.
 */
#include "support/FifoWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// thread_ is the last member, so the thread starts only after the fields it reads are built.
FifoWatch::FifoWatch(std::vector<std::string> fifos, std::chrono::milliseconds patience)
    : fifos_(std::move(fifos)), patience_(patience), pipeHandler_(std::signal(SIGPIPE, SIG_IGN)),
      thread_([this] { Watch(); })
{
}

FifoWatch::~FifoWatch()
{
    Stop();
    std::signal(SIGPIPE, pipeHandler_);
}

bool FifoWatch::WaitedOn()
{
    Stop();
    return waitedOn_;
}

void FifoWatch::Stop()
{
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    thread_.join();
}

void FifoWatch::Watch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // If the watch is stopped within the patience, no FIFO is ever opened.
    if (stopped_.wait_for(lock, patience_, [this] { return stopping_; })) return;
    do {
        for (const std::string& fifo : fifos_) LetGo(fifo);
    } while (!stopped_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; }));
}

void FifoWatch::LetGo(const std::string& fifo)
{
    struct stat st {};
    if (::lstat(fifo.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    // Opening for writing without waiting succeeds only while a reader has the FIFO open.
    if (const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
        waitedOn_ = true;
        ::close(writer);
    }
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0) return;
    // Each poll waits at most 100 ms, and draining ends once nothing arrives or the writer has
    // closed.
    pollfd poll{reader, POLLIN, 0};
    char drained[4096];
    while (::poll(&poll, 1, 100) > 0 && ::read(reader, drained, sizeof drained) > 0) waitedOn_ = true;
    ::close(reader);
}
