#pragma once
// The names of the serial ports offered in the communication settings: "COM1" to "COMn",
// each followed by the device behind it when the system lists one.
//
// COM numbers of the system's serial devices, fixed by the device file so that a device keeps
// its number: /dev/ttyS0-7 are COM1-COM8, /dev/ttyUSB0-11 are COM9-COM20 and /dev/ttyACM0-11
// are COM21-COM32. Other devices have no COM number.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The COM number of a device file ("/dev/ttyUSB0" or "ttyUSB0"), or 0.
int ComNumberOfDevice(std::string_view deviceFile);
// The device file of a COM number, or an empty text.
std::string DeviceOfComNumber(int comNumber);

// One serial device as the system reports it.
struct SerialPortObject {
    std::string caption;  // product name, device file and COM name, e.g. "FT232R USB UART /dev/ttyUSB0 (COM9)"
    std::string status;   // "OK" for a device that is present and working
};

enum ComPortStatus : int {
    comPortsNamed = 0,
    comPortsQueryFailed = -6,
};

// Lists the serial devices under a sysfs tty class folder: ttyS ports whose UART type is
// known, and every ttyUSB and ttyACM device, with the product name of the USB device behind
// it. comPortsQueryFailed when the folder cannot be read.
int ListSerialPorts(const std::string& sysClassTty, std::vector<SerialPortObject>& objects);

// Where EnumerateComPorts gets its devices; the system's listing by default.
using SerialPortQuery = std::function<int(std::vector<SerialPortObject>& objects)>;
void SetSerialPortQuery(SerialPortQuery query);

// Renames the ports from the devices listed: port i becomes "COM<i>: <caption>" when "COM<i>"
// stands in a working device's caption as a whole word (so COM12 does not name port 1).
// A later device replaces an earlier name. Returns the query's status.
int EnumerateComPorts(std::vector<std::string>& names, int count);

class CComPortList {
public:
    static constexpr int kMaxBuilds = 5;

    // For count above 0, builds the names, again while the naming fails, at most five times.
    explicit CComPortList(int count = 0);
    virtual ~CComPortList() = default;

    const std::vector<std::string>& GetPorts(int& count) const
    {
        count = int(names_.size());
        return names_;
    }
    void Clear() { names_.clear(); }
    int Status() const { return status_; }

private:
    void Build(int count);

    std::vector<std::string> names_;
    int status_ = comPortsNamed;
};
