/*
 * Tests two download helpers: the defaults laid into the 744-byte advanced download block from the
 * system settings, and the reading of the last download name file. The first builds the whole
 * expected block byte by byte and compares it entire, so any stray byte fails. The second feeds a
 * set of file contents through a temporary folder, one file name reused per case.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "datastore/settings/SystemSettings.h"
#include "shell/commands/Downloads.h"
#include "support/TempDir.h"

namespace {

// Every byte not set here must stay zero; 720 is stored low byte first across bytes 140 and 141.
std::vector<uint8_t> Expected(uint8_t slot, uint8_t type, uint8_t portByte, const std::string& portText)
{
    std::vector<uint8_t> b(744, 0);
    b[0] = 1;
    b[1] = slot;
    b[2] = type;
    b[4] = 2;
    b[71] = portByte;
    std::memcpy(b.data() + 72, portText.data(), portText.size());
    b[140] = 720 & 0xFF;
    b[141] = 720 >> 8;
    b[536] = 21;
    return b;
}

TEST(DownloadDefaultsTest, LaidOutFromTheSettings)
{
    struct Case {
        uint8_t loggerType;
        uint8_t expectedSlot;
    };
    // Logger type 71 expects slot 8, 73 expects 0xFF and 200 expects 4, as the trailing comment
    // names them.
    for (Case c : {Case{71, 8}, Case{73, 0xFF}, Case{200, 4}}) {  // last downloading slot; none; the default row
        SCOPED_TRACE(int(c.loggerType));
        SystemSettings settings;
        settings.SetU8(SystemSettings::kDefaultLoggerType, c.loggerType);
        settings.SetU8(152, 1);
        // Port entry 1 gets the byte 5 and the text "COM3 modem", which the expected block carries
        // at bytes 71 and 72.
        uint8_t* port = settings.data() + SystemSettings::PortEntry(1);
        port[0] = 5;
        std::memcpy(port + 1, "COM3 modem", 10);
        AdvancedDownloadParams params;
        // Byte 600 must come back zero, so SetDefaultDownloadParams has to clear the whole block
        // before filling it.
        params.SetU8(600, 9);  // whatever was there goes
        SetDefaultDownloadParams(params, settings);
        EXPECT_EQ(std::vector<uint8_t>(params.data(), params.data() + 744),
                  Expected(c.expectedSlot, c.loggerType, 5, "COM3 modem"));
    }
}

TEST(LastDownloadNameTest, FirstLineWithoutItsBreak)
{
    TempDir dir;
    struct Case {
        std::string file;
        std::optional<std::string> name;
    };
    // CRLF and LF both end the name at the first break, and a file without a break is read whole.
    // A file holding only a break reads as no name. 200 characters come back cut to 126.
    for (const Case& c : {Case{"C:/DATA/R10_____/R1001001/D0000002\r\n", "C:/DATA/R10_____/R1001001/D0000002"},
                          Case{"/data/D1\nsecond line\n", "/data/D1"}, Case{"/data/D2", "/data/D2"},
                          Case{"\r\n", std::nullopt}, Case{std::string(200, 'x'), std::string(126, 'x')}}) {
        dir.WriteBytes("lastdnld.nam", std::vector<uint8_t>(c.file.begin(), c.file.end()));
        EXPECT_EQ(ReadLastDownloadName(dir / "lastdnld.nam"), c.name);
    }
    // A missing file gives no name rather than failing.
    EXPECT_EQ(ReadLastDownloadName(dir / "missing.nam"), std::nullopt);
}

}  // namespace
