#pragma once
// The member walk of a function data set: nested sets opened in place with their operations
// carried over, the list of sets and site members to show on their own, and the members that
// are loaded and joined in order.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datastore/locations/FunctionMember.h"

// Operations of members that are listed only, never loaded or counted.
bool IsListedOnly(uint8_t operation);

// Merges an entry into the show list. Entries are equal when kind, code, operation and
// lookup flag agree, the channel too for site members and the lookup code when the flag is
// set. A site member's bits join the first equal entry. A set's bits already shown by equal
// entries before `current` are dropped from the entry; an equal entry at or after `current`
// takes what remains. True when the entry is a duplicate (nothing is left to list).
bool MergeShownMember(FunctionMember& entry, std::vector<FunctionMember>& showList,
                      std::optional<size_t> current);

// The member list of a set by its code, or nothing when the set has no member file.
using MemberListReader = std::function<std::optional<std::vector<FunctionMember>>(const std::string& code)>;

struct FunctionSetWalk {
    std::vector<FunctionMember> members;  // site members, constants and listed-only entries, in order
    std::vector<bool> skipped;            // nested sets without a member file, left in place
    int errorWord = 0;                    // 0, or 1184 for a set that cannot be opened
    std::string errorCode;
};

// Limit on the members a set may open into.
constexpr size_t kMaxWalkMembers = 65536;

// Walks the member list of `code`, the show-list entry at `current`. A set that contains
// itself, directly or through others, ends the walk with word 1184 and its code, as does a
// set without a member list or one that opens into more than kMaxWalkMembers members.
FunctionSetWalk WalkFunctionSet(const std::string& code, std::vector<FunctionMember>& showList, size_t current,
                                const MemberListReader& read);

// Site members with a show set join the show list unless they are duplicates.
void ListShownSiteMembers(const FunctionSetWalk& walk, std::vector<FunctionMember>& showList);

// The members that are loaded, in order: neither listed only nor skipped. The first one's
// multiply or divide becomes add.
std::vector<FunctionMember> CountedMembers(const FunctionSetWalk& walk);
