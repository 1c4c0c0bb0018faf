#include "libraries/TransducerLibrary.h"

namespace {

class CTransducerLibrary : public ITransducerLibrary {
public:
    const char* KelvoryDLLGetVersion() override { return "1.0.0"; }
};

CTransducerLibrary g_ours;
ITransducerLibrary* g_installed = nullptr;

}  // namespace

ITransducerLibrary& TransducerLibrary() { return g_installed ? *g_installed : g_ours; }
void InstallTransducerLibrary(ITransducerLibrary* library) { g_installed = library; }
