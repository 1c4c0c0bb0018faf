#pragma once
// Data folders come from machines whose file names ignore letter case. Every open of an
// existing file and every wildcard search goes through these functions.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "datastore/records/FileStamp.h"

class FolderListingMemo;

// While one lives, the folder listings that the functions below make on its thread are kept
// and used again: for work that looks up many names in folders that do not change meanwhile.
class ScopedFolderListings {
public:
    ScopedFolderListings();
    // A folder this scope lists first is taken from the memo while it still stands as listed.
    explicit ScopedFolderListings(FolderListingMemo& memo);
    ~ScopedFolderListings();
    ScopedFolderListings(const ScopedFolderListings&) = delete;
    ScopedFolderListings& operator=(const ScopedFolderListings&) = delete;

    // The names in a folder, with whether the listing saw each as a regular file.
    struct Listing {
        std::vector<std::string> names;
        std::vector<bool> regular;
    };

    const Listing& Entries(const std::string& folder);
    // The listing of a folder already listed in this scope, or null.
    const Listing* Listed(std::string_view folder) const;

private:
    ScopedFolderListings* outer_;
    FolderListingMemo* memo_ = nullptr;
    std::map<std::string, Listing, std::less<>> listings_;
};

// Folder listings kept from one scope to the next, each with the stamp its folder had just before
// it was listed. A kept listing is handed out again only while the folder's stamp is unchanged
// and its last change lay further back than the coarsest step of file times when it was listed,
// so that any entry added, removed or renamed since gives the folder another stamp: one stat of
// the folder in place of a listing.
class FolderListingMemo {
public:
    ScopedFolderListings::Listing Current(const std::string& folder);

private:
    struct Kept {
        FileStamp stamp;
        bool settled = false;
        ScopedFolderListings::Listing listing;
    };
    std::map<std::string, Kept> kept_;
};

// The names in a folder as spelt: the active scope's listing, else one read into `storage`.
// Empty when the folder cannot be listed as spelt.
const ScopedFolderListings::Listing& FolderEntries(const std::string& folder, ScopedFolderListings::Listing& storage);

// Whether two names are equal without regard to letter case.
bool EqualFolded(std::string_view a, std::string_view b);

// Case-insensitive match of a name against a pattern with '?' (one character) and '*' (any run).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The path as it is spelt on disk, each component matched without regard to letter case
// (an exact spelling wins). A path that matches nothing is returned unchanged.
std::string ResolveExistingPath(const std::string& path);

// One text for every spelling of a path that reaches the same entry of the same folder: the
// path resolved as above, its folder made absolute, with ".", ".." and doubled separators
// taken out and folder links followed. The last name stays as resolved even where it is a link
// itself, as the files beside an entry are those of its own folder. A folder that cannot be
// looked at leaves the path as resolved.
std::string CanonicalEntryPath(const std::string& path);

// The path a new file should take: its folders resolved as above, its name the spelling of
// an existing file that differs only in case, else the name as given.
std::string ResolvePathForCreate(const std::string& path);

// Whether a regular file of the name exists in some spelling. In a scope whose listing of the
// folder settles the name (it holds it as spelt, or no spelling of it), the listing answers.
bool RegularFileExists(const std::string& path);

// Files (not folders) in the pattern's folder whose names match the pattern's last
// component, as full paths sorted by name. The folder part may not hold wildcards.
std::vector<std::string> FindFiles(const std::string& pattern);

// Turns every backslash of a path (as stored in files and settings) into '/'.
std::string NormaliseSeparators(std::string path);
