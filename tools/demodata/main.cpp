// tarnel-demodata <folder>: writes the demo data folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/demodata/DemoData.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string unitsFolder = ec ? std::string(".") : self.parent_path().string();
    std::string error;
    if (!demo::WriteDemoDataFolder(argv[1], unitsFolder, error)) {
        std::fprintf(stderr, "tarnel-demodata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
