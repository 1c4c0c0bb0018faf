/*
 * Resolves paths spelt in any letter case against the names actually on disk. Every lookup lists a
 * folder, either read fresh or taken from the thread's innermost ScopedFolderListings, which may
 * in turn reuse a FolderListingMemo listing. ResolveExistingPath walks the components, preferring
 * an exact spelling and otherwise the lowest-sorting case-insensitive match. The create,
 * canonical-path, existence and search functions build on it. Scopes nest per thread: each
 * constructor makes itself the active scope and its destructor restores the outer one, so scopes
 * must end in reverse order on the thread that made them.
 */
#include "datastore/records/PathResolver.h"

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Letters fold as ASCII whatever the locale: names are compared byte by byte, and a byte of a
// multi-byte name never folds into another.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// lstat does not follow a final link, so a dangling link still counts as existing.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// stat follows links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An unreadable folder yields an empty listing, the same as an empty folder. `regular` is true
// only for DT_REG, so links and DT_UNKNOWN entries come out false and callers check those with
// stat.
ScopedFolderListings::Listing ReadListing(const std::string& folder)
{
    ScopedFolderListings::Listing listing;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return listing;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        listing.names.emplace_back(name);
        listing.regular.push_back(entry->d_type == DT_REG);
    }
    ::closedir(dir);
    return listing;
}

// The innermost live scope on this thread, or null when there is none.
ScopedFolderListings*& ActiveListings()
{
    thread_local ScopedFolderListings* active = nullptr;
    return active;
}

// The result refers either into the scope's map, which lives as long as the scope, or into
// `storage`, so the caller must keep `storage` alive while using it.
const ScopedFolderListings::Listing& ListEntries(const std::string& folder, ScopedFolderListings::Listing& storage)
{
    if (ScopedFolderListings* listings = ActiveListings()) return listings->Entries(folder);
    storage = ReadListing(folder);
    return storage;
}

// Join("", "a") gives "a", Join("/", "a") gives "/a", and Join("x", "a") gives "x/a".
std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The spelling on disk of `name` inside `folder`, or empty when none differs only in case.
std::string MatchInFolder(const std::string& folder, const std::string& name)
{
    std::string found;
    ScopedFolderListings::Listing storage;
    for (const std::string& candidate : ListEntries(folder, storage).names) {
        if (!EqualFolded(candidate, name)) continue;
        // When several spellings match, the byte-wise lowest wins, so readdir order does not
        // matter. For example, "DATA" beats "Data" because 'A' (65) sorts before 'a' (97).
        if (found.empty() || candidate < found) found = candidate;
    }
    return found;
}

void SplitLast(std::string_view path, std::string_view& folder, std::string_view& name)
{
    // "/a" splits into folder "/" and name "a". "a/b/" splits into "a/b" and "". "x" gives an
    // empty folder and the name "x".
    const size_t slash = path.find_last_of('/');
    folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash == 0 ? 1 : slash);
    name = slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void SplitLast(const std::string& path, std::string& folder, std::string& name)
{
    std::string_view folderPart, namePart;
    SplitLast(path, folderPart, namePart);
    folder = folderPart;
    name = namePart;
}

}  // namespace

bool EqualFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

const ScopedFolderListings::Listing& FolderEntries(const std::string& folder, ScopedFolderListings::Listing& storage)
{
    return ListEntries(folder, storage);
}

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // `star` remembers the last '*' seen and `mark` the name position it was tried at. On a
    // mismatch, the '*' absorbs one more character and matching resumes just after it.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// `outer_` saves the previously active scope, which the destructor puts back.
ScopedFolderListings::ScopedFolderListings() : outer_(ActiveListings()) { ActiveListings() = this; }

ScopedFolderListings::ScopedFolderListings(FolderListingMemo& memo) : outer_(ActiveListings()), memo_(&memo)
{
    ActiveListings() = this;
}

ScopedFolderListings::~ScopedFolderListings() { ActiveListings() = outer_; }

// Unlike Entries, this never reads the disk.
const ScopedFolderListings::Listing* ScopedFolderListings::Listed(std::string_view folder) const
{
    const auto found = listings_.find(folder);
    return found == listings_.end() ? nullptr : &found->second;
}

const ScopedFolderListings::Listing& ScopedFolderListings::Entries(const std::string& folder)
{
    auto found = listings_.find(folder);
    if (found == listings_.end())
        found = listings_.emplace(folder, memo_ ? memo_->Current(folder) : ReadListing(folder)).first;
    return found->second;
}

ScopedFolderListings::Listing FolderListingMemo::Current(const std::string& folder)
{
    // The stamp is taken before the listing is read, so a change made during the read makes the
    // next stamp differ from the kept one.
    const FileStamp stamp = FileStamp::OfPath(folder.empty() ? "." : folder);
    Kept& kept = kept_[folder];
    if (kept.settled && stamp.Known() && stamp == kept.stamp) return kept.listing;
    // A folder changed too recently is not marked settled, so its next call reads the folder again
    // even if the stamp matches.
    kept.settled = stamp.SettledBy(FileStamp::ClockNow());
    kept.stamp = stamp;
    kept.listing = ReadListing(folder);
    return kept.listing;
}

namespace {

enum class ListedName { kUnsettled, kAsSpelt, kAsRegularFile, kAbsent };

// In a scope whose listing of the folder was read (so the folder is spelt as on disk), what that
// listing says of the name: held as spelt (as a regular file or not), held in no spelling, or
// held only in another spelling, which leaves it unsettled.
ListedName LookUpListedName(std::string_view folder, std::string_view name)
{
    const ScopedFolderListings* listings = ActiveListings();
    const ScopedFolderListings::Listing* listing = listings ? listings->Listed(folder) : nullptr;
    // An empty listing may mean the folder could not be read, so it settles nothing.
    if (!listing || listing->names.empty()) return ListedName::kUnsettled;
    bool folded = false;
    for (size_t i = 0; i < listing->names.size(); ++i) {
        // Most names differ from the one looked for within their first few letters.
        const std::string& candidate = listing->names[i];
        if (!EqualFolded(candidate, name)) continue;
        if (candidate == name) return listing->regular[i] ? ListedName::kAsRegularFile : ListedName::kAsSpelt;
        folded = true;
    }
    return folded ? ListedName::kUnsettled : ListedName::kAbsent;
}

}  // namespace

std::string ResolveExistingPath(const std::string& path)
{
    if (path.empty()) return path;
    std::string_view folder, name;
    SplitLast(path, folder, name);
    const bool plainName = !folder.empty() && !name.empty() && name != "." && name != "..";
    // A listing that holds the name as spelt, or holds no spelling of it, settles the answer, and
    // the path is returned without a stat.
    if (plainName && LookUpListedName(folder, name) != ListedName::kUnsettled) return path;
    if (Exists(path)) return path;
    // Most misses are names that exist in no spelling: when the folder is spelt as on disk
    // and holds no other spelling of the name, the walk below would find nothing either.
    if (plainName && Exists(std::string(folder)) && MatchInFolder(std::string(folder), std::string(name)).empty())
        return path;
    // An absolute path starts the walk from "/", and a relative one from the current folder.
    std::string resolved = path[0] == '/' ? "/" : "";
    size_t pos = path[0] == '/' ? 1 : 0;
    // Using `<=` lets the last component be taken. `pos` is then pushed past the end to stop the
    // loop, and a trailing slash yields an empty component that is skipped.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string component = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? path.size() + 1 : slash + 1;
        // Empty components from doubled slashes are dropped. "." and ".." are kept literally, not
        // resolved.
        if (component.empty() || component == "." || component == "..") {
            if (!component.empty()) resolved = Join(resolved, component);
            continue;
        }
        std::string exact = Join(resolved, component);
        if (Exists(exact)) {
            resolved = exact;
            continue;
        }
        std::string match = MatchInFolder(resolved, component);
        // A component found in no spelling returns the whole path unchanged, never a partly
        // resolved one.
        if (match.empty()) return path;
        resolved = Join(resolved, match);
    }
    return resolved;
}

std::string CanonicalEntryPath(const std::string& path)
{
    const std::filesystem::path resolved = ResolveExistingPath(path);
    // For "a/b/..", the filename is "..", so the whole path is treated as the folder.
    std::filesystem::path folder = resolved.parent_path(), name = resolved.filename();
    if (name.empty() || name == "." || name == "..") {
        folder = resolved;
        name.clear();
    }
    std::error_code error;
    // weakly_canonical follows links only through the part that exists. On error, the resolved
    // text is returned as it stands.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, error);
    if (error) return resolved.string();
    return (name.empty() ? canonical : canonical / name).string();
}

std::string ResolvePathForCreate(const std::string& path)
{
    std::string folder, name;
    SplitLast(path, folder, name);
    // A bare name is looked for in the current folder.
    if (folder.empty()) {
        std::string match = Exists(name) ? name : MatchInFolder("", name);
        return match.empty() ? name : match;
    }
    std::string resolvedFolder = ResolveExistingPath(folder);
    std::string exact = Join(resolvedFolder, name);
    if (Exists(exact)) return exact;
    std::string match = MatchInFolder(resolvedFolder, name);
    return Join(resolvedFolder, match.empty() ? name : match);
}

bool RegularFileExists(const std::string& path)
{
    std::string_view folder, name;
    SplitLast(path, folder, name);
    if (!folder.empty() && !name.empty()) {
        switch (LookUpListedName(folder, name)) {
        case ListedName::kAsRegularFile: return true;
        case ListedName::kAbsent: return false;
        default: break;  // links and untyped entries are looked at
        }
    }
    if (IsRegularFile(path)) return true;
    // ResolveExistingPath returns `path` when no other spelling is found, so equality means there
    // is nothing further to stat.
    const std::string onDisk = ResolveExistingPath(path);
    return onDisk != path && IsRegularFile(onDisk);
}

std::vector<std::string> FindFiles(const std::string& pattern)
{
    std::string folder, namePattern;
    SplitLast(pattern, folder, namePattern);
    // A folder that lists as spelt is spelt as on disk; only one that lists nothing is looked up.
    ScopedFolderListings::Listing storage;
    // The first listing is of the folder as spelt.
    const ScopedFolderListings::Listing* listed = &ListEntries(folder, storage);
    std::string resolvedFolder = folder;
    // A folder that lists nothing is resolved and listed again. The listing may then be read into
    // the same `storage`.
    if (listed->names.empty() && !folder.empty()) {
        resolvedFolder = ResolveExistingPath(folder);
        if (resolvedFolder != folder) listed = &ListEntries(resolvedFolder, storage);
    }
    const ScopedFolderListings::Listing& listing = *listed;
    std::vector<std::string> names;
    for (size_t i = 0; i < listing.names.size(); ++i) {
        const std::string& name = listing.names[i];
        // Links and entries the listing could not type are looked at.
        if (WildcardMatch(namePattern, name) && (listing.regular[i] || IsRegularFile(Join(resolvedFolder, name))))
            names.push_back(name);
    }
    // Sorting is byte-wise, so upper-case names come before lower-case ones.
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) paths.push_back(Join(resolvedFolder, name));
    return paths;
}

std::string NormaliseSeparators(std::string path)
{
    // Only backslashes change; the path is otherwise left as given.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
