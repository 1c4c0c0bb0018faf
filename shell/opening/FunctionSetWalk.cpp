/*
 * Turns a function set's member list into one flat sequence. Each nested set is replaced in place
 * by its own members, and its operation is carried onto them. A nested set is left in place when
 * it is listed only or has no member file. While walking, any set with a show set is offered to
 * the show list, and MergeShownMember decides whether it is a duplicate. After the walk,
 * ListShownSiteMembers adds the shown site members to the show list, and CountedMembers picks out
 * the members that get loaded. Each walked entry keeps the chain of set codes it was opened
 * through, and this is how cycles are caught.
 */
#include "shell/opening/FunctionSetWalk.h"

#include <algorithm>

namespace {

// Operations 4 and 9 are the listed-only ones. Any code without a name here, 7 or 8 for example,
// passes through Negated unchanged.
enum Operation : uint8_t { kAdd = 0, kSubtract = 1, kMultiply = 2, kDivide = 3, kAddChange = 5, kSubtractChange = 6 };

bool SameEntry(const FunctionMember& a, const FunctionMember& b)
{
    if (a.MemberKind() != b.MemberKind() || a.Code() != b.Code() || a.Operation() != b.Operation() ||
        a.UsesLookup() != b.UsesLookup())
        return false;
    if (a.MemberKind() == FunctionMember::kSiteChannel && a.Channel() != b.Channel()) return false;
    return !a.UsesLookup() || a.LookupName() == b.LookupName();
}

// Swaps add with subtract and add-change with subtract-change. Multiply, divide and every other
// code keep their value.
uint8_t Negated(uint8_t operation)
{
    switch (operation) {
    case kAdd: return kSubtract;
    case kSubtract: return kAdd;
    case kAddChange: return kSubtractChange;
    case kSubtractChange: return kAddChange;
    default: return operation;
    }
}

// A nested set's members as they stand in its parent's place.
void CarryOperation(uint8_t parent, std::vector<FunctionMember>& children)
{
    // A subtracted set flips the sign of each child. For example, children "add A, subtract B"
    // under a subtract become "subtract A, add B".
    if (parent == kSubtract || parent == kSubtractChange) {
        for (FunctionMember& child : children) child.SetOperation(Negated(child.Operation()));
    } else if ((parent == kMultiply || parent == kDivide) && !children.empty()) {
        // Only the first child takes over a multiply or divide; the others keep their own
        // operation. An empty child list is left as it is.
        children.front().SetOperation(parent);
    }
}

}  // namespace

bool IsListedOnly(uint8_t operation) { return operation == 4 || operation == 9; }

bool MergeShownMember(FunctionMember& entry, std::vector<FunctionMember>& showList, std::optional<size_t> current)
{
    // A site member's bits go to the first equal entry anywhere in the list. False tells the
    // caller to append the entry.
    if (entry.MemberKind() == FunctionMember::kSiteChannel) {
        for (FunctionMember& listed : showList) {
            if (!SameEntry(listed, entry)) continue;
            listed.SetShowSet(listed.ShowSet() | entry.ShowSet());
            return true;
        }
        return false;
    }
    // Without `current`, no entry counts as already built, so no bits are stripped.
    const size_t built = current ? *current : 0;
    // Strips bits that earlier equal entries already show. For example, an entry with 0b011 and an
    // earlier equal entry with 0b001 leaves the entry with 0b010. The caller appends this reduced
    // entry.
    for (size_t i = 0; i < showList.size() && i < built; ++i)
        if (SameEntry(showList[i], entry)) entry.SetShowSet(entry.ShowSet() & ~showList[i].ShowSet());
    // Every bit is already shown, so the entry is a duplicate.
    if (entry.ShowSet() == 0) return true;
    for (size_t i = built; i < showList.size(); ++i) {
        if (!SameEntry(showList[i], entry)) continue;
        showList[i].SetShowSet(showList[i].ShowSet() | entry.ShowSet());
        return true;
    }
    return false;
}

FunctionSetWalk WalkFunctionSet(const std::string& code, std::vector<FunctionMember>& showList, size_t current,
                                const MemberListReader& read)
{
    FunctionSetWalk walk;
    // A failed walk keeps no members or skip flags, only the error word and the code that failed.
    auto fail = [&walk](const std::string& failed) {
        walk.members.clear();
        walk.skipped.clear();
        walk.errorWord = 1184;
        walk.errorCode = failed;
        return walk;
    };
    std::optional<std::vector<FunctionMember>> top = read(code);
    if (!top) return fail(code);
    walk.members = std::move(*top);
    walk.skipped.assign(walk.members.size(), false);
    // The sets each entry was opened through, the walked set first.
    std::vector<std::vector<std::string>> within(walk.members.size(), std::vector<std::string>{code});

    // There is no increment here. After a set is opened, `i` points at its first child, so deeper
    // sets are opened next.
    for (size_t i = 0; i < walk.members.size();) {
        // This is a copy, because the members vector is changed further down.
        FunctionMember member = walk.members[i];
        if (member.MemberKind() != FunctionMember::kFunctionSet) {
            ++i;
            continue;
        }
        // A set is listed before any check on its operation or member file, so even listed-only
        // and unreadable sets can be shown.
        if (member.ShowSet() != 0) {
            FunctionMember shown = member;
            if (!MergeShownMember(shown, showList, current)) showList.push_back(shown);
        }
        if (IsListedOnly(member.Operation())) {
            ++i;
            continue;
        }
        const std::string nested = member.Code();
        // This catches a cycle. For example, if A holds B and B holds A, then B's children carry
        // {A, B}, and opening A again fails.
        if (std::find(within[i].begin(), within[i].end(), nested) != within[i].end()) return fail(nested);
        std::optional<std::vector<FunctionMember>> children = read(nested);
        // An unreadable nested set stays in place, flagged, and is not counted.
        if (!children) {
            walk.skipped[i] = true;
            ++i;
            continue;
        }
        // The set entry itself gives way to its children. For example, 65535 members where one set
        // opens into 2 gives 65536, which passes, while 3 children would give 65537, which fails.
        if (walk.members.size() - 1 + children->size() > kMaxWalkMembers) return fail(nested);
        CarryOperation(member.Operation(), *children);
        // The path is copied before `within[i]` is erased below.
        std::vector<std::string> path = within[i];
        path.push_back(nested);
        const auto at = std::ptrdiff_t(i);
        walk.members.erase(walk.members.begin() + at);
        walk.skipped.erase(walk.skipped.begin() + at);
        within.erase(within.begin() + at);
        walk.members.insert(walk.members.begin() + at, children->begin(), children->end());
        walk.skipped.insert(walk.skipped.begin() + at, children->size(), false);
        within.insert(within.begin() + at, children->size(), path);
    }
    return walk;
}

// Each member is a copy, so the walk stays unchanged. Passing nullopt does not matter for site
// members, since MergeShownMember ignores `current` for them.
void ListShownSiteMembers(const FunctionSetWalk& walk, std::vector<FunctionMember>& showList)
{
    for (FunctionMember member : walk.members) {
        if (member.MemberKind() != FunctionMember::kSiteChannel || member.ShowSet() == 0) continue;
        if (!MergeShownMember(member, showList, std::nullopt)) showList.push_back(member);
    }
}

std::vector<FunctionMember> CountedMembers(const FunctionSetWalk& walk)
{
    std::vector<FunctionMember> counted;
    for (size_t i = 0; i < walk.members.size(); ++i) {
        const FunctionMember& member = walk.members[i];
        // Any set entry still present here is either listed only or skipped; the kind test drops
        // both.
        if (walk.skipped[i] || IsListedOnly(member.Operation()) ||
            member.MemberKind() == FunctionMember::kFunctionSet)
            continue;
        counted.push_back(member);
    }
    // A multiply or divide that CarryOperation put on a first child can end up heading the whole
    // list. That one member becomes add.
    if (!counted.empty() && (counted.front().Operation() == kMultiply || counted.front().Operation() == kDivide))
        counted.front().SetOperation(kAdd);
    return counted;
}
