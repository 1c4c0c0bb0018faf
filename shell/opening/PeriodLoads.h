#pragma once
// What an opening of site or function data asks for: a function data set or a site's channels
// for a period, or one site channel between two times.
#include <cstdint>
#include <optional>
#include <string>

// One site channel between two times.
struct SitePeriodLoad {
    std::string folder;
    std::string siteCode;
    int channel = 0;
    int32_t start = 0;
    int32_t end = 0;
    uint16_t dataKinds = 0;
};

// The value overrides of a function data set or a site: I1, I2, N1, N2, the scale limit and
// the series factor, in the loaders' order.
struct LoadOverrides {
    int32_t i1 = 0;
    int32_t i2 = 0;
    double n1 = 0;
    double n2 = 1.0;
    double scaleLimit = 0;
    double seriesFactor = 1.0;
};

// A function data set, or a site's channels, for a period.
struct PeriodLoad {
    std::optional<std::string> folder;  // a function group's folder; none for the configured one
    std::string code;
    int channel = 0;  // site loads: 0 the first, -1 every channel
    int periodType = 0;
    int32_t count = 0;
    int32_t referenceDate = 0;
    uint16_t dataKinds = 0;
    std::optional<LoadOverrides> overrides;
    bool listMissing = false;
};
