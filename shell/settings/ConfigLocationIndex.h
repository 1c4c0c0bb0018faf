#pragma once
// The start-up check of the data folder's location index, run after the configuration is
// initialised and whenever the data folder changes.

class CAppConfig;
class CWordTable;
class IPrompts;

// Reads the location index of the configured data folder and stores its layout version and
// site-code widths in the configuration. False when the index is missing or newer than this
// program reads; with `showMessages` the user is told which. The prompts also ask what to do
// when fetching the index from the server fails.
bool CheckLocationDatabase(CAppConfig& config, const CWordTable& words, IPrompts& prompts, bool showMessages);
