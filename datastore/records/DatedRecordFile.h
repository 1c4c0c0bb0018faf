#pragma once
// The record reader that header readers keep beside a time-stamp converter, to turn the
// stamps they read into seconds.
#include "datastore/records/RecordFile.h"
#include "datastore/time/TimeStamp.h"

class CDatedRecordFile : public CRecordFile {
public:
    CTimeStampConverter& Converter() { return converter_; }
    const CTimeStampConverter& Converter() const { return converter_; }

private:
    CTimeStampConverter converter_;
};
