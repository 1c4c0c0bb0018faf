/*
 * Writes a channel-1 logger file set of 32-bit float samples for one site: a header that carries
 * the float sample code, then the data split across numbered piece files. The site folder is built
 * from the site code and created when needed. The values come from SampleValue, so the same plan
 * always gives the same files. On failure error names the step and dataPath is left as it was.
 */
#include "tools/fileset/FloatFileSet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "datastore/channels/ChannelConfig.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/locations/LocationRecord.h"
#include "datastore/records/PieceNames.h"
#include "datastore/records/RecordFile.h"
#include "datastore/time/TimeStamp.h"

namespace fileset {

namespace {

constexpr int kFloatCode = 113;
// Each piece holds 16 times as many floats as one data payload fits.
constexpr int64_t kPerPiece = 16 * (CRecordFile::kMaxDataPayload / 4);

LoggerTimeStamp Stamp(int32_t seconds)
{
    LoggerTimeStamp stamp;
    CTimeStampConverter().FromSeconds(seconds, stamp);
    return stamp;
}

}  // namespace

float SampleValue(int64_t i)
{
    // A slow sine of amplitude 40, with a period of about 8976 samples, plus a sawtooth from 0 to
    // 9.6 that repeats every 97 samples.
    return float(std::sin(double(i) * 0.0007) * 40.0 + double(i % 97) * 0.1);
}

bool WriteFloatFileSet(const std::string& dataFolder, const FloatSetPlan& plan, std::string& dataPath,
                       std::string& error)
{
    // Zero, negative and oversized counts are refused before anything is written.
    if (plan.samples <= 0 || plan.samples > kMostSamples) {
        error = "a set holds 1 to " + std::to_string(kMostSamples) + " samples";
        return false;
    }
    // A start of 0 falls back to the default date.
    const int32_t start = plan.start != 0 ? plan.start : DateToSeconds(24, 1, 1);
    std::string folder, unused;
    MakeSiteFilePath(dataFolder, nullptr, unused, plan.siteCode, folder, SiteCodeWidths{});
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot make the folder " + folder + ": " + made.message();
        return false;
    }

    const std::string headerPath = FormatLoggerFileName(folder, LoggerFileName{'A', 1, 1, 1, 'H'});
    LoggerHeaderContent content;
    content.comment = "Float samples";
    content.siteCode = plan.siteCode;
    content.start = Stamp(start);
    // Capped at INT32_MAX so that a long set cannot overflow the 32-bit stamp.
    content.writtenAt = Stamp(int32_t(std::min<int64_t>(int64_t(start) + plan.interval * plan.samples, INT32_MAX)));
    content.intervalSeconds = plan.interval;
    content.readingCount = int32_t(plan.samples);
    content.sampleCode = kFloatCode;
    SetChannelRecordDefaults(content.channel, 0);
    content.channel.SetF32(ChannelConfig::Factor::kFactor, 1.0f);
    content.channel.SetChannelText("Flow");
    content.category.SetCode(2);
    content.category.SetName("Flow");
    if (!WriteLoggerHeader(headerPath, content)) {
        error = "cannot write " + headerPath;
        return false;
    }

    std::vector<float> samples;
    CRecordFile records;
    for (int64_t first = 0, piece = 1; first < plan.samples; first += kPerPiece, ++piece) {
        // The last piece holds only the remainder; for 2.5 pieces' worth of samples, pieces 1 and
        // 2 are full and piece 3 is half full.
        samples.resize(size_t(std::min(kPerPiece, plan.samples - first)));
        for (size_t k = 0; k < samples.size(); ++k) samples[k] = SampleValue(first + int64_t(k));
        // Piece numbers start at 1 and go into the piece's file name.
        const std::string path = records::PieceName(folder, 'A', 1, int(piece), 1, 'D');
        if (!records.WritePieces(path, kFloatCode, samples.data(), 4, int(samples.size()), 0)) {
            error = "cannot write " + path;
            return false;
        }
    }
    // dataPath is set only after every piece has been written.
    dataPath = FormatLoggerFileName(folder, LoggerFileName{'A', 1, 1, 1, 'D'});
    return true;
}

}  // namespace fileset
