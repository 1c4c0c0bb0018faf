#pragma once
// The transducer editor of one channel: sensor type with the fields of its record layout,
// calibration, channel text, sign option, unit category and the four alarm levels. OK takes
// the fields into the records and repairs the channel configuration.
#include <QDialog>
#include <array>
#include <vector>

#include "libraries/TransducerEdit.h"

class CWordTable;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QStackedWidget;

class CTransducerDlg : public QDialog {
    Q_OBJECT
public:
    // A channel whose type may not change keeps its sensor type.
    CTransducerDlg(const CWordTable& words, const TransducerRecords& records, std::vector<UnitCategoryChoice> categories, bool typeChangeable,
                   QWidget* parent = nullptr);

    const TransducerRecords& Records() const { return records_; }

    void accept() override;

private:
    const CWordTable& words_;
    struct LayoutPage {
        QWidget* page = nullptr;
        std::vector<std::pair<TransducerNumberField, QLineEdit*>> numbers;
    };

    QLineEdit* NumberEdit(const QString& name, float value);
    void BuildLayoutPage(ChannelConfig::Layout layout);
    void OnSensorTypeChosen(int index);
    // The fields of the record's layout from the record.
    void ShowConfig();
    // False, with the focus on the first field that does not hold a number.
    bool TakeFields();

    TransducerRecords records_;
    std::vector<UnitCategoryChoice> categories_;
    QComboBox* sensorType_ = nullptr;
    QStackedWidget* layoutPages_ = nullptr;
    std::array<LayoutPage, 3> pages_;
    QCheckBox* inches_ = nullptr;
    QCheckBox* divideBy1000_ = nullptr;
    QCheckBox* calibrate_ = nullptr;
    QLineEdit* gain_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QLineEdit* channelText_ = nullptr;
    QComboBox* sign_ = nullptr;
    QComboBox* category_ = nullptr;
    std::array<QCheckBox*, kAlarmCount> alarmOn_{};
    std::array<QLineEdit*, kAlarmCount> alarmLevel_{};
};
