#pragma once
// The user's rights by name. Each right is a row (the program) and an item of the rights
// tables; this program's rights are row 3, the download rights row 2.
#include "datastore/users/UserAccounts.h"

class Rights {
public:
    struct Right {
        int program;
        int item;
    };

    static constexpr Right RunProgram{3, 0};
    static constexpr Right Transducers{3, 1};
    static constexpr Right SaveGraph{3, 2};
    static constexpr Right Print{3, 3};
    static constexpr Right MaskGraphs{3, 4};
    static constexpr Right Titles{3, 5};
    static constexpr Right Texts{3, 6};
    static constexpr Right Memo{3, 7};
    static constexpr Right UnitsLimits{3, 8};
    static constexpr Right Times{3, 9};
    static constexpr Right Scaling{3, 10};
    static constexpr Right DataFlags{3, 11};
    static constexpr Right Export{3, 12};
    static constexpr Right Derive{3, 13};
    static constexpr Right FrequencyDistribution{3, 14};
    static constexpr Right BandsDistribution{3, 15};
    static constexpr Right PerformanceGraph{3, 16};
    static constexpr Right PipeTest{3, 17};
    static constexpr Right Overlays{3, 18};
    static constexpr Right Merge{3, 19};
    static constexpr Right FlowToVolume{3, 20};
    static constexpr Right SummaryGraph{3, 21};

    static constexpr Right Download{2, 0};
    static constexpr Right Configuration{2, 10};
    // Advanced Download/Upload/Utilities needs either of these two.
    static constexpr Right AdvancedDownload{2, 2};
    static constexpr Right AdvancedUtilities{2, 11};

    // Without accounts, and while the accounts hold no rights tables, every right is allowed.
    Rights() = default;
    explicit Rights(const CUserAccounts& accounts) : accounts_(&accounts) {}

    bool Allows(Right right) const;
    bool AllowsAdvancedDownload() const { return Allows(AdvancedDownload) || Allows(AdvancedUtilities); }
    // The rights table handed to the libraries; null without one.
    const uint8_t* Table() const;

private:
    const CUserAccounts* accounts_ = nullptr;
};
