#include "graphs/datawindow/GraphShell.h"

namespace {

IGraphShell* g_shell = nullptr;

}  // namespace

IGraphShell* GraphShell() { return g_shell; }

void InstallGraphShell(IGraphShell* shell) { g_shell = shell; }
