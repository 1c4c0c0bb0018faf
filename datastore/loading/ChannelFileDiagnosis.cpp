/*
 * Finds what is damaged in a channel's files, in the order a load depends on them: the header
 * record file, its records, the timing they give, then the data file and its sample count. Each
 * check returns at the first fault, so a later file is judged only when the earlier ones passed. A
 * loader subclass turns the load's file notices into these diagnoses and adds them to a shared
 * damage list.
 */
#include "datastore/loading/ChannelFileDiagnosis.h"

#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/channels/SampleStatus.h"
#include "datastore/records/RecordFile.h"

std::vector<DamagedFile> DiagnoseChannelFiles(const std::string& headerPath, const TimingRules& rules)
{
    const ChannelFiles files = ChannelFiles::Resolve(headerPath);
    const RecordFileCheck headerCheck = CheckRecordFile(files.Header());
    if (headerCheck.fault != RecordFileFault::none) return {DamageOf(files.Header(), headerCheck)};

    LoggerHeader header;
    if (!ReadLoggerHeader(files.Header(), header)) return {{files.Header(), FileDamage::sumDiffers}};
    const bool highRate = header.highRateInterval.has_value();
    HeaderTiming timing;
    if (ComputeHeaderTiming(header, files.FileLetter(), rules, highRate, timing) != timingLoaded) {
        // An interval of zero or less counts as noInterval: a missing interval counts as 0, and a
        // high-rate interval below 10 gives 0 after the division. Any other timing failure is
        // noStart.
        const bool noInterval = highRate ? *header.highRateInterval / 10 <= 0 : header.intervalSeconds.value_or(0) <= 0;
        return {{files.Header(), noInterval ? FileDamage::noInterval : FileDamage::noStart}};
    }

    const RecordFileCheck dataCheck = CheckRecordFile(files.Data());
    if (dataCheck.fault != RecordFileFault::none) return {DamageOf(files.Data(), dataCheck)};
    int64_t bytes = 0;
    CRecordFile().GetChannelDataSize(files.Data(), timing.sampleCode.Code(), bytes);
    const int64_t samples = timing.sampleCode.CountOfBytes(bytes);
    // A header without a reading count is never short.
    if (header.readingCount && samples < *header.readingCount)
        return {{files.Data(), FileDamage::fewerSamples, samples, *header.readingCount}};
    return {};
}

std::vector<DamagedFile> DiagnoseCompanionFiles(const ChannelFiles& files, bool annotation)
{
    std::vector<DamagedFile> found;
    if (std::optional<DamagedFile> status = StatusFileDamage(files)) found.push_back(std::move(*status));
    if (!annotation) return found;
    if (std::optional<DamagedFile> text = RecordFileDamage(files.Annotation())) found.push_back(std::move(*text));
    return found;
}

void CDamageListingLoader::OnFileNotice(int code, const std::string& headerPath)
{
    // The status file notice checks only the status file; every other code checks the whole
    // channel with the default timing rules.
    const std::vector<DamagedFile> found = code == kStatusFileNotice
                                               ? DiagnoseCompanionFiles(ChannelFiles::Resolve(headerPath), false)
                                               : DiagnoseChannelFiles(headerPath);
    for (const DamagedFile& file : found) damaged_.Add(file);
}
