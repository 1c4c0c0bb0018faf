/*
 * Supplies the download commands with two helpers that need no window: filling the advanced
 * download's record with its defaults, and reading the name of the last downloaded file. The
 * defaults come from bytes of the system settings, including a port entry chosen by one byte. The
 * name comes from the start of the name file, cut at its first line break.
 */
#include "shell/commands/Downloads.h"

#include <cstring>
#include <vector>

#include "datastore/channels/TypeCapabilityTable.h"
#include "datastore/records/PathResolver.h"
#include "datastore/records/SafeStdioFile.h"
#include "datastore/settings/SystemSettings.h"

namespace {

constexpr size_t kPortChoice = 152;
constexpr int kPortEntryCount = 32;
constexpr size_t kNameLimit = 126;

}  // namespace

void SetDefaultDownloadParams(AdvancedDownloadParams& params, const SystemSettings& settings)
{
    // The record is reset first, so fields not set below hold the record's own defaults rather
    // than earlier values.
    params = AdvancedDownloadParams();
    params.SetU8(AdvancedDownloadParams::kMode, 1);
    uint8_t loggerType = settings.U8(SystemSettings::kDefaultLoggerType);
    int slot = ChooseCapableSlot(-1, nullptr, loggerType, 1, false);
    params.SetU8(AdvancedDownloadParams::kLoggerSlot, uint8_t(slot));
    params.SetU8(AdvancedDownloadParams::kLoggerType, loggerType);
    params.SetI32(AdvancedDownloadParams::kRetries, 2);
    int entry = settings.U8(kPortChoice);
    // A choice of 32 or more is out of the port table's range, and the port entry and text then
    // keep their defaults.
    if (entry < kPortEntryCount) {
        const uint8_t* port = settings.data() + SystemSettings::PortEntry(entry);
        params.SetU8(AdvancedDownloadParams::kPortEntry, port[0]);
        // The entry's first byte goes to the port-entry field and the rest is its text; strnlen
        // bounds the text by the entry's size, so text without a terminator stops at the entry's
        // end.
        std::string text(reinterpret_cast<const char*>(port + 1),
                         strnlen(reinterpret_cast<const char*>(port + 1), SystemSettings::kPortEntrySize - 1));
        // The text may fill the record up to where the timeout field begins.
        params.SetText(AdvancedDownloadParams::kPortText, AdvancedDownloadParams::kTimeout - AdvancedDownloadParams::kPortText,
                       text);
    }
    params.SetI32(AdvancedDownloadParams::kTimeout, 720);
    params.SetI32(AdvancedDownloadParams::kPort, 21);
}

std::optional<std::string> ReadLastDownloadName(const std::string& nameFile)
{
    std::string resolved = ResolveExistingPath(nameFile);
    if (!RegularFileExists(resolved)) return std::nullopt;
    CSafeStdioFile file;
    if (!file.Open(resolved, modeRead | shareDenyNone | typeBinary)) return std::nullopt;
    // At most 126 bytes are read, and the buffer is cut back to what was actually read.
    std::vector<uint8_t> bytes(kNameLimit);
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    std::string name(bytes.begin(), bytes.end());
    // Everything from the first line break on is dropped (the whole text when there is none), then
    // a trailing carriage return; "A0004001.01D\r\nX" gives "A0004001.01D".
    name = name.substr(0, name.find('\n'));
    while (!name.empty() && (name.back() == '\r' || name.back() == '\n')) name.pop_back();
    if (name.empty()) return std::nullopt;
    return name;
}
