#pragma once
// Loads a function data set for a period without any window: walks its members, takes the
// period from the first site member, loads and joins every counted member in order and keeps
// the samples every member supplied.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datastore/channels/SampleArray.h"
#include "datastore/channels/Units.h"
#include "datastore/loading/SiteDataLoader.h"
#include "datastore/records/PathResolver.h"
#include "shell/opening/FunctionSetWalk.h"

struct FunctionSetData {
    int errorWord = 0;  // 0 done; 1193 no data for a member, 1184 a member failed
    std::string errorCode;
    int32_t start = 0;  // beginning of the first sample's interval
    int32_t interval = 0;
    // The period the first site member resolved, kept after a failure of a later member.
    int32_t periodStart = 0;
    int64_t periodCount = 0;
    SampleArray values;
    std::vector<uint16_t> status;
    FunctionMember firstSiteMember;
    UnitCategoryRecord category;  // of the first site member
};

class CFunctionSetLoader {
public:
    // `functionFolder` holds the sets' files; `dataFolder` the sites'.
    CFunctionSetLoader(CSiteDataLoader& loader, std::string dataFolder, std::string functionFolder);

    // The member list of a set; nothing when it has no readable member file or its code is
    // not safe in a file name.
    std::optional<std::vector<FunctionMember>> ReadMemberList(const std::string& code) const;

    // Loads the set that stands at `current` in the show list; the walk adds the sets and
    // site members it lists to be shown. Gaps of the site members go to `gaps` when given.
    // With `keepWholePeriod` off, only the last samples, as many as the member with the
    // fewest supplied, remain. With `scaling`, the location constants of every added or
    // subtracted site member join it with the member's sign.
    FunctionSetData Load(const std::string& code, std::vector<FunctionMember>& showList, size_t current,
                         const PeriodChoice& period, bool keepWholePeriod, GapList* gaps,
                         FlowFigureAccumulators* scaling = nullptr);

    // One site member alone over `count` samples from `start`: its operation becomes add (or
    // add the change for operations 5 to 9), and only the samples it supplied remain. Word
    // 1193 when it supplies nothing.
    FunctionSetData LoadMemberAlone(const FunctionMember& member, int32_t start, int32_t interval, int64_t count,
                                    GapList* gaps);

private:
    CSiteDataLoader& loader_;
    std::string dataFolder_;
    std::string functionFolder_;
    // The function folder's listing, kept while the folder stands unchanged.
    FolderListingMemo listingMemo_;
};
