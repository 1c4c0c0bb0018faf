#pragma once
// A test suite over the demo site's files: they are written once, into a folder of their own,
// before the suite's first test and removed after its last. A fixture derives from it and
// checks DemoWritten() in its SetUp.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/EnglishWords.h"
#include "support/TempDir.h"
#include "tools/demodata/DemoData.h"

class DemoDataSuite : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<TempDir>();
        error_.clear();
        written_ = demo::WriteDemoDataFolder(folder_->path(), ScopedEnglishWords::BinFolder(), error_);
    }
    static void TearDownTestSuite() { folder_.reset(); }

protected:
    static bool DemoWritten() { return written_; }
    static const std::string& DemoError() { return error_; }
    static const std::string& DemoFolder() { return folder_->path(); }
    // For a test that adds its own files beside the demo site's.
    static TempDir& DemoFiles() { return *folder_; }

private:
    inline static std::unique_ptr<TempDir> folder_;
    inline static bool written_ = false;
    inline static std::string error_;
};
