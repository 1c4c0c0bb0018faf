/*
 * Implements the logger-parameter calls without a logger protocol. Both download calls import the
 * logger file sets of a folder the user chooses, the upload wizard only reports that no protocol
 * exists, and the upload check does nothing. The folder chooser is passed in, or else a Qt
 * directory dialog is used. The last folder chosen is kept in the caller's context block as the
 * start of the next choice. Failures reach the user through the prompts as word-table texts with
 * the failing name filled in.
 */
#include "libraries/LoggerFileImportLibrary.h"

#include <QFileDialog>
#include <filesystem>

#include "datastore/services/Prompts.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "libraries/GuiText.h"
#include "libraries/HeaderParamsDialog.h"
#include "libraries/LibraryContext.h"

namespace {

constexpr int kWordChooseFolder = 404;
constexpr int kWordNoFileSet = 405;
constexpr int kWordUnreadableHeader = 406;
constexpr int kWordUnsafeSiteCode = 407;
constexpr int kWordNoSiteFolder = 408;
constexpr int kWordNumbersUsedUp = 409;
constexpr int kWordCopyFailed = 410;
constexpr int kWordNameNotWritten = 411;
constexpr int kWordDownloadCaption = 412;
constexpr int kWordNoProtocol = 413;
constexpr int kWordHeaderUnreadable = 428;

}  // namespace

CLoggerFileImportLibrary::CLoggerFileImportLibrary(const CWordTable& words, IPrompts& prompts, FolderChooser chooser)
    : words_(words), prompts_(prompts), chooser_(std::move(chooser))
{
    // A chooser passed in is kept as given.
    if (chooser_) return;
    // The default captures this, so it is valid only while the library lives; getExistingDirectory
    // gives an empty path on cancel, which Import takes as a cancel.
    chooser_ = [this](QWidget* parent, const std::string& startFolder) {
        return QFileDialog::getExistingDirectory(parent, LibraryWord(words_, kWordChooseFolder),
                                                 QString::fromStdString(startFolder))
            .toStdString();
    };
}

std::string ImportFailureText(const CWordTable& words, const ImportReport& report)
{
    // The pointer stays valid while the report lives, which covers every use below.
    const char* name = report.failedName.c_str();
    switch (report.outcome) {
    case ImportOutcome::imported: return {};
    case ImportOutcome::noFileSet: return words.GetText(kWordNoFileSet);
    case ImportOutcome::unreadableHeader: return FormatText(words.GetText(kWordUnreadableHeader), {name});
    case ImportOutcome::unsafeSiteCode: return FormatText(words.GetText(kWordUnsafeSiteCode), {name});
    case ImportOutcome::noSiteFolder: return FormatText(words.GetText(kWordNoSiteFolder), {name});
    case ImportOutcome::numbersUsedUp: return FormatText(words.GetText(kWordNumbersUsedUp), {name});
    case ImportOutcome::copyFailed:
        // A failed copy fills three arguments: the file's name, the site folder and the system's
        // error text.
        return FormatText(words.GetText(kWordCopyFailed), {name, report.failedFolder.c_str(), report.errorText.c_str()});
    case ImportOutcome::nameNotWritten: return FormatText(words.GetText(kWordNameNotWritten), {name});
    }
    // Reached only by an outcome value outside the cases above, which gets an empty text.
    return {};
}

int CLoggerFileImportLibrary::Import(QWidget* frame, void* context, const LoggerParamSettings& settings)
{
    LibraryContext& block = ContextOf(context);
    const std::string folder = chooser_(frame, block.lastImportFolder);
    // A cancel changes nothing, not even the remembered folder.
    if (folder.empty()) return 0;
    // Remembered before importing, so after a failure the next choice starts in the same folder.
    block.lastImportFolder = folder;
    const ImportReport report = ImportLoggerFileSets(folder, settings.import);
    if (report.outcome != ImportOutcome::imported) {
        // Every failure is shown once with the download caption, and the call reports nothing
        // downloaded.
        prompts_.Error(ImportFailureText(words_, report), words_.GetText(kWordDownloadCaption));
        return 0;
    }
    return 1;
}

int CLoggerFileImportLibrary::QuilletWizardDownload(QWidget* frame, void* context, const uint8_t*,
                                                    const LoggerParamSettings& settings, const IIconList*, int, int)
{
    return Import(frame, context, settings);
}

int CLoggerFileImportLibrary::QuilletAdvancedDownload(QWidget* frame, void* context, const uint8_t*,
                                                      const LoggerParamSettings& settings, const IIconList*,
                                                      AdvancedDownloadParams*, int, int)
{
    return Import(frame, context, settings);
}

int CLoggerFileImportLibrary::QuilletWizardUpload(QWidget*, void*, const uint8_t*, const LoggerParamSettings&,
                                                  const IIconList*, int, int)
{
    // Always fails with the no-protocol message, whatever the arguments.
    prompts_.Error(words_.GetText(kWordNoProtocol), words_.GetText(kWordDownloadCaption));
    return 0;
}

int CLoggerFileImportLibrary::QuilletDisplayParamsFromDataHeaderFile(QWidget* frame, void*, const uint8_t*,
                                                                     const LoggerParamSettings& settings,
                                                                     const IIconList*, std::string headerPath,
                                                                     int32_t start)
{
    LoggerHeader header;
    // An unreadable header is reported with its path and no dialog is shown.
    if (!ReadLoggerHeader(headerPath, header)) {
        prompts_.Error(FormatText(words_.GetText(kWordHeaderUnreadable), {headerPath}),
                       words_.GetText(kWordDownloadCaption));
        return 0;
    }
    CHeaderParamsDialog dialog(words_, HeaderParamRows(header, start, settings.dateOrder), frame);
    // The dialog's result is ignored; showing it counts as success.
    dialog.exec();
    return 1;
}

int CLoggerFileImportLibrary::CheckPromptPerformFTP2ToVellquayUpload(QWidget*, void*, const uint8_t*,
                                                                      const LoggerParamSettings&, const IIconList*)
{
    // Always 0, without prompting.
    return 0;
}
