#pragma once
// What the download commands need besides the logger-parameter library: the defaults of the
// advanced download's record and the name of the last downloaded file.
#include <optional>
#include <string>

#include "libraries/AdvancedDownloadParams.h"

class SystemSettings;

// The record's defaults from the system settings: mode 1, the slot of the default logger type
// that downloads (0xFF when none), that type, the port entry byte 152 picks, 2, 720 and 21.
void SetDefaultDownloadParams(AdvancedDownloadParams& params, const SystemSettings& settings);

// The data file that the last download wrote, from the first line of the name file (at most
// 126 characters, line break dropped); none when the file is missing or holds no name.
std::optional<std::string> ReadLastDownloadName(const std::string& nameFile);
