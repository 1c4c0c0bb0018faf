#pragma once
// Runs a piece of a test where file permissions hold: in a forked child that, when the tests
// run as root, first becomes an unprivileged user, so that root's override of permissions
// does not hide a refusal. The child must not use gtest's assertions; it hands back one
// number, which the parent checks.
#include <functional>
#include <string>

// The user the child becomes when the tests run as root.
constexpr unsigned kUnprivilegedId = 65534;

// The body's result (0 to 255), or -1 when the child could not drop its rights or did not end
// normally.
int RunUnprivileged(const std::function<int()>& body);

// Lets the unprivileged user reach and change the folder (mode 0777, no sticky bit); a test
// that runs as root calls it on its temporary folder before RunUnprivileged.
bool OpenFolderToEveryone(const std::string& folder);

// Whether the tests run as root, so that a file can belong to a user other than the one the
// child runs as.
bool RunningAsRoot();
