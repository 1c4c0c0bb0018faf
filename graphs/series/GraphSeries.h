#pragma once
// One curve of a graph window: its values, the channel they came from, titles, statistics
// parameters and meter readings. Operations that depend on the configuration take the
// settings in force from their caller.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "datastore/records/SampleCode.h"
#include "graphs/series/ChannelSetup.h"
#include "graphs/series/SeriesScaling.h"
#include "graphs/series/SeriesValues.h"

struct FillRule;
struct PipeTestReport;
struct SeriesSettings;
class CUnitTable;
class CWatchedFileList;

// Results of CGraphSeries::LoadFromFiles.
enum SeriesLoadResult : int {
    loadedTimeSeries = 0,
    loadedHighRate = 1,
    loadHeaderUnusable = 2,
    loadNoSamples = 3,
    loadNotHighRate = 4,
    loadNotOrdinary = 5,
};

// The parts from which a series' creator builds its titles; the fourth is the channel text.
struct SeriesTitles {
    std::array<std::string, 4> parts;
};

struct MeterReading {
    int32_t time = 0;
    double reading = 0.0;
};

// A change of the clock's offset: the midnight of its date and the offset from then on.
struct DaylightChange {
    int32_t midnight = 0;
    int32_t minutes = 0;
};

enum SeriesKind : uint8_t {
    seriesTime = 0,
    seriesHighRate = 1,
    seriesValueX = 2,
    seriesXY = 3,
};

class CGraphSeries {
public:
    // The summation flag and the pipe diameter come from the settings; so does the source name,
    // the time-zone label, unless one is given.
    CGraphSeries(int kind, const SeriesSettings& settings, const char* sourceName = nullptr);
    ~CGraphSeries();
    CGraphSeries(const CGraphSeries&) = delete;
    CGraphSeries& operator=(const CGraphSeries&) = delete;

    // Copies another series; without deep the sample and raw arrays are left empty.
    void CopyFrom(const CGraphSeries& other, bool deep);

    // Sets bit 14 of every status flag beyond an upper or lower line that is on.
    void MarkLimitExceedances();
    // Rebuilds the 16 run lists from the status flags, one list per bit; a run goes from the
    // time of its first sample to that of its last.
    void BuildFlagRuns();
    void SetLimitLine(int line, float value, bool on, const std::string& label);
    // Places a time marker at an X value instead of a time.
    void SetTimeMarker(int marker, float xValue);

    // Readies a series for a window: the category code into the values, the limit flags, and
    // the daylight-saving shift when the settings ask for it.
    void Prepare(const SeriesSettings& settings);

    // Moves the samples of a time series by the clock changes once, when the channel's
    // daylight-saving switch is on and no segment table exists; at most 134 changes count.
    void BuildDaylightSavingSegments(const std::vector<DaylightChange>& changes);
    // Puts the samples back where they were before the shift and drops the segment table.
    void RemoveDaylightSavingShift();
    // The index before the daylight-saving shift of the sample now at `shown`; -1 when no
    // sample moved there. Without a shift the index itself.
    int64_t SourceSampleOf(int64_t shown) const;

    // Loads the channel whose data file path the channel holds: timing and scaling from the
    // header, the samples, the status flags and, when asked, the annotation file. The file
    // must be of the expected kind (0 ordinary, 1 high-rate). A first sample and a count
    // above 0 load a window of 16-bit samples.
    int LoadFromFiles(const SeriesSettings& settings, bool readAnnotations, const CUnitTable* units, int expectedKind,
                      int32_t firstSample, int32_t sampleCount);
    // Reads the samples of a sample code from the data file and converts them in the units
    // system of the settings; 3 when the file holds none.
    int LoadSeriesValues(const SeriesSettings& settings, SampleCode sampleCode, int32_t firstSample,
                         int32_t sampleCount);
    // The most samples a load may hold: those of the requested window (the 32-bit time
    // count from the series' start, or the period asked for), so that a fill record
    // claiming more is clipped.
    int64_t SamplesToLoad(SampleCode sampleCode, int32_t firstSample, int32_t sampleCount) const;
    void ReadAnnotationFile(const std::string& dataPath);
    // What a new start added to the times of a high-rate series' texts: a window counts their
    // X from the second of the series' first sample, so they moved by the change of its
    // hundredths. The annotation file keeps the texts less this, where they stand on the
    // samples as the set stores them. 0 for other series and without a new start.
    int32_t TextShiftOfNewStart() const;

    // The unit table of the settings' units file, built on first use and again when that
    // file changed.
    CUnitTable& GetUnitTable(const SeriesSettings& settings);
    // Chooses the unit of the channel's category: the named unit of the table, or the
    // category's chosen unit in the settings' units file. Without a table the series' own is
    // used and the limit flags are marked again.
    void SetUnits(const SeriesSettings& settings, const CUnitTable* table, const std::string* name);
    std::string GetUnitsText() const;
    float FromDisplayValue(float value) const;

    // Fills the runs of missing and flagged samples with the rule's value, or with the value
    // that follows each run, in the values and the raw samples alike; raw counts are scaled
    // in the settings' units system. The file's samples that were filled over are kept for
    // saving (Channel().filledOver).
    void FillMissingRuns(const SeriesSettings& settings, const FillRule& rule);

    // The volume that flowed over exactly [from, to]: each sample stands for the interval that
    // ends at its time, and an interval partly inside counts pro rata. Before the data the fill
    // value or the first value flows, after it the fill value or the last value; samples under
    // an active threshold count 0. onlyData is false when the span reached beyond the data or
    // met a run of missing samples.
    double IntegrateFlow(int32_t from, int32_t to, bool& onlyData) const;
    // The meter reading at a time, estimated from the nearest reading and the flow between,
    // in cubic metres unless the settings' units system is a gallon one.
    // 0 from data alone, 1 when the flow was taken beyond the data or over missing samples,
    // 2 without readings.
    int EstimateReading(const SeriesSettings& settings, int32_t time, double& reading, int& nearest) const;

    uint8_t Kind() const { return kind_; }
    SeriesValues& Values() { return values_; }
    const SeriesValues& Values() const { return values_; }
    ChannelSetup& Channel() { return channel_; }
    const ChannelSetup& Channel() const { return channel_; }
    // A float channel's samples in file order: its values themselves, held once, until a
    // daylight shift moves the values and the samples are kept apart. Empty for integer
    // channels, whose raw counts are in Channel().
    std::span<const float> RawFloats() const
    {
        if (channel_.sampleKind != 3) return {};
        return channel_.rawF32.empty() ? std::span<const float>(values_.values) : std::span<const float>(channel_.rawF32);
    }
    SeriesScaling& Scaling() { return scaling_; }
    const SeriesScaling& Scaling() const { return scaling_; }
    SeriesTitles& Titles() { return titles_; }
    const SeriesTitles& Titles() const { return titles_; }

    std::vector<MeterReading>& MeterReadings() { return meterReadings_; }
    const std::vector<MeterReading>& MeterReadings() const { return meterReadings_; }

    // The series owns its watched files; a reload hands them to the series that replaces it.
    CWatchedFileList* WatchedFiles() const { return watchedFiles_.get(); }
    void SetWatchedFiles(std::unique_ptr<CWatchedFileList> files);
    std::unique_ptr<CWatchedFileList> TakeWatchedFiles();
    const std::shared_ptr<PipeTestReport>& GetPipeTestReport() const { return pipeTestReport_; }
    void SetPipeTestReport(std::shared_ptr<PipeTestReport> report) { pipeTestReport_ = std::move(report); }

    bool FillOn() const { return fillOn_ != 0; }
    float FillValue() const { return fillValue_; }
    void SetFill(bool on, float value) { fillOn_ = on ? 1 : 0; fillValue_ = on ? value : 0.0f; }
    bool DaylightSavingApplied() const { return daylightSavingApplied_ != 0; }

private:
    void ApplyDefaults(const SeriesSettings& settings);

    SeriesValues values_;
    uint8_t kind_ = seriesTime;
    std::unique_ptr<CWatchedFileList> watchedFiles_;
    SeriesScaling scaling_;
    SeriesTitles titles_;
    ChannelSetup channel_;
    std::shared_ptr<PipeTestReport> pipeTestReport_;
    std::vector<MeterReading> meterReadings_;
    int32_t fillOn_ = 0;
    float fillValue_ = 0.0f;
    int32_t daylightSavingApplied_ = 0;
    std::unique_ptr<CUnitTable> unitTable_;
    std::string unitTablePath_;  // the units file unitTable_ was built from
};
