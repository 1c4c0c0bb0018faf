#pragma once
// The program's version text, shown in the caption.
inline const char* GetProgramVersion() { return "V4.84"; }
