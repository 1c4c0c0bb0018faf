#pragma once
// Older layouts of the location and zone records and their conversion, step by step, into the
// current ones. Fields an older layout lacks take default values.
#include <cstdint>

#include "datastore/locations/LocationRecord.h"

// The stored size of a location record of a layout version (times 100); 0 for a version that
// is not one of the known layouts.
int LocationRecordSize(int version);
// The stored size of a zone record: 46 for the layouts up to 2.10, 49 for the later ones; 0 for
// an unknown version.
int ZoneRecordSize(int version);

// The default record with "defloctn.cfg" of the program folder over it ('p'/0, 12,476 bytes,
// and 'p'/1, 1,876 bytes, into the block when one is given) where the file holds them.
void ReadDefaultLocationRecord(const LocationDefaults& defaults, LocationRecord& record, uint8_t* block1876);

// Defaults of each older layout, into a buffer of that layout's size (the 1.20 defaults serve 2.00).
void DefaultLocationRecordOfLayout(int version, uint8_t* buffer, const LocationDefaults& defaults);

// The steps that move fields; the others copy the older layout whole into the front of the next.
void UpgradeLocation100To120(const uint8_t* from, uint8_t* to);
void UpgradeLocation200To210(const uint8_t* from, uint8_t* to);
void UpgradeLocation220To230(const uint8_t* from, uint8_t* to);
void UpgradeLocation230To240(const uint8_t* from, uint8_t* to);
void UpgradeLocation250To300(const uint8_t* from, uint8_t* to);

// Converts stored bytes of a layout into the current record, over the default record, and
// finishes it. False for a version that is not a known layout (the record is then left alone).
// The current version needs no conversion and gives true.
bool UpgradeLocationRecord(const uint8_t* stored, int version, LocationRecord& record, const LocationDefaults& defaults);

// Every channel text ends within its field, a pipe diameter of 0 or less takes the default
// scale limit, the first channel set-up is repaired, the logger slot is one the logger type
// can take, and the counts and digits hold valid values.
void FinaliseLocationRecord(LocationRecord& record, float defaultScaleLimit);

// The 46 bytes of layouts up to 2.10 (code in 5 bytes, name from 5) into the current record.
void UpgradeZoneRecordOld(const uint8_t* stored, ZoneRecord& record);
// False for a version that is not a known layout.
bool UpgradeZoneRecord(const uint8_t* stored, int version, ZoneRecord& record);
