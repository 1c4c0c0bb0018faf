#pragma once
// A write of several files of one folder that lands whole or not at all. The writers put
// every file into a staging folder beside the targets; Commit then moves each into place,
// first moving aside the file it replaces. Only regular files the user may write are replaced
// (CheckReplaceable); anything else at a target's name refuses the whole set before anything
// moves. When any step fails, the files moved in are taken out again and the replaced ones put
// back, so the folder holds what it held before. The staging folder is removed at the end,
// file by file: nothing the set did not make or replace is ever deleted. A set of new files
// replaces nothing: anything at a target's name refuses it.
#include <functional>
#include <string>
#include <vector>

// The system calls whose failures a test needs to bring about.
struct StagedWriteCalls {
    std::function<char*(char* nameTemplate)> makeFolder;  // as mkdtemp
    std::function<int(const char* path, int flags)> open;  // opening a staged file to sync it
    std::function<int(const char* from, const char* to)> rename;
};

enum class StagedLanding {
    replacing,     // a staged file replaces the regular file at its name
    newFilesOnly,  // a staged file lands only where nothing stands, in any spelling
};

class CStagedFileSet {
public:
    // Makes the staging folder inside `folder`; IsReady tells whether that worked.
    explicit CStagedFileSet(const std::string& folder, StagedWriteCalls calls = {},
                            StagedLanding landing = StagedLanding::replacing);
    ~CStagedFileSet();
    CStagedFileSet(const CStagedFileSet&) = delete;
    CStagedFileSet& operator=(const CStagedFileSet&) = delete;

    bool IsReady() const { return !staging_.empty() && error_ == 0; }
    const std::string& Folder() const { return folder_; }
    // Where writers put the files; each file there lands under its own name in Folder().
    const std::string& StagingFolder() const { return staging_; }
    std::string StagedPath(const std::string& name) const { return staging_ + "/" + name; }
    // Copies a file of the target folder into the staging folder, so that a writer that
    // changes a file in place changes the copy. False when the copy failed.
    bool StageCopy(const std::string& name);
    // Records a failure of a writer working in the staging folder, naming the file that
    // failed (a name in Folder()); Commit then lands nothing.
    void Fail(const std::string& name, int error);

    // Moves every staged file into place, all or none (see above). False, with FailedPath and
    // Error set, when anything failed.
    bool Commit();

    // The errno of the first failure, 0 while none.
    int Error() const { return error_; }
    // The file (in Folder()) or folder whose step failed first.
    const std::string& FailedPath() const { return failedPath_; }

private:
    struct Landing {
        std::string staged;
        std::string target;
        std::string aside;  // empty: the target did not exist
        bool movedAside = false;
        bool movedIn = false;
    };

    bool SetFailure(const std::string& path, int error);
    // 0 when the staged file may land at `target`, else the errno of the refusal.
    int LandingRefusal(const std::string& target) const;
    bool SyncStagedFile(const std::string& staged);
    void Undo(std::vector<Landing>& landings);
    void RemoveStaging();
    void RemoveFilesAndFolder(const std::string& folder);

    std::string folder_;
    std::string staging_;
    StagedWriteCalls calls_;
    StagedLanding landing_;
    int error_ = 0;
    std::string failedPath_;
    // A replaced file that could not be put back stays in the staging folder.
    bool keepReplaced_ = false;
};
