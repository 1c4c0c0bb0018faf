#pragma once
// What is wrong with a channel whose header a load could not use or whose data fell short:
// its header file, then its timing, then its data file and the samples it holds.
#include <string>
#include <vector>

#include "datastore/channels/ChannelFiles.h"
#include "datastore/channels/LoggerFileSet.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/services/DamagedFiles.h"

// Nothing when the header, its timing by the reader's rules and the data file are all sound
// and hold what the header counts; the data file counts only when the header is sound.
std::vector<DamagedFile> DiagnoseChannelFiles(const std::string& headerPath,
                                              const TimingRules& rules = kSiteLoaderTiming);

// What is wrong with the files a load reads beside a channel's header and data: its status
// file and, when asked, its annotation file. Nothing for files that are sound or absent.
std::vector<DamagedFile> DiagnoseCompanionFiles(const ChannelFiles& files, bool annotation);

// A site loader that lists, with its damage, every channel it passes over for a header it
// cannot use or data that fall short, and every status file it could not read whole.
class CDamageListingLoader : public CSiteDataLoader {
public:
    CDamageListingLoader(uint16_t kinds, SiteLoaderSettings settings, CDamagedFiles& damaged)
        : CSiteDataLoader(kinds, std::move(settings)), damaged_(damaged)
    {
    }
    void OnFileNotice(int code, const std::string& headerPath) override;
    bool ListedAny() const { return !damaged_.Empty(); }

private:
    CDamagedFiles& damaged_;
};
