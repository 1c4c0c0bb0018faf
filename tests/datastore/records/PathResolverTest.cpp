/*
 * Tests of the path helpers that let mixed-case record file names be found on a case-sensitive
 * disk. Each component of a path is matched against the names its folder holds regardless of case,
 * an exact spelling is preferred, and a path that matches nothing comes back as given. While a
 * ScopedFolderListings object lives, lookups reuse the first listing taken of each folder, and a
 * FolderListingMemo can carry such listings from one scope to the next while the folder is
 * unchanged. FindFiles, RegularFileExists, ResolvePathForCreate and CanonicalEntryPath are checked
 * the same way, many of them both inside and outside a scope.
 */
#include "datastore/records/PathResolver.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <gtest/gtest.h>

#include "support/ScopedCurrentFolder.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

// Each test starts from Site1 holding a sub folder, four record-like names in two spellings and
// two extensions, and one other file; the names differ in case so that case-blind matches and
// their sort order can be told apart.
class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // create_directories makes Site1 and its sub folder in one call; sub is the folder used to
        // show that folders are never reported as files.
        fs::create_directories(dir / "Site1/sub");
        for (const char* name : {"Site1/A0001001.01H", "Site1/a0002001.01h", "Site1/A0001001.01D", "Site1/B0001001.01H",
                                 "Site1/notes.txt"})
            dir.WriteBytes(name, {1});
    }
    TempDir dir;
};

TEST_F(PathResolverTest, ResolvesEveryComponentWithoutRegardToCase)
{
    // Both the folder and the file component are spelt otherwise than on disk, and the result
    // carries the disk spelling of each.
    EXPECT_EQ(ResolveExistingPath(dir / "SITE1/a0001001.01h"), dir / "Site1/A0001001.01H");
    EXPECT_EQ(ResolveExistingPath(dir / "site1/SUB"), dir / "Site1/sub");
    EXPECT_EQ(ResolveExistingPath(dir / "Site1/A0001001.01H"), dir / "Site1/A0001001.01H");
    // Nothing matches: the path comes back as given.
    EXPECT_EQ(ResolveExistingPath(dir / "site1/missing.dat"), dir / "site1/missing.dat");
    // Once a folder component matches nothing, the rest of the path is kept as given too.
    EXPECT_EQ(ResolveExistingPath(dir / "nosuch/A0001001.01H"), dir / "nosuch/A0001001.01H");
}

TEST_F(PathResolverTest, NameInAFolderSpeltAsOnDiskIsMatchedThere)
{
    // Only the file component differs from the disk here; the folder is already spelt as on disk.
    EXPECT_EQ(ResolveExistingPath(dir / "Site1/a0001001.01h"), dir / "Site1/A0001001.01H");
    EXPECT_EQ(ResolveExistingPath(dir / "Site1/missing.dat"), dir / "Site1/missing.dat");
}

// Inside a scope a folder is listed once: names added later are found only by their exact
// spelling until the scope ends.
TEST_F(PathResolverTest, ScopedListingsListEachFolderOnce)
{
    {
        const ScopedFolderListings listings;
        EXPECT_EQ(FindFiles(dir / "Site1/A???????.01H").size(), 2u);
        // This file is written after the listing was taken, so the next count is still 2.
        dir.WriteBytes("Site1/A0003001.01H", {1});
        EXPECT_EQ(FindFiles(dir / "Site1/A???????.01H").size(), 2u);
        // The kept listing holds no name that this spelling could match, so the path is returned
        // unchanged.
        EXPECT_EQ(ResolveExistingPath(dir / "Site1/a0003001.01h"), dir / "Site1/a0003001.01h");
        EXPECT_EQ(ResolveExistingPath(dir / "Site1/A0003001.01H"), dir / "Site1/A0003001.01H");
        {
            // A nested scope takes a listing of its own, which now counts the new file.
            const ScopedFolderListings inner;
            EXPECT_EQ(FindFiles(dir / "Site1/A???????.01H").size(), 3u);
        }
        EXPECT_EQ(FindFiles(dir / "Site1/A???????.01H").size(), 2u) << "the outer scope's listing is back";
    }
    // With no scope left, the disk is listed again and the lower-case spelling finds the new file.
    EXPECT_EQ(ResolveExistingPath(dir / "Site1/a0003001.01h"), dir / "Site1/A0003001.01H");
    EXPECT_EQ(FindFiles(dir / "Site1/A???????.01H").size(), 3u);
}

// A memo hands a later scope the listing of a folder only while the folder stands as it was
// listed; every change of its entries is seen, also after the folder stood unchanged a while.
class PathResolverSlow : public PathResolverTest {};

// The cases run in order on the same folder, so each change starts from what the earlier ones
// left; every round compares a scoped search backed by the memo with a search made outside any
// scope.
TEST_F(PathResolverSlow, AListingKeptBetweenScopesSeesEveryChangeOfTheFolder)
{
    struct Case {
        const char* change;
        std::function<void(const fs::path&)> make;
    };
    // ?0* matches names whose second letter is 0, so notes.txt lies outside it until it is renamed
    // to A0004001.01H. The spelling change keeps a name that is the same case-blind, and the last
    // change keeps the name but turns it into a folder, which FindFiles leaves out.
    const Case cases[] = {
        {"a file added", [](const fs::path& site) { std::ofstream(site / "A0003001.01H") << 'x'; }},
        {"a file removed", [](const fs::path& site) { fs::remove(site / "B0001001.01H"); }},
        {"a file renamed", [](const fs::path& site) { fs::rename(site / "notes.txt", site / "A0004001.01H"); }},
        {"a spelling changed", [](const fs::path& site) { fs::rename(site / "a0002001.01h", site / "A0002001.01H"); }},
        {"a file replaced by a folder", [](const fs::path& site) {
             fs::remove(site / "A0001001.01D");
             fs::create_directory(site / "A0001001.01D");
         }},
    };
    const fs::path site = dir / "Site1";
    FolderListingMemo memo;
    // Each call opens a new scope on the same memo, so a listing can reach a later call only
    // through the memo.
    const auto scoped = [&] {
        const ScopedFolderListings listings(memo);
        return FindFiles(site / "?0*");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the coarsest file time step
        EXPECT_EQ(scoped(), FindFiles(site / "?0*"));
        // Nothing has changed since the first search, so this scoped search may be answered from
        // the memo.
        EXPECT_EQ(scoped(), FindFiles(site / "?0*")) << "kept";
        c.make(site);
        // After the change the memo must not hand back the earlier listing.
        EXPECT_EQ(scoped(), FindFiles(site / "?0*"));
    }
}

TEST_F(PathResolverTest, RegularFileExistsInAnySpellingAndAFolderIsNoFile)
{
    struct Case {
        const char* path;
        bool exists;
    };
    // A0002001.01H exists only as a0002001.01h, and sub is a folder, so it does not count as a
    // regular file.
    const Case cases[] = {{"Site1/A0001001.01H", true}, {"site1/a0001001.01h", true}, {"Site1/A0002001.01H", true},
                          {"Site1/sub", false},          {"Site1/missing.dat", false}, {"nosuch/A0001001.01H", false}};
    for (bool scoped : {false, true}) {
        // The optional lets the scope exist only in the scoped pass and end with that pass.
        std::optional<ScopedFolderListings> listings;
        if (scoped) {
            listings.emplace();
            // The whole of Site1 is listed before the checks, so they are answered with a listing
            // already in place.
            FindFiles(dir / "Site1/*");
        }
        for (const Case& c : cases) EXPECT_EQ(RegularFileExists(dir / c.path), c.exists) << c.path << " " << scoped;
    }
}

// A listing that settles a name answers for it; one that holds only another spelling does not.
TEST_F(PathResolverTest, RegularFileExistsTrustsTheListingOfTheScope)
{
    const ScopedFolderListings listings;
    FindFiles(dir / "Site1/*");
    // These three changes come after the listing: a file added, a listed file removed, and a
    // listed file renamed away from its only spelling.
    dir.WriteBytes("Site1/A0003001.01H", {1});
    fs::remove(dir / "Site1/B0001001.01H");
    fs::rename(dir / "Site1/a0002001.01h", dir / "Site1/a0002001.old");
    EXPECT_FALSE(RegularFileExists(dir / "Site1/A0003001.01H")) << "listed in no spelling";
    EXPECT_TRUE(RegularFileExists(dir / "Site1/B0001001.01H")) << "listed as spelt";
    EXPECT_FALSE(RegularFileExists(dir / "Site1/A0002001.01H")) << "listed only in another spelling: the disk answers";
}

TEST_F(PathResolverTest, ExactSpellingWinsOverACaseVariant)
{
    // A second file that differs only in case; each spelling then resolves to itself rather than
    // to the other.
    dir.WriteBytes("Site1/NOTES.TXT", {2});
    EXPECT_EQ(ResolveExistingPath(dir / "Site1/NOTES.TXT"), dir / "Site1/NOTES.TXT");
    EXPECT_EQ(ResolveExistingPath(dir / "Site1/notes.txt"), dir / "Site1/notes.txt");
}

TEST_F(PathResolverTest, CreateTakesAnExistingSpellingElseTheGivenName)
{
    // The file exists as a0002001.01h, so that spelling is taken along with the folder's.
    EXPECT_EQ(ResolvePathForCreate(dir / "SITE1/A0002001.01H"), dir / "Site1/a0002001.01h");
    // No entry matches this name, so it is kept as given under the resolved folder.
    EXPECT_EQ(ResolvePathForCreate(dir / "SITE1/New0001.01H"), dir / "Site1/New0001.01H");
}

// Every spelling that reaches one entry of one folder gives one text; an entry that is a link
// keeps its own name, as the files beside it are those of its folder.
TEST_F(PathResolverTest, EverySpellingOfAnEntryGivesOneCanonicalText)
{
    // The link target is relative, so the link points at Site1 beside it.
    fs::create_directory_symlink("Site1", dir / "Link");
    // A file link inside Site1 to A0001001.01D; as the last component it keeps its own name in the
    // canonical text.
    fs::create_symlink("A0001001.01D", dir / "Site1/A0009001.01D");
    // The temporary folder's own path is made canonical as well, since it may itself be reached
    // through a link, and the expected texts are built on it.
    const std::string site = fs::canonical(dir.path()).string() + "/Site1";
    const struct {
        std::string spelling, canonical;
    } cases[] = {
        {dir / "Site1/A0001001.01D", site + "/A0001001.01D"},
        {dir / "Site1/./A0001001.01D", site + "/A0001001.01D"},
        {dir / "Site1//A0001001.01D", site + "/A0001001.01D"},
        {dir / "Site1/sub/../A0001001.01D", site + "/A0001001.01D"},
        {dir / "Link/A0001001.01D", site + "/A0001001.01D"},
        {dir / "LINK/../site1/a0001001.01d", site + "/A0001001.01D"},
        {dir / "Link/A0009001.01D", site + "/A0009001.01D"},
        {dir / "Link/missing.dat", site + "/missing.dat"},
        {dir / "Link/sub/.", site + "/sub"},
    };
    for (const auto& c : cases) EXPECT_EQ(CanonicalEntryPath(c.spelling), c.canonical) << c.spelling;
    // Relative spellings are taken from the current folder, which is reached here through the
    // link.
    const ScopedCurrentFolder here(dir / "Link");
    EXPECT_EQ(CanonicalEntryPath("a0001001.01d"), site + "/A0001001.01D");
    EXPECT_EQ(CanonicalEntryPath("../Site1/A0001001.01D"), site + "/A0001001.01D");
}

// Also inside a scope, where a folder spelt otherwise than on disk is listed (as empty) first.
TEST_F(PathResolverTest, FindFilesMatchesWildcardsCaseBlindAndSortsByName)
{
    fs::create_directories(dir / "Empty");
    for (bool scoped : {false, true}) {
        SCOPED_TRACE(scoped ? "scoped" : "unscoped");
        std::optional<ScopedFolderListings> listings;
        if (scoped) listings.emplace();
        // Results carry the disk spelling of the folder and are sorted by bytes: upper-case A and
        // B come before lower-case a, as the next check shows with B0001001.01H ahead of
        // a0002001.01h.
        std::vector<std::string> expected = {dir / "Site1/A0001001.01D", dir / "Site1/A0001001.01H",
                                             dir / "Site1/a0002001.01h"};
        EXPECT_EQ(FindFiles(dir / "site1/A???????.01?"), expected);
        EXPECT_EQ(FindFiles(dir / "Site1/*.??H"),
                  (std::vector<std::string>{dir / "Site1/A0001001.01H", dir / "Site1/B0001001.01H",
                                            dir / "Site1/a0002001.01h"}));
        // Folders are not files.
        EXPECT_EQ(FindFiles(dir / "Site1/s*"), std::vector<std::string>{});
        // A missing folder gives no names rather than an error.
        EXPECT_TRUE(FindFiles(dir / "missing/*").empty());
        EXPECT_TRUE(FindFiles(dir / "empty/*").empty());
    }
}

TEST(WildcardMatchTest, MatchesQuestionMarksAndStars)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*", "", true},         {"*", "abc", true},      {"a?c", "ABC", true},   {"a?c", "ac", false},
        {"*.??H", "x.01h", true}, {"*.??H", "x.1h", false}, {"a*b*c", "axxbyyc", true}, {"a*b*c", "axxbyy", false},
        {"", "a", false},        {"abc", "abcd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(NormaliseSeparatorsTest, TurnsBackslashesIntoSlashes)
{
    EXPECT_EQ(NormaliseSeparators("data\\site\\A0001001.01H"), "data/site/A0001001.01H");
}
