#pragma once
// Runs part of a test in a forked child that has no override of file permissions: when the
// tests run as root, the child becomes user and group nobody, so that a file's mode decides
// what it may read and write, as it does for a user. The files the child works on must be
// reachable by that user (GiveToChildUser).
#include <functional>
#include <string>

// The body's result (0 to 254), or -1 when the child could not be made, could not give up
// root, or did not end by returning.
int RunWithoutRootOverride(const std::function<int()>& body);

// Makes a folder and everything in it belong to the user the child runs as (nothing when
// the tests do not run as root).
void GiveToChildUser(const std::string& folder);
