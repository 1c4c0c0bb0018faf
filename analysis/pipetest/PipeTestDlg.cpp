/*
 * Collects the inputs of a pipe test: location, start and reached moments, pipe material and air
 * content, and shows the correction factor. The constructor proposes the moments from
 * FindPressureRise, fills the material list and then the air-content list, which depends on the
 * material, and connects the change signals last. accept() reads the pickers back by their object
 * names and hands the choice to RunPipeTest. The dialog serves as its own IPipeTestQuestions,
 * opening the prediction and reason dialogs, unless the caller passes other questions. A finished
 * run's result is kept until TakeResult.
 */
#include "analysis/pipetest/PipeTestDlg.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "analysis/dialogs/DatePickers.h"
#include "analysis/dialogs/DialogButtons.h"
#include "analysis/dialogs/WordText.h"
#include "analysis/pipetest/PipeTestCommentDlg.h"
#include "analysis/pipetest/PipeTestPredictionDlg.h"
#include "analysis/pipetest/PipeTestReportRows.h"
#include "datastore/words/TextFormat.h"
#include "datastore/words/WordTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/window/GraphWnd.h"

namespace {

constexpr int kOkWord = 0;
constexpr int kCancelWord = 1;
constexpr int kLocationWord = 128;
constexpr int kCaptionWord = 1112;
constexpr int kGroupWord = 1118;
constexpr int kStartWord = 1119;
constexpr int kReachedWord = 1120;
constexpr int kMaterialWord = 1121;
constexpr int kCorrectionWord = 1124;
constexpr int kExplanationWord = 1393;
constexpr int kAirContentWord = 1462;

// A UTC time spec keeps the shown time and date free of the local zone. Time pickers show
// HH:mm:ss, and date pickers show dd/MM/yyyy with a calendar popup.
QDateTimeEdit* Picker(const char* name, bool timeFormat, QWidget* parent)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(name);
    picker->setTimeSpec(Qt::UTC);
    if (timeFormat) {
        picker->setDisplayFormat("HH:mm:ss");
    } else {
        picker->setDisplayFormat("dd/MM/yyyy");
        picker->setCalendarPopup(true);
    }
    return picker;
}

}  // namespace

// When questions is null, questions_ refers to this dialog, so RunPipeTest calls the private
// AskPredictionConstraint and AskReason below. texts_ is built before the widgets because
// MaterialName and AirContentItems read it.
CPipeTestDlg::CPipeTestDlg(CGraphWnd& window, const CGraphSeries& series, int slot, const CWordTable& words,
                           IPrompts& prompts, const SeriesSettings& settings, IPipeTestQuestions* questions,
                           QWidget* parent)
    : QDialog(parent),
      series_(series),
      words_(words),
      prompts_(prompts),
      settings_(settings),
      questions_(questions ? *questions : *this),
      texts_(window.Labels(), window.Presentation(), slot, words),
      location_(new QLineEdit(this)),
      materials_(new QComboBox(this)),
      airContents_(new QComboBox(this)),
      correctionLabel_(new QLabel(this)),
      correctionValue_(new QLabel(this))
{
    const SeriesValues& values = series.Values();
    auto word = [&](int n) { return CodePageText(words.GetText(n)); };
    auto label = [&](int n, const char* name, QWidget* parent) {
        auto* l = new QLabel(word(n), parent);
        l->setObjectName(name);
        return l;
    };
    setWindowTitle(word(kCaptionWord));
    auto* group = new QGroupBox(word(kGroupWord), this);
    group->setObjectName("1147");
    location_->setObjectName("1124");
    location_->setText(CodePageText(values.name));
    // Each moment has a time picker and a date picker. accept() looks them up by these object
    // names, so the names must stay in step with it.
    auto* startTime = Picker("1062", true, group);
    auto* startDate = Picker("1065", false, group);
    auto* reachedTime = Picker("1063", true, group);
    auto* reachedDate = Picker("1066", false, group);
    materials_->setObjectName("1135");
    airContents_->setObjectName("1136");
    correctionLabel_->setObjectName("1111");
    correctionLabel_->setText(word(kCorrectionWord));
    correctionValue_->setObjectName("1152");
    auto* explanation = new QPlainTextEdit(word(kExplanationWord), this);
    explanation->setObjectName("1257");
    explanation->setReadOnly(true);
    explanation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    explanation->setFixedHeight(explanation->fontMetrics().lineSpacing() * 3 + 12);

    auto* grid = new QGridLayout(group);
    grid->addWidget(label(kLocationWord, "1148", group), 0, 0);
    grid->addWidget(location_, 0, 1, 1, 2);
    grid->addWidget(label(kStartWord, "1149", group), 1, 0);
    grid->addWidget(startTime, 1, 1);
    grid->addWidget(startDate, 1, 2);
    grid->addWidget(label(kReachedWord, "1150", group), 2, 0);
    grid->addWidget(reachedTime, 2, 1);
    grid->addWidget(reachedDate, 2, 2);
    grid->addWidget(label(kMaterialWord, "1151", group), 3, 0);
    grid->addWidget(materials_, 3, 1, 1, 2);
    grid->addWidget(label(kAirContentWord, "1279", group), 4, 0);
    grid->addWidget(airContents_, 4, 1, 1, 2);
    grid->addWidget(correctionLabel_, 5, 0);
    grid->addWidget(correctionValue_, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    QDialogButtonBox* buttons = MakeDialogButtons(*this, word(kOkWord), word(kCancelWord));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(explanation);
    layout->addWidget(buttons);
    // The width is fixed at 420 and the height follows the layout.
    resize(420, sizeHint().height());

    // The proposed start is the first sample of the strictly rising run before the first highest
    // value, and the proposed reached time is that value. An empty series proposes its start for
    // both. The seconds are narrowed to int32_t for the pickers.
    const PressureRise rise = FindPressureRise(PipeTestSeries{values.values, values.start, values.interval});
    SetPickerFromSeconds(int32_t(rise.start), startTime, true);
    SetPickerFromSeconds(int32_t(rise.start), startDate, false);
    SetPickerFromSeconds(int32_t(rise.reached), reachedTime, true);
    SetPickerFromSeconds(int32_t(rise.reached), reachedDate, false);
    // Each item's data is the material number, and Material() reads this data rather than the list
    // position.
    for (int material = 0; material < kPipeMaterials; ++material)
        materials_->addItem(CodePageText(MaterialName(material, texts_)), material);
    materials_->setCurrentIndex(0);
    // The air-content list is filled only after the material is set, because its items depend on
    // the material.
    FillAirContentCombo();
    airContents_->setCurrentIndex(0);
    UpdateCorrectionFactor();

    // Connected last, so the initial filling and selection above do not call the handlers.
    connect(materials_, &QComboBox::currentIndexChanged, this, &CPipeTestDlg::OnMaterialChange);
    connect(airContents_, &QComboBox::currentIndexChanged, this, &CPipeTestDlg::OnAirContentChange);
}

CPipeTestDlg::~CPipeTestDlg() = default;

// Reads the current item's data. With no current item the invalid QVariant gives 0.
int CPipeTestDlg::Material() const { return materials_->currentData().toInt(); }

int CPipeTestDlg::AirContent() const { return airContents_->currentData().toInt(); }

void CPipeTestDlg::FillAirContentCombo()
{
    // The blocker keeps clear() and addItem() from calling OnAirContentChange while the list is
    // half built. Callers select an item and update the factor afterwards.
    const QSignalBlocker blocker(airContents_);
    airContents_->clear();
    for (const auto& [text, choice] : AirContentItems(Material(), texts_))
        airContents_->addItem(CodePageText(text), choice);
}

void CPipeTestDlg::OnMaterialChange()
{
    // The position, not the choice value, is kept when the new list is long enough. Position 2 on
    // a list of two items falls back to 0.
    const int position = airContents_->currentIndex();
    FillAirContentCombo();
    airContents_->setCurrentIndex(position < airContents_->count() ? position : 0);
    // Called directly because the index may not change; then no signal fires and
    // OnAirContentChange would not run.
    UpdateCorrectionFactor();
}

void CPipeTestDlg::OnAirContentChange() { UpdateCorrectionFactor(); }

void CPipeTestDlg::UpdateCorrectionFactor()
{
    // The factor depends only on the material (0.4 for materials 0 to 2, otherwise 0), while its
    // visibility also depends on the air content. It is shown with three decimals, e.g. "0.400".
    correctionFactor_ = CorrectionFactorOf(Material());
    correctionValue_->setText(CodePageText(FormatText("%.3f", {correctionFactor_})));
    const bool shown = CorrectionFactorShown(Material(), AirContent());
    correctionLabel_->setVisible(shown);
    correctionValue_->setVisible(shown);
}

void CPipeTestDlg::accept()
{
    PipeTestChoice choice;
    choice.material = Material();
    choice.airContent = AirContent();
    choice.airContentText = CodePageBytes(airContents_->currentText());
    // Each moment in seconds is the time of day from one picker plus the day's seconds from the
    // other.
    choice.start = int64_t(GetDlgItemPickerTimeOfDay(this, "1062")) + GetDlgItemPickerDaySeconds(this, "1065");
    choice.reached = int64_t(GetDlgItemPickerTimeOfDay(this, "1063")) + GetDlgItemPickerDaySeconds(this, "1066");
    choice.location = CodePageBytes(location_->text());
    const AnalysisRunServices services{words_, prompts_, settings_, nullptr, {}};
    PipeTestOutcome outcome = RunPipeTest({series_, texts_}, choice, services, questions_);
    // When the run is not done, the dialog stays open and result_ keeps its earlier value.
    if (!outcome.done) return;
    result_ = std::move(outcome.result);
    QDialog::accept();
}

// Returns false on Cancel and leaves constraint unchanged; otherwise it gives 0 or 1 from the
// prediction dialog.
bool CPipeTestDlg::AskPredictionConstraint(int& constraint)
{
    CPipeTestPredictionDlg dialog(words_, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    constraint = dialog.Constraint();
    return true;
}

// Returns false on Cancel and leaves reason unchanged. The comment dialog accepts only a reason
// with at least two letters or digits.
bool CPipeTestDlg::AskReason(std::string& reason)
{
    CPipeTestCommentDlg dialog(words_, prompts_, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    reason = dialog.Reason();
    return true;
}
