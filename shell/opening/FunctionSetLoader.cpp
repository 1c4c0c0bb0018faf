/*
 * Loads the samples of a function data set onto the time grid of its first site channel member.
 * Load walks the set's member lists through ReadMemberList, takes that member's period to fix the
 * start, interval and count, and then builds each counted member into one shared values and status
 * array. The first member writes into fresh arrays and later members build on what is held.
 * LoadMemberAlone does the same for a single member over a grid the caller gives. Every failure
 * goes through Fail, so a failed result carries an error word and code but no samples.
 */
#include "shell/opening/FunctionSetLoader.h"

#include <algorithm>

#include "datastore/locations/FunctionNames.h"
#include "datastore/loading/Resampling.h"
#include "datastore/records/RecordFile.h"

namespace {

constexpr int kMemberListCode = 2;
constexpr int kNoData = 1193;

// Clears both arrays, so a failed result never carries partial samples. The returned false is not
// used by the callers shown.
bool Fail(FunctionSetData& data, int word, const std::string& code)
{
    data.errorWord = word;
    data.errorCode = code;
    data.values.clear();
    data.status.clear();
    return false;
}

// Drops the samples before the last `kept`; the start moves on by the dropped samples.
void KeepLast(FunctionSetData& data, int64_t kept)
{
    // Example: 10 samples at interval 60 with kept 4 drops 6 and moves start on by 360.
    const auto count = int64_t(data.values.size());
    if (kept >= count) return;
    const int64_t dropped = count - kept;
    data.values.erase(data.values.begin(), data.values.begin() + std::ptrdiff_t(dropped));
    data.status.erase(data.status.begin(), data.status.begin() + std::ptrdiff_t(dropped));
    data.start = int32_t(data.start + dropped * int64_t(data.interval));
}

}  // namespace

CFunctionSetLoader::CFunctionSetLoader(CSiteDataLoader& loader, std::string dataFolder, std::string functionFolder)
    : loader_(loader), dataFolder_(std::move(dataFolder)), functionFolder_(std::move(functionFolder))
{
}

std::optional<std::vector<FunctionMember>> CFunctionSetLoader::ReadMemberList(const std::string& code) const
{
    const std::string path = FunctionMemberListPath(functionFolder_, code);
    // An empty path means there is no list for this code.
    if (path.empty()) return std::nullopt;
    std::vector<uint8_t> bytes;
    // Any result other than 1 counts as no list.
    if (CRecordFile().ReadChannelEntries(path, kMemberListCode, bytes) != 1) return std::nullopt;
    // Integer division drops a trailing partial member: 2.5 members' worth of bytes gives 2.
    std::vector<FunctionMember> members(bytes.size() / FunctionMember::kSize);
    for (size_t i = 0; i < members.size(); ++i)
        std::copy_n(bytes.begin() + std::ptrdiff_t(i * FunctionMember::kSize), FunctionMember::kSize,
                    members[i].data());
    return members;
}

FunctionSetData CFunctionSetLoader::LoadMemberAlone(const FunctionMember& member, int32_t start, int32_t interval,
                                                    int64_t count, GapList* gaps)
{
    FunctionSetData data;
    data.firstSiteMember = member;
    // Checked before any array is sized, so a zero or negative count never reaches resize.
    if (interval <= 0 || count <= 0) {
        Fail(data, kNoData, member.Code());
        return data;
    }
    FunctionMember alone = member;
    // Keeps the operation only as 5 when it lies from 5 to 9, and sets 0 otherwise.
    alone.SetOperation(member.Operation() >= 5 && member.Operation() <= 9 ? 5 : 0);
    data.start = start;
    data.interval = interval;
    data.values.resize(size_t(count));
    data.status.resize(size_t(count));
    FlowFigureAccumulators accumulators;
    // Time of the last sample, worked in 64 bits: start 0, count 3 and interval 60 give 120.
    const int32_t last = int32_t(start + (count - 1) * int64_t(interval));
    const int64_t supplied = loader_.BuildZoneSeries(count, data.values.data(), alone, dataFolder_, nullptr, start,
                                                     last, interval, data.category, false, accumulators, gaps,
                                                     data.status.data(), LoadOutput::freshClearStatus);
    if (supplied <= 0) {
        Fail(data, kNoData, member.Code());
        return data;
    }
    // Keeps only the last `supplied` samples and moves start on to match.
    KeepLast(data, supplied);
    return data;
}

FunctionSetData CFunctionSetLoader::Load(const std::string& code, std::vector<FunctionMember>& showList,
                                         size_t current, const PeriodChoice& period, bool keepWholePeriod,
                                         GapList* gaps, FlowFigureAccumulators* scaling)
{
    FunctionSetData data;
    FunctionSetWalk walk;
    {
        // The memo's listing scope lasts only for the walk.
        const ScopedFolderListings listings(listingMemo_);  // every member list lies in the function folder
        walk = WalkFunctionSet(code, showList, current, [this](const std::string& c) { return ReadMemberList(c); });
    }
    if (walk.errorWord != 0) {
        Fail(data, walk.errorWord, walk.errorCode);
        return data;
    }
    auto site = std::find_if(walk.members.begin(), walk.members.end(), [](const FunctionMember& m) {
        return m.MemberKind() == FunctionMember::kSiteChannel;
    });
    if (site == walk.members.end()) {
        Fail(data, kNoData, code);
        return data;
    }
    data.firstSiteMember = *site;
    int32_t first = 0, last = 0, interval = -1;
    // Nonzero, a non-positive interval or an inverted range all fail with the site member's code.
    if (loader_.LoadPeriodData(first, last, *site, interval, dataFolder_, data.category, period) != 0 ||
        interval <= 0 || last < first) {
        Fail(data, kNoData, site->Code());
        return data;
    }
    // Example: first 0, last 600 and interval 60 give 11 samples.
    const int64_t count = (int64_t(last) - first) / interval + 1;
    data.interval = interval;
    data.periodStart = first;
    data.periodCount = count;
    ListShownSiteMembers(walk, showList);
    const std::vector<FunctionMember> counted = CountedMembers(walk);
    // With no counted members the result carries the period but no samples and no error.
    if (counted.empty()) return data;

    data.start = first;
    // The first member loaded writes every value and the status entries that are not clear; a
    // constant first joins into zeros.
    data.values.resize(size_t(count));
    data.status.resize(size_t(count));
    // Only the first loaded member gets fresh arrays; every later member builds on what is held.
    LoadOutput output = LoadOutput::freshClearStatus;
    int64_t smallest = count;
    for (const FunctionMember& member : counted) {
        if (member.MemberKind() == FunctionMember::kConstant) {
            // Zero-fills only when nothing has been loaded yet, so a constant applied after a site
            // member acts on its values.
            if (output != LoadOutput::held) std::fill(data.values.begin(), data.values.end(), 0.0f);
            output = LoadOutput::held;
            ApplyConstantOperation(count, data.values.data(), member);
            continue;
        }
        int32_t e = interval;
        UnitCategoryRecord category;
        FlowFigureAccumulators unused;
        const int64_t supplied =
            loader_.BuildZoneSeries(count, data.values.data(), member, dataFolder_, nullptr, first, last, e, category,
                                    scaling == nullptr, scaling ? *scaling : unused, gaps, data.status.data(), output);
        output = LoadOutput::held;
        if (supplied <= 0) {
            Fail(data, kNoData, member.Code());
            return data;
        }
        // Tracks the fewest samples any member supplied.
        smallest = std::min(smallest, supplied);
    }
    // Unless the whole period is wanted, only the last `smallest` samples are kept, so the span
    // that every member supplied remains.
    if (!keepWholePeriod) KeepLast(data, smallest);
    return data;
}
