#pragma once
// The copy of a C string that is handed to another part, which owns it and frees it with
// delete[]. Null gives null; an empty string gives a new empty string.
char* DuplicateString(const char* text);
