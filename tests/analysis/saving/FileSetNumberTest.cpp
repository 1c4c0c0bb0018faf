// The number of a new file set in a site folder.
#include "analysis/saving/FileSetNumber.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace {

TEST(FileSetNumberTest, OneAboveTheNewestOfTheLetterAmongEveryFileOfASet)
{
    struct Case {
        const char* what;
        std::vector<const char*> files;
        char letter;
        NewFileSetNumber::Result result;
        int number;
        const char* taken;
    };
    // The expected number is one above the highest set number among the letter's files. For
    // example, A0001, A0007 and A0003 give 8, and A9999 gives 10000 with usedUp.
    const Case cases[] = {
        {"an empty folder", {}, 'A', NewFileSetNumber::free, 1, ""},
        {"headers", {"A0001001.01H", "A0007001.02H", "A0003001.01H"}, 'A', NewFileSetNumber::free, 8, ""},
        {"other letters do not count", {"A0002001.01H", "M0040001.01H", "U0100001.01D"}, 'A', NewFileSetNumber::free, 3, ""},
        {"letter case does not matter", {"a0005001.01h", "A0002001.01H"}, 'A', NewFileSetNumber::free, 6, ""},
        {"an orphan data piece counts", {"A0002001.01H", "A0004002.01D"}, 'A', NewFileSetNumber::free, 5, ""},
        {"status and annotation files count", {"U0002001.01H", "U0003001.01S", "U0004001.03t"}, 'U', NewFileSetNumber::free, 5, ""},
        {"channel 00 counts", {"U0009001.00H"}, 'U', NewFileSetNumber::free, 10, ""},
        {"other files do not", {"A0009001.01X", "A00090011.01H", "R1234567.mmo"}, 'A', NewFileSetNumber::free, 1, ""},
        {"a stray file of the new number", {"A0002001.01H", "a0003001.01d.bak"}, 'A', NewFileSetNumber::taken, 3,
         "a0003001.01d.bak"},
        {"used up", {"A9999001.01H"}, 'A', NewFileSetNumber::usedUp, 10000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Every file holds the same single byte, so the cases differ only by their names.
        for (const char* name : c.files) dir.WriteBytes(name, {1});
        const NewFileSetNumber found = FindNewFileSetNumber(dir.path(), c.letter);
        EXPECT_EQ(found.result, c.result);
        EXPECT_EQ(found.number, c.number);
        // takenPath is checked only for taken results. It names a stray file whose name starts
        // with the new set's name, even with an extra suffix.
        if (c.result == NewFileSetNumber::taken && *c.taken) {
            EXPECT_EQ(found.takenPath, dir / c.taken);
        }
    }
}

}  // namespace
