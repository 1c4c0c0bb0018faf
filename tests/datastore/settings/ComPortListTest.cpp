/*
 * Checks the COM port list: the fixed mapping between serial device files and COM numbers, how
 * CComPortList names its ports from a replaceable serial-port query, what happens when that query
 * fails, and the sysfs listing that builds the query's objects. The fixture installs, through
 * SetSerialPortQuery, a lambda that returns canned objects and a status and counts its calls.
 */
#include "datastore/settings/ComPortList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace {

class ComPortListTest : public ::testing::Test {
protected:
    // The installed query captures this, so it is removed when the fixture ends; later tests
    // cannot then call into a destroyed fixture.
    ~ComPortListTest() override { SetSerialPortQuery(nullptr); }

    void Report(std::vector<SerialPortObject> objects, int status = comPortsNamed)
    {
        SetSerialPortQuery([this, objects, status](std::vector<SerialPortObject>& out) {
            ++queries;
            out = objects;
            return status;
        });
    }
    int queries = 0;
};

TEST_F(ComPortListTest, DeviceFilesMapToFixedComNumbers)
{
    // ttyS0-7 give COM1-8, ttyUSB0-11 give COM9-20 and ttyACM0-11 give COM21-32, with or without
    // "/dev/". A leading zero, a missing or trailing character, a sign or an index past the range
    // gives 0.
    const struct {
        const char* device;
        int com;
    } cases[] = {
        {"/dev/ttyS0", 1},     {"ttyS7", 8},         {"ttyS8", 0},      {"/dev/ttyUSB0", 9}, {"ttyUSB11", 20},
        {"ttyUSB12", 0},       {"/dev/ttyACM0", 21}, {"ttyACM11", 32},  {"ttyS01", 0},       {"ttyUSB", 0},
        {"ttyUSB1x", 0},       {"tty1", 0},          {"/dev/ttyS-1", 0}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ComNumberOfDevice(c.device), c.com) << c.device;
    // DeviceOfComNumber inverts the mapping for 1 to 32 and gives an empty name outside that
    // range.
    for (int com = 1; com <= 32; ++com) EXPECT_EQ(ComNumberOfDevice(DeviceOfComNumber(com)), com);
    EXPECT_EQ(DeviceOfComNumber(0), "");
    EXPECT_EQ(DeviceOfComNumber(33), "");
}

TEST_F(ComPortListTest, WorkingDevicesNameTheirPortsByWholeWord)
{
    // Only objects with status "OK" name a port, and the COM number comes from the "(COMn)" in the
    // caption. Of the two for COM4 the later wins, and "COM12" does not name COM1.
    Report({
        {"USB Serial Port /dev/ttyUSB3 (COM12)", "OK"},
        {"Standard Modem (COM2)", "OK"},
        {"Broken Port (COM3)", "Error"},
        {"Old Cable (COM4)", "OK"},
        {"New Cable (COM4)", "OK"},
    });
    const CComPortList list(32);
    int count = 0;
    const std::vector<std::string>& names = list.GetPorts(count);
    ASSERT_EQ(count, 32);
    EXPECT_EQ(names[0], "COM1");
    EXPECT_EQ(names[1], "COM2: Standard Modem (COM2)");
    EXPECT_EQ(names[2], "COM3");
    EXPECT_EQ(names[3], "COM4: New Cable (COM4)");
    EXPECT_EQ(names[11], "COM12: USB Serial Port /dev/ttyUSB3 (COM12)");
    EXPECT_EQ(names[31], "COM32");
    EXPECT_EQ(list.Status(), comPortsNamed);
    EXPECT_EQ(queries, 1);
}

TEST_F(ComPortListTest, FailingQueryIsTriedFiveTimesAndLeavesPlainNames)
{
    Report({{"Cable (COM1)", "OK"}}, comPortsQueryFailed);
    CComPortList list(32);
    EXPECT_EQ(queries, 5);
    EXPECT_EQ(list.Status(), comPortsQueryFailed);
    int count = 0;
    const std::vector<std::string>& names = list.GetPorts(count);
    ASSERT_EQ(count, 32);
    // Names taken from objects returned along with the failure status are still used.
    EXPECT_EQ(names[0], "COM1: Cable (COM1)") << "names found before a failure stay";
    EXPECT_EQ(names[31], "COM32");
    // After Clear, GetPorts reports zero ports.
    list.Clear();
    list.GetPorts(count);
    EXPECT_EQ(count, 0);
}

TEST_F(ComPortListTest, NoPortsNoQuery)
{
    Report({});
    // A default-constructed list has no ports and so never calls the query; GetPorts still sets
    // count.
    const CComPortList list;
    int count = -1;
    list.GetPorts(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(queries, 0);
}

TEST_F(ComPortListTest, SysfsListingGivesProductsDeviceFilesAndComNames)
{
    TempDir sys;
    namespace fs = std::filesystem;
    const auto write = [](const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    };
    const fs::path tty = sys / "class/tty";
    const fs::path usb = sys / "devices/usb1";
    // A tty entry counts only with a device link or folder, and ttyS entries also need a nonzero
    // type. So ttyS1 (type 0) and ttyS2 (no device) are dropped, as is tty1, which maps to no COM
    // number.
    write(tty / "ttyS0/type", "4\n");
    fs::create_directories(tty / "ttyS0/device");
    write(tty / "ttyS1/type", "0\n");  // no UART
    fs::create_directories(tty / "ttyS1/device");
    write(tty / "ttyS2/type", "4\n");  // no device
    write(usb / "1-1/product", "FT232R USB UART\n");
    write(usb / "1-1/manufacturer", "FTDI\n");
    fs::create_directories(usb / "1-1/1-1:1.0/ttyUSB0");
    fs::create_directories(tty / "ttyUSB0");
    // Product and manufacturer are looked up in the folders above the device link's target: two
    // levels up for ttyUSB0 and one for ttyACM1.
    fs::create_directory_symlink(usb / "1-1/1-1:1.0/ttyUSB0", tty / "ttyUSB0/device");
    write(usb / "1-2/product", "Logger Cable\n");
    fs::create_directories(usb / "1-2/1-2:1.0");
    fs::create_directories(tty / "ttyACM1");
    fs::create_directory_symlink(usb / "1-2/1-2:1.0", tty / "ttyACM1/device");
    fs::create_directories(tty / "tty1/device");

    std::vector<SerialPortObject> objects;
    ASSERT_EQ(ListSerialPorts(tty.string(), objects), comPortsNamed);
    ASSERT_EQ(objects.size(), 3u);
    // Objects come in device-name order. Each caption joins manufacturer and product (or a generic
    // name for ttyS ports), the device file and the COM name.
    EXPECT_EQ(objects[0].caption, "Logger Cable /dev/ttyACM1 (COM22)");
    EXPECT_EQ(objects[1].caption, "Communications Port /dev/ttyS0 (COM1)");
    EXPECT_EQ(objects[2].caption, "FTDI FT232R USB UART /dev/ttyUSB0 (COM9)");
    EXPECT_EQ(objects[2].status, "OK");

    objects.clear();
    // A missing class folder reports a failed query and adds nothing.
    EXPECT_EQ(ListSerialPorts(sys / "missing", objects), comPortsQueryFailed);
    EXPECT_TRUE(objects.empty());
}

}  // namespace
