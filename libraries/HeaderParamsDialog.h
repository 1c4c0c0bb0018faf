#pragma once
// A read-only view of the logger parameters a header file holds.
#include <QDialog>
#include <string>
#include <vector>

#include "datastore/channels/LoggerFileSet.h"

struct HeaderParamRow {
    int word = 0;       // the parameter's name
    std::string value;  // bytes in the word table's code page
};

// The rows of the records present, in a fixed order; `start` is the series' start (one
// interval before its first sample), dates in the given date order.
std::vector<HeaderParamRow> HeaderParamRows(const LoggerHeader& header, int32_t start, int dateOrder);

class CWordTable;
class CHeaderParamsDialog : public QDialog {
    Q_OBJECT
public:
    CHeaderParamsDialog(const CWordTable& words, const std::vector<HeaderParamRow>& rows, QWidget* parent = nullptr);
};
