// tarnel-fileset <data folder> <samples>: writes a logger file set of that many float samples,
// one a second, for site 9000001 and prints the path of its data file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/fileset/FloatFileSet.h"

int main(int argc, char** argv)
{
    char* end = nullptr;
    const long long samples = argc == 3 ? std::strtoll(argv[2], &end, 10) : 0;
    if (argc != 3 || *end != '\0' || samples <= 0) {
        std::fprintf(stderr, "usage: %s <data folder> <samples, 1 to %lld>\n", argv[0],
                     static_cast<long long>(fileset::kMostSamples));
        return 2;
    }
    fileset::FloatSetPlan plan;
    plan.samples = samples;
    std::string dataPath, error;
    if (!fileset::WriteFloatFileSet(argv[1], plan, dataPath, error)) {
        std::fprintf(stderr, "tarnel-fileset: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", dataPath.c_str());
    return 0;
}
