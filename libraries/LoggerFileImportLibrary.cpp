#include "libraries/LoggerFileImportLibrary.h"

#include <QFileDialog>
#include <filesystem>

#include "datastore/services/Prompts.h"
#include "datastore/settings/AppConfig.h"
#include "datastore/settings/SettingsFromConfig.h"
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

std::string ChooseWithDialog(QWidget* parent, const std::string& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, LibraryWordText(kWordChooseFolder),
                                                             QString::fromStdString(startFolder));
    return folder.toStdString();
}

}  // namespace

CLoggerFileImportLibrary::CLoggerFileImportLibrary() : chooser_(ChooseWithDialog) {}

CLoggerFileImportLibrary::CLoggerFileImportLibrary(FolderChooser chooser) : chooser_(std::move(chooser)) {}

LoggerSetImportSettings ImportSettingsFromConfig(CAppConfig& config)
{
    LoggerSetImportSettings settings;
    settings.dataFolder = config.GetDataFolder();
    settings.widths = SiteCodeWidthsFromConfig(config);
    settings.source = DatabaseSourceFromConfig(config);
    settings.defaults = LocationDefaultsFromConfig(config);
    settings.lastDownloadPath = CAppConfig::GetLastDownloadFileName();
    return settings;
}

std::string ImportFailureText(const ImportReport& report)
{
    const char* name = report.failedName.c_str();
    switch (report.outcome) {
    case ImportOutcome::imported: return {};
    case ImportOutcome::noFileSet: return GetWord(kWordNoFileSet);
    case ImportOutcome::unreadableHeader: return FormatText(GetWord(kWordUnreadableHeader), {name});
    case ImportOutcome::unsafeSiteCode: return FormatText(GetWord(kWordUnsafeSiteCode), {name});
    case ImportOutcome::noSiteFolder: return FormatText(GetWord(kWordNoSiteFolder), {name});
    case ImportOutcome::numbersUsedUp: return FormatText(GetWord(kWordNumbersUsedUp), {name});
    case ImportOutcome::copyFailed: return FormatText(GetWord(kWordCopyFailed), {name});
    case ImportOutcome::nameNotWritten: return FormatText(GetWord(kWordNameNotWritten), {name});
    }
    return {};
}

int CLoggerFileImportLibrary::Import(QWidget* frame, void* context, CAppConfig& config)
{
    LibraryContext& block = ContextOf(context);
    const std::string folder = chooser_(frame, block.lastImportFolder);
    if (folder.empty()) return 0;
    block.lastImportFolder = folder;
    const ImportReport report = ImportLoggerFileSets(folder, ImportSettingsFromConfig(config));
    if (report.outcome != ImportOutcome::imported) {
        Prompts().Error(ImportFailureText(report), GetWord(kWordDownloadCaption));
        return 0;
    }
    return 1;
}

int CLoggerFileImportLibrary::QuilletWizardDownload(QWidget* frame, void* context, const uint8_t*, CAppConfig& config,
                                                    const IIconList*, int, int)
{
    return Import(frame, context, config);
}

int CLoggerFileImportLibrary::QuilletAdvancedDownload(QWidget* frame, void* context, const uint8_t*,
                                                      CAppConfig& config, const IIconList*, AdvancedDownloadParams*,
                                                      int, int)
{
    return Import(frame, context, config);
}

int CLoggerFileImportLibrary::QuilletWizardUpload(QWidget*, void*, const uint8_t*, CAppConfig&, const IIconList*, int,
                                                  int)
{
    Prompts().Error(GetWord(kWordNoProtocol), GetWord(kWordDownloadCaption));
    return 0;
}

int CLoggerFileImportLibrary::QuilletDisplayParamsFromDataHeaderFile(QWidget* frame, void*, const uint8_t*,
                                                                     CAppConfig& config, const IIconList*,
                                                                     std::string headerPath, int32_t start)
{
    LoggerHeader header;
    if (!ReadLoggerHeader(headerPath, header)) {
        Prompts().Error(FormatText(GetWord(kWordHeaderUnreadable), {headerPath}), GetWord(kWordDownloadCaption));
        return 0;
    }
    CHeaderParamsDialog dialog(HeaderParamRows(header, start, config.GetSystemSettings().U8(SystemSettings::kDateOrder)),
                               frame);
    dialog.exec();
    return 1;
}

int CLoggerFileImportLibrary::CheckPromptPerformFTP2ToVellquayUpload(QWidget*, void*, const uint8_t*, CAppConfig&,
                                                                      const IIconList*)
{
    return 0;
}
