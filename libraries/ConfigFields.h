#pragma once
// The settings the configuration dialogs edit: where each lies in the system settings, how it
// is shown and which word names it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datastore/settings/SystemSettings.h"

enum class ConfigFieldKind {
    text,      // NUL-terminated text of `width` bytes
    password,  // as text, shown masked
    folder,    // as text, with a button that chooses a folder
    shown,     // as text, read-only
    flag,      // byte 0 or 1
    choice,    // byte, or i16 when width is 2: index into the choice words
    number,    // i32, or i16 when width is 2, from minimum to maximum
};

struct ConfigField {
    int word;
    ConfigFieldKind kind;
    size_t offset;
    size_t width = 1;
    std::vector<int> choiceWords = {};
    int32_t minimum = 0;
    int32_t maximum = 0;
    bool inverted = false;       // a flag whose stored 0 means checked
    size_t alsoOffset = 0;       // a second place the value is written to (0: none)
    bool fallBackToAlso = false; // an empty text reads the second place instead
};

// Data folder, units, calendar, panes, window choice, default period, sums and site codes.
const std::vector<ConfigField>& SimpleConfigFields();
// The server fetch, the function and units folders, the clock offset and the user database.
const std::vector<ConfigField>& AdvancedConfigFields();
// The data folder alone.
const std::vector<ConfigField>& DatabasePathFields();

// Texts are bytes in the word table's code page.
std::string ReadFieldText(const SystemSettings& settings, const ConfigField& field);
void WriteFieldText(SystemSettings& settings, const ConfigField& field, const std::string& text);
int32_t ReadFieldNumber(const SystemSettings& settings, const ConfigField& field);
void WriteFieldNumber(SystemSettings& settings, const ConfigField& field, int32_t value);
