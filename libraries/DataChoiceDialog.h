#pragma once
// The choice of the data to open, on three tabs: a site's logger data for a period, a
// function data set, or one logger file set of a site.
#include <QDialog>
#include <vector>

#include "libraries/DataChoiceCatalog.h"
#include "libraries/DataRequest.h"

class CWordTable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

class CDataChoiceDialog : public QDialog {
    Q_OBJECT
public:
    enum Tab { siteTab = 0, functionTab = 1, fileTab = 2 };

    // The request and kind of the previous choice; `flags` as the caller passes them in.
    CDataChoiceDialog(const CWordTable& words, const CDataChoiceCatalog& catalog, DataRequestKind kind, const DataRequest& request,
                      int32_t flags, QWidget* parent = nullptr);

    // Valid after the dialog ended with OK.
    DataRequestKind Kind() const { return kind_; }
    const DataRequest& Request() const { return request_; }
    const DataRequestResult& Result() const { return result_; }
    int CurrentTab() const;
    void SetCurrentTab(int tab);

    void accept() override;

private:
    const CWordTable& words_;
    QWidget* MakeSiteTab();
    QWidget* MakeFunctionTab();
    QWidget* MakeFileTab();
    QWidget* MakePeriodBox();
    void FillSites(QComboBox* zones, QListWidget* sites);
    void FillChannels();
    void FillFunctionSets();
    void FillFileSets();
    void ShowRequest();
    void UpdateOk();
    // The period, kinds, averaging and window choices into the request.
    void StorePeriod();

    const CDataChoiceCatalog& catalog_;
    std::vector<CatalogEntry> zones_;
    std::vector<FileSetEntry> fileSets_;
    DataRequestKind kind_;
    DataRequest request_;
    DataRequestResult result_;

    QTabWidget* tabs_ = nullptr;
    QPushButton* ok_ = nullptr;
    QComboBox* siteZone_ = nullptr;
    QListWidget* sites_ = nullptr;
    QComboBox* channel_ = nullptr;
    QComboBox* periodType_ = nullptr;
    QSpinBox* count_ = nullptr;
    QDateEdit* referenceDate_ = nullptr;
    std::vector<QCheckBox*> dataKinds_;
    QCheckBox* averaging_ = nullptr;
    QSpinBox* averageHours_ = nullptr;
    QSpinBox* averageMinutes_ = nullptr;
    QSpinBox* averageSeconds_ = nullptr;
    QCheckBox* window_ = nullptr;
    QTimeEdit* windowStart_ = nullptr;
    QTimeEdit* windowEnd_ = nullptr;
    QComboBox* functionGroup_ = nullptr;
    QListWidget* functionSets_ = nullptr;
    QComboBox* fileZone_ = nullptr;
    QListWidget* fileSites_ = nullptr;
    QListWidget* fileSetList_ = nullptr;
    QCheckBox* watchFile_ = nullptr;
    QCheckBox* annotations_ = nullptr;
};
