/*
 * Holds one process-wide shell and one profile export; each is null until installed, and each is
 * stored without being deleted.
 */
#include "graphs/datawindow/GraphShell.h"

namespace {

IGraphShell* g_shell = nullptr;
IProfileExport* g_profile = nullptr;

}  // namespace

IGraphShell* GraphShell() { return g_shell; }

void InstallGraphShell(IGraphShell* shell) { g_shell = shell; }

IProfileExport* ProfileExport() { return g_profile; }

void InstallProfileExport(IProfileExport* profile) { g_profile = profile; }
