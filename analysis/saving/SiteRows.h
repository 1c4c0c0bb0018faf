#pragma once
// The zone, location and file rows at the top of the save dialogs.
#include "analysis/saving/SiteNames.h"

class CWordTable;
class QGridLayout;
class QWidget;

// Zone (label 1224, code 1227, name 1228; left out unless the codes are split), location
// (1148, 1229, 1230), then the file name label (1225) in the next row, whose index it returns.
int AddSiteRows(QGridLayout& grid, QWidget& dialog, const SiteNames& site, const CWordTable& words);
