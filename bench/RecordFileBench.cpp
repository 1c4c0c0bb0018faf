// Reading a whole channel of 10,000,000 i16 samples spread over pieces, beside a plain
// read() of the same files. The "ratio" counter is the channel read's time over the plain read's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "datastore/records/RecordFile.h"

namespace {

// The samples are 2-byte i16 values, so each benchmark counts kSamples * 2 = 20,000,000 bytes per
// iteration.
constexpr int kSamples = 10'000'000;
// The same code is passed to WritePieces and to ReadChannelAll, so the read finds the channel that
// was written.
constexpr int kCode = 4;

// Writes the channel once into a fresh temporary folder and lists the pieces it produced. The
// destructor removes the whole folder.
class ChannelFiles {
public:
    ChannelFiles()
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer.
        // Without the files no benchmark can run, so a failure aborts.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnel-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        std::vector<int16_t> samples(kSamples);
        // Products past the i16 range wrap modulo 65536. For example, i = 5000 gives 35000, which
        // is stored as -30536.
        for (int i = 0; i < kSamples; ++i) samples[size_t(i)] = int16_t(i * 7);
        CRecordFile records;
        if (!records.WritePieces(FirstPiece(), kCode, samples.data(), 2, kSamples, 0)) std::abort();
        // The listing order of directory_iterator is unspecified. Sorting gives the plain read the
        // same order of pieces on every run.
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) pieces_.push_back(entry.path().string());
        std::sort(pieces_.begin(), pieces_.end());
    }
    ~ChannelFiles() { std::filesystem::remove_all(folder_); }

    std::string FirstPiece() const { return folder_ + "/A0001001.01D"; }
    const std::vector<std::string>& Pieces() const { return pieces_; }

private:
    std::string folder_;
    std::vector<std::string> pieces_;
};

// Built on the first call from either benchmark, so writing the files stays outside every timed
// loop. The static's destructor deletes them at exit.
const ChannelFiles& Files()
{
    static ChannelFiles files;
    return files;
}

// Reads every piece whole with read() into one buffer.
size_t PlainRead(const std::vector<std::string>& pieces, std::vector<uint8_t>& buffer)
{
    // Each piece is read until read() returns 0 at end of file or -1 on error. Its bytes follow
    // the previous piece's in the buffer.
    size_t used = 0;
    for (const std::string& piece : pieces) {
        int fd = ::open(piece.c_str(), O_RDONLY);
        if (fd < 0) std::abort();
        ssize_t n;
        while ((n = ::read(fd, buffer.data() + used, buffer.size() - used)) > 0) used += size_t(n);
        ::close(fd);
    }
    return used;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PlainRead(benchmark::State& state)
{
    const ChannelFiles& files = Files();
    // The buffer holds the 20,000,000 sample bytes plus 1,048,576 spare, 21,048,576 bytes in all.
    std::vector<uint8_t> buffer(size_t(kSamples) * 2 + 1024 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(PlainRead(files.Pieces(), buffer));
    state.SetBytesProcessed(int64_t(state.iterations()) * kSamples * 2);
}

void BM_ReadChannelAll(benchmark::State& state)
{
    const ChannelFiles& files = Files();
    // The reader and both buffers are created once, so their construction falls outside the timed
    // loop.
    CRecordFile records;
    std::vector<uint8_t> plain(size_t(kSamples) * 2 + 1024 * 1024);
    double channelSeconds = 0, plainSeconds = 0;
    std::vector<uint8_t> data;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // A run counts as good only when the call returns 1 and delivers exactly kSamples * 2
        // bytes.
        if (records.ReadChannelAll(files.FirstPiece(), kCode, data) != 1 || data.size() != size_t(kSamples) * 2)
            state.SkipWithError("channel read failed");
        auto middle = std::chrono::steady_clock::now();
        // The plain read runs in the same iteration, straight after the channel read, so both are
        // timed under similar conditions.
        benchmark::DoNotOptimize(PlainRead(files.Pieces(), plain));
        auto end = std::chrono::steady_clock::now();
        channelSeconds += Seconds(middle - start);
        plainSeconds += Seconds(end - middle);
        // With UseManualTime, the reported time covers only the channel read. The plain read feeds
        // only the ratio.
        state.SetIterationTime(Seconds(middle - start));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSamples * 2);
    // The guard avoids dividing by zero when no plain-read time accumulated, for example after
    // zero iterations.
    state.counters["ratio"] = plainSeconds > 0 ? channelSeconds / plainSeconds : 0;
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadChannelAll)->Unit(benchmark::kMillisecond)->UseManualTime();
