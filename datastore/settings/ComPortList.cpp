/*
 * Gives each serial device file a fixed COM number from a table of name bands, lists the devices
 * found under a sysfs tty folder as captions, and turns the plain names "COM1" to "COMn" into
 * names that carry those captions. CComPortList::Build fills the plain names and hands them to
 * EnumerateComPorts. EnumerateComPorts runs the installed query, or else the default one that
 * lists /sys/class/tty. Every working caption that holds "COMn" as a whole word renames port n.
 * The constructor repeats the build while the status is negative, at most kMaxBuilds times.
 */
#include "datastore/settings/ComPortList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace {

// A run of count device files, prefix0 to prefix<count-1>, numbered from firstCom upward.
struct DeviceBand {
    std::string_view prefix;
    int firstCom;
    int count;
};

// The bands cover COM1-8, 9-20 and 21-32 without overlap, so DeviceOfComNumber finds at most one
// band for a number.
constexpr DeviceBand kDeviceBands[] = {
    {"ttyS", 1, 8},
    {"ttyUSB", 9, 12},
    {"ttyACM", 21, 12},
};

// A missing file gives an empty line. Trailing whitespace is stripped so that a file holding "0\n"
// compares equal to "0".
std::string ReadFirstLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// The product name of the USB device that a tty hangs off: the nearest folder above the tty's
// device folder that holds a "product" file.
std::string UsbProductName(const std::filesystem::path& ttyFolder)
{
    std::error_code error;
    // canonical resolves the "device" link to the real device folder, so parent_path climbs the
    // physical device tree. On failure error is set, the loop never runs and the result is empty.
    std::filesystem::path folder = std::filesystem::canonical(ttyFolder / "device", error);
    // Looks at the device folder and at most three folders above it, and stops early at the root.
    for (int level = 0; !error && level < 4 && folder.has_relative_path(); ++level, folder = folder.parent_path()) {
        const std::string product = ReadFirstLine(folder / "product");
        if (!product.empty()) {
            const std::string maker = ReadFirstLine(folder / "manufacturer");
            // The maker is put in front unless it is empty or the product already begins with it:
            // maker "ABC" with product "Serial Bridge" gives "ABC Serial Bridge", while product
            // "ABC Bridge" stays as it is.
            return maker.empty() || product.starts_with(maker) ? product : maker + " " + product;
        }
    }
    return {};
}

const SerialPortQuery& DefaultQuery()
{
    // Built once, on the first call, and kept for the life of the process.
    static const SerialPortQuery query = [](std::vector<SerialPortObject>& objects) {
        return ListSerialPorts("/sys/class/tty", objects);
    };
    return query;
}

// Process-wide because only tests replace the system's listing, under the configuration that
// enumerates the ports; the program never sets it.
SerialPortQuery& InstalledQuery()
{
    // Empty until SetSerialPortQuery is called; EnumerateComPorts tests for this to choose the
    // default.
    static SerialPortQuery query;
    return query;
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool ContainsWord(std::string_view text, std::string_view word)
{
    // Tries every occurrence, each search starting one past the last hit. For "x (COM12)" and
    // "COM1", the hit at index 3 is followed by '2' and is rejected; no later hit exists, so the
    // result is false.
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || !IsWordCharacter(text[at - 1]);
        const size_t end = at + word.size();
        const bool endsWord = end == text.size() || !IsWordCharacter(text[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

std::string PlainName(int port) { return "COM" + std::to_string(port); }

}  // namespace

int ComNumberOfDevice(std::string_view deviceFile)
{
    // Rejects names whose digits are missing, not wholly decimal or out of the band, and stops at
    // the first band whose prefix matches. "/dev/ttyUSB3" gives 9 + 3 = 12, while "ttyUSB12" gives
    // 0 because only 12 ttyUSB files are numbered.
    if (deviceFile.starts_with("/dev/")) deviceFile.remove_prefix(5);
    for (const DeviceBand& band : kDeviceBands) {
        if (!deviceFile.starts_with(band.prefix)) continue;
        const std::string_view digits = deviceFile.substr(band.prefix.size());
        int index = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
        // Refusing leading zeros keeps one name per number, so "ttyS01" cannot stand for COM2
        // beside "ttyS1".
        if (digits.size() > 1 && digits[0] == '0') return 0;
        return index >= 0 && index < band.count ? band.firstCom + index : 0;
    }
    return 0;
}

// The inverse of ComNumberOfDevice: 12 falls in the ttyUSB band, 12 - 9 = 3, which gives
// "/dev/ttyUSB3". Numbers 0 and 33 give an empty text.
std::string DeviceOfComNumber(int comNumber)
{
    for (const DeviceBand& band : kDeviceBands)
        if (comNumber >= band.firstCom && comNumber < band.firstCom + band.count)
            return "/dev/" + std::string(band.prefix) + std::to_string(comNumber - band.firstCom);
    return {};
}

int ListSerialPorts(const std::string& sysClassTty, std::vector<SerialPortObject>& objects)
{
    std::error_code error;
    std::vector<std::filesystem::path> ttys;
    for (const auto& entry : std::filesystem::directory_iterator(sysClassTty, error))
        ttys.push_back(entry.path());
    if (error) return comPortsQueryFailed;
    // Sorted so that the devices come in the same order on every run.
    std::sort(ttys.begin(), ttys.end());

    for (const std::filesystem::path& tty : ttys) {
        const std::string name = tty.filename().string();
        const int com = ComNumberOfDevice(name);
        // Skips names without a COM number and entries that have no "device" entry.
        if (com == 0 || !std::filesystem::exists(tty / "device", error)) continue;
        const bool uart = name.starts_with("ttyS");
        if (uart && ReadFirstLine(tty / "type") == "0") continue;  // no UART behind this port
        std::string product = uart ? std::string() : UsbProductName(tty);
        if (product.empty()) product = uart ? "Communications Port" : "USB Serial Port";
        // For example "Communications Port /dev/ttyS0 (COM1)". The "(COMn)" is what
        // EnumerateComPorts matches as a word.
        objects.push_back({product + " /dev/" + name + " (" + PlainName(com) + ")", "OK"});
    }
    // Succeeds even when no device qualifies; only an unreadable folder fails.
    return comPortsNamed;
}

void SetSerialPortQuery(SerialPortQuery query) { InstalledQuery() = std::move(query); }

int EnumerateComPorts(std::vector<std::string>& names, int count)
{
    std::vector<SerialPortObject> objects;
    const SerialPortQuery& query = InstalledQuery() ? InstalledQuery() : DefaultQuery();
    const int status = query(objects);
    // Bounded by both count and names.size(), so names is never indexed past its end.
    const int ports = std::min<int>(count, int(names.size()));
    for (const SerialPortObject& object : objects) {
        if (object.status != "OK") continue;
        for (int port = 1; port <= ports; ++port)
            if (ContainsWord(object.caption, PlainName(port)))
                names[size_t(port - 1)] = PlainName(port) + ": " + object.caption;
    }
    // Any renames are kept, whatever the query's status.
    return status;
}

CComPortList::CComPortList(int count)
{
    // With no ports the list stays empty and the status stays comPortsNamed.
    if (count <= 0) return;
    for (int build = 0; build < kMaxBuilds; ++build) {
        Build(count);
        // After kMaxBuilds failures the last build's names and its negative status remain.
        if (status_ >= 0) break;
    }
}

void CComPortList::Build(int count)
{
    // Cleared so that repeated builds in the constructor do not pile up names.
    Clear();
    for (int port = 1; port <= count; ++port) names_.push_back(PlainName(port));
    status_ = EnumerateComPorts(names_, count);
}
