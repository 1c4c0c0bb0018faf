// The Derive Graph dialog and its two element dialogs driven as a user does, over scripted
// windows, prompts, lookup list and a recording target.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "../dialogs/FakeResultWindows.h"
#include "analysis/derive/DeriveGraphConfigDialog.h"
#include "analysis/derive/DeriveGraphElementsTabPage.h"
#include "analysis/derive/DeriveGraphGraphTypesTabPage.h"
#include "analysis/derive/DeriveGraphOutputTabPage.h"
#include "analysis/derive/LookupTableChooser.h"
#include "analysis/derive/SelectedDeriveGraphConstantElementDlg.h"
#include "analysis/derive/SelectedDeriveGraphGraphElementDlg.h"
#include "analysis/dialogs/ListColumnsCheck.h"
#include "analysis/dialogs/ResultWindowGroup.h"
#include "analysis/graphoptions/DialogDriving.h"
#include "analysis/titles/GraphSelectDlg.h"
#include "datastore/channels/UnitTable.h"
#include "graphs/series/GraphSeries.h"
#include "graphs/series/SeriesSettings.h"
#include "support/DeriveSteps.h"
#include "support/EnglishWords.h"
#include "support/TranslatedWords.h"
#include "support/QtApp.h"
#include "support/RecordBytes.h"
#include "support/RecordingDerivedTarget.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

using namespace graphoptions_test;

namespace {

// A midnight expressed as seconds, 19675 whole days of 86400. For example, kDay + 900 is 00:15 of
// that day.
constexpr int32_t kDay = 19675 * 86400;

// Runs `act` on the modal dialog of that type once the event loop opens it.
template <class Dialog>
void OnNextModal(std::function<void(Dialog&)> act)
{
    // The timer must be set before the click or call that opens the dialog, since that call blocks
    // in the modal loop until the dialog closes. If the active modal widget is of another type,
    // act does not run.
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(*dialog);
    });
}

// Clicks the box of a check box, wherever its layout stretched it to.
void Tick(QCheckBox* check) { QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2)); }

// Every call records its caption and returns answer as it stands at that moment. The answer is
// nullopt until a test sets it.
class ScriptedLookups : public ILookupTableChooser {
public:
    std::optional<ChosenLookupTable> ChooseLookupTable(QWidget*, const std::string& caption) override
    {
        captions.push_back(caption);
        return answer;
    }
    std::optional<ChosenLookupTable> answer;
    std::vector<std::string> captions;
};

// Makes a category-2 series in l/s whose count equals the number of samples, with one sample every
// interval seconds from firstSample. For example, Inlet with start kDay + 900 and interval 900 has
// samples at 00:15, 00:30 and so on up to 01:15.
std::unique_ptr<CGraphSeries> Series(const char* name, int32_t firstSample, int32_t interval, std::vector<float> samples)
{
    auto series = std::make_unique<CGraphSeries>(seriesTime, SeriesSettings{});
    SeriesValues& v = series->Values();
    v.count = int32_t(samples.size());
    v.values = std::move(samples);
    v.interval = interval;
    v.start = firstSample;
    v.name = name;
    series->Channel().category.SetCode(2);
    series->Channel().category.SetName("Flow");
    series->Channel().unitName = "l/s";
    return series;
}

class DeriveDialogsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        TestApp();
        folder_.WriteBytes("units.ltr", Bytes("l/s 1 2\r\nm3/h 3.6 2\r\nm 1 1\r\nbar 0.0980665 1\r\n"));
        units_ = std::make_unique<CUnitTable>(folder_.path() + "/units.ltr");
        // Lookup table PUMP: (0, 0), (10, 100), (20, 150), named "Pump curve".
        std::filesystem::create_directories(std::filesystem::path(folder_.path()) / "LOOKUP");
        // The lookup name is stored as 30 bytes, zero-padded after the text.
        std::vector<uint8_t> name(30, 0);
        const std::string text = "Pump curve";
        std::copy(text.begin(), text.end(), name.begin());
        // The .00H file holds the header records, with the name as record 2. The .00D file holds
        // the three points of the comment above as six floats in x, y order.
        folder_.WriteBytes("LOOKUP/LPUMP001.00H", RecordBytes()
                                                      .Record('D', 1, Concat({F32Bytes(1.0f), F32Bytes(1.0f)}))
                                                      .Record('D', 2, name)
                                                      .Bytes());
        folder_.WriteBytes("LOOKUP/LPUMP001.00D",
                           RecordBytes()
                               .Record(0x22, 33, Concat({F32Bytes(0), F32Bytes(0), F32Bytes(10), F32Bytes(100),
                                                         F32Bytes(20), F32Bytes(150)}))
                               .Bytes());
        // Inlet runs from 00:15 and Outlet from 00:45, both at 900 s, so they share 00:45 to
        // 01:15. Hydrant samples every 60 s, so deriving it together with either of them is
        // refused for its interval.
        a_ = Series("Inlet", kDay + 900, 900, {1, 2, 3, 4, 5});
        b_ = Series("Outlet", kDay + 2700, 900, {10, 20, 30, 40, 50});
        minutes_ = Series("Hydrant", kDay + 60, 60, {1, 2, 3});
        // The order of these rows is the order the graph select dialog lists. Index 0 is Inlet, 1
        // is Outlet and 2 is Hydrant, and AddGraph picks a graph by this index.
        windows_.rows = {Row(*a_, "Time Series 1", 0), Row(*b_, "Time Series 1", 1), Row(*minutes_, "Time Series 2", 0)};
        // Time Series 1 is open as a data window backed by existing_. A result sent to an existing
        // window is handed to that object.
        windows_.open = {{resultDataWindow, {"Time Series 1", {}, &existing_}}};
    }
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    GraphRow Row(const CGraphSeries& s, const char* window, int slot) const
    {
        // The second column shows the 1-based slot and the unit. For example, slot 1 gives "2 -
        // l/s".
        return {window, QString("%1 - l/s").arg(slot + 1), QString::fromStdString(s.Values().name), {}, slot, &s,
                nullptr};
    }
    DeriveDialogServices Services(int32_t activeType = resultDataWindow)
    {
        // Both folders are the temporary folder where the LOOKUP files live. activeType is the
        // type of the window the dialogs are opened from, which is a data window unless a test
        // passes another.
        return {words_.Table(), prompts_, windows_, target_, lookups_, *units_, folder_.path(), folder_.path(), {},
                activeType};
    }
    // A graph element of the graph, as the graph dialog leaves it.
    DeriveElementRow GraphElement(const GraphRow& row, int8_t op = deriveAdd) const
    {
        // The values and channel point into the row's series, so that series must outlive the
        // element.
        DeriveElementRow e;
        e.element.op = op;
        e.element.values = &row.series->Values();
        e.element.channel = &row.series->Channel();
        e.graph = row;
        return e;
    }

    ScopedEnglishWords words_;
    ScriptedPrompts prompts_;
    TempDir folder_;
    std::unique_ptr<CUnitTable> units_;
    FakeResultWindows windows_;
    RecordingDerivedTarget target_;
    ScriptedLookups lookups_;
    QObject existing_;
    std::unique_ptr<CGraphSeries> a_, b_, minutes_;
};

std::vector<int> ComboData(const QComboBox* combo)
{
    std::vector<int> data;
    // Collects the item data of each entry in order; these are the operator codes the tests
    // compare.
    for (int i = 0; i < combo->count(); ++i) data.push_back(combo->itemData(i).toInt());
    return data;
}

}  // namespace

TEST_F(DeriveDialogsTest, AConstantTakesItsOperatorAndAValueInRange)
{
    DeriveElementRow element;
    element.element.kind = deriveConstant;
    CSelectedDeriveGraphConstantElementDlg d(element, words_.Table());
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Constant");
    EXPECT_EQ(d.findChild<QLabel*>("1084")->text(), "Operator:");
    EXPECT_EQ(d.findChild<QLabel*>("1208")->text(), "Value:");
    EXPECT_EQ(ComboData(d.OperatorCombo()), (std::vector<int>{0, 1, 2, 3, 10}));
    EXPECT_EQ(d.OperatorCombo()->currentData().toInt(), 0);
    EXPECT_EQ(d.ValueEdit()->text(), "1.000000");

    // Each text is typed and focus then leaves the field. A refused text brings back the last
    // accepted value: 1e7 and abc keep 2.500000, and 1000000 keeps -999999.000000. So -999999 and
    // 0 lie in range and 1000000 does not.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"2.5", "2.500000"}, {"1e7", "2.500000"}, {"abc", "2.500000"}, {"-999999", "-999999.000000"},
                 {"1000000", "-999999.000000"}, {"0", "0.000000"}};
    for (const auto& c : cases) {
        TypeAndLeave(d.ValueEdit(), c.typed);
        EXPECT_EQ(d.ValueEdit()->text(), c.shown) << c.typed;
    }
    TypeAndLeave(d.ValueEdit(), "3");
    // Code 10 is the operator that OK must store as derivePower.
    d.OperatorCombo()->setCurrentIndex(d.OperatorCombo()->findData(10));
    Shoot(d, "derive-constant");
    EXPECT_EQ(element.element.constant, 1.0f) << "the caller's element waits for OK";
    Press(d, "OK");
    EXPECT_EQ(element.element.constant, 3.0f);
    EXPECT_EQ(element.element.op, derivePower);

    // A second dialog on the same element is cancelled. The 7 typed into it must not reach the
    // element, which keeps the 3 from the first dialog.
    CSelectedDeriveGraphConstantElementDlg cancelled(element, words_.Table());
    TypeAndLeave(cancelled.ValueEdit(), "7");
    cancelled.reject();
    EXPECT_EQ(element.element.constant, 3.0f);
}

TEST_F(DeriveDialogsTest, ANewGraphElementTakesTheFirstGraphAndAnotherCanBeChosen)
{
    DeriveElementRow element;
    element.element.op = deriveDivide;
    // The element has no graph yet, so the dialog treats it as new. It starts on code 0 in spite
    // of deriveDivide and shows the first row, Inlet.
    CSelectedDeriveGraphGraphElementDlg d(element, Services());
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Graph Element");
    EXPECT_EQ(d.findChild<QGroupBox*>("1209")->title(), "Graph");
    EXPECT_EQ(d.findChild<QLabel*>("1210")->text(), "Graph:");
    EXPECT_EQ(d.findChild<QGroupBox*>("1206")->title(), "Lookup table");
    EXPECT_EQ(d.LookupCheck()->text(), "Apply lookup table");
    EXPECT_EQ(ComboData(d.OperatorCombo()), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(d.OperatorCombo()->currentData().toInt(), 0) << "a new element adds";
    EXPECT_EQ(d.GraphList()->headerItem()->text(0), "Window");
    ASSERT_EQ(d.GraphList()->topLevelItemCount(), 1);
    EXPECT_EQ(d.GraphList()->topLevelItem(0)->text(0), "Time Series 1");
    EXPECT_EQ(d.GraphList()->topLevelItem(0)->text(2), "Inlet");
    EXPECT_FALSE(d.LookupList()->isEnabled());
    Shoot(d, "derive-graph-element");
    ExpectColumnsFitInTwelfths(d.GraphList(), {3.5, 4, 15});

    // This handler is queued before the tool-button click that opens the select dialog. The select
    // dialog lists all three rows, and picking row 1 replaces Inlet with Outlet.
    OnNextModal<CGraphSelectDlg>([](CGraphSelectDlg& select) {
        EXPECT_EQ(select.List()->topLevelItemCount(), 3);
        select.List()->topLevelItem(1)->setSelected(true);
        select.accept();
    });
    QTest::mouseClick(d.findChild<QToolButton*>("1212"), Qt::LeftButton);
    EXPECT_EQ(d.GraphList()->topLevelItem(0)->text(2), "Outlet");
    d.OperatorCombo()->setCurrentIndex(d.OperatorCombo()->findData(6));
    Press(d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(element.element.values, &b_->Values());
    EXPECT_EQ(element.element.channel, &b_->Channel());
    EXPECT_EQ(element.element.op, deriveSubtractChange);
    // The slot comes from the row the select dialog returned, which is Outlet's slot 1.
    EXPECT_EQ(element.graph.slot, 1);
}

TEST_F(DeriveDialogsTest, AGraphElementsLookupTableMustBeReadableWhileTheLookupIsOn)
{
    const struct {
        const char* name;
        std::optional<ChosenLookupTable> chosen;
        bool check;
        bool accepted;
        const char* kept;
    } cases[] = {
        {"a table that reads", ChosenLookupTable{"PUMP", "Pump curve"}, true, true, "PUMP"},
        {"a name longer than a table's is not cut", ChosenLookupTable{"PUMP1", "x"}, true, false, ""},
        {"a missing table", ChosenLookupTable{"NONE", ""}, true, false, ""},
        {"the check cleared accepts a missing table", ChosenLookupTable{"NONE", ""}, false, true, "NONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts_.asked.clear();
        DeriveElementRow element = GraphElement(windows_.rows[0]);
        CSelectedDeriveGraphGraphElementDlg d(element, Services());
        ShowActive(d);
        lookups_.answer = c.chosen;
        // With the lookup check off, this first click must not reach the chooser.
        QTest::mouseClick(d.findChild<QToolButton*>("1203"), Qt::LeftButton);
        EXPECT_TRUE(lookups_.captions.empty()) << "no list while the lookup is off";
        Tick(d.LookupCheck());
        EXPECT_TRUE(d.LookupList()->isEnabled());
        QTest::mouseClick(d.findChild<QToolButton*>("1203"), Qt::LeftButton);
        ASSERT_EQ(lookups_.captions.size(), 1u);
        EXPECT_EQ(lookups_.captions[0], "Choose Lookup Table");
        lookups_.captions.clear();
        EXPECT_EQ(d.LookupList()->topLevelItem(0)->text(0).toStdString(), c.chosen->name);
        EXPECT_EQ(d.LookupList()->topLevelItem(0)->text(1).toStdString(), c.chosen->description);
        if (c.name == std::string("a table that reads")) Shoot(d, "derive-graph-element-lookup");
        // Clearing the check here makes OK skip the reading of the chosen table.
        if (!c.check) Tick(d.LookupCheck());
        Press(d, "OK");
        EXPECT_EQ(d.isVisible(), !c.accepted);
        EXPECT_EQ(element.element.lookupName, c.kept);
        // An accepted case closes the dialog. A refused case stays visible, keeps no lookup name
        // and asks exactly once.
        if (c.accepted) continue;
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].text, "The lookup table " + c.chosen->name + " cannot be found.");
    }
}

TEST_F(DeriveDialogsTest, OutsideDataWindowsThereIsNoGraphToChooseAndOkStaysGreyed)
{
    // Types 3 and 6 are window types other than resultDataWindow, and no graphs are listed for
    // either.
    for (int32_t type : {3, 6}) {
        DeriveElementRow element;
        CSelectedDeriveGraphGraphElementDlg d(element, Services(type));
        EXPECT_EQ(d.GraphList()->topLevelItemCount(), 0) << type;
        EXPECT_FALSE(d.OkButton()->isEnabled()) << type;
        d.OnChooseGraph();  // opens nothing without graphs
        // Calling accept directly does not accept while there is no graph: the result stays
        // Rejected and the element keeps no values.
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(element.element.values, nullptr);
    }
}

namespace {

// The dialog with rows already in its table, added through its own buttons.
class DeriveGraphConfigDialogTest : public DeriveDialogsTest {
public:
    void AddGraph(CDeriveGraphConfigDialog& d, int row, int8_t op)
    {
        // The outer handler runs when button 1194 opens the element dialog. It queues the select
        // handler and only then calls OnChooseGraph, which blocks in the select dialog until the
        // handler picks the row and accepts.
        OnNextModal<CSelectedDeriveGraphGraphElementDlg>([row, op](CSelectedDeriveGraphGraphElementDlg& g) {
            OnNextModal<CGraphSelectDlg>([row](CGraphSelectDlg& select) {
                select.List()->topLevelItem(row)->setSelected(true);
                select.accept();
            });
            g.OnChooseGraph();
            g.OperatorCombo()->setCurrentIndex(g.OperatorCombo()->findData(int(op)));
            g.accept();
        });
        QTest::mouseClick(d.findChild<QPushButton*>("1194"), Qt::LeftButton);
    }
    void AddConstant(CDeriveGraphConfigDialog& d, const char* value, int8_t op)
    {
        OnNextModal<CSelectedDeriveGraphConstantElementDlg>([value, op](CSelectedDeriveGraphConstantElementDlg& c) {
            // Emitting editingFinished makes the dialog check the text as if focus had left the
            // field, so the value is taken before accept.
            c.ValueEdit()->setText(value);
            emit c.ValueEdit()->editingFinished();
            c.OperatorCombo()->setCurrentIndex(c.OperatorCombo()->findData(int(op)));
            c.accept();
        });
        QTest::mouseClick(d.findChild<QPushButton*>("1195"), Qt::LeftButton);
    }
    void Focus(CDeriveGraphConfigDialog& d, int row)
    {
        QTableView* view = d.ElementsPage()->GridView();
        // New elements go after the current row, so this decides where the next addition lands.
        view->setCurrentIndex(view->model()->index(row, 0));
    }
    std::vector<QString> Column(CDeriveGraphConfigDialog& d, int column)
    {
        std::vector<QString> texts;
        const QAbstractItemModel* model = d.ElementsPage()->GridView()->model();
        // Collects one column's texts over every row of the elements grid, top to bottom.
        for (int row = 0; row < model->rowCount(); ++row) texts.push_back(model->index(row, column).data().toString());
        return texts;
    }
    void OK(CDeriveGraphConfigDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton); }
};

}  // namespace

TEST_F(DeriveGraphConfigDialogTest, TheHeadingNamesThePageShown)
{
    CDeriveGraphConfigDialog d(Services());
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Derive Graph");
    ASSERT_EQ(d.Tabs()->count(), 3);
    const char* headings[] = {"Elements - the graphs and constants combined",
                              "Output - the category, unit and averaging of the result",
                              "Graph types - the kinds of graph to build"};
    const char* shots[] = {"derive-elements", "derive-output", "derive-graph-types"};
    // Page 0 is visited again at the end to check that the heading follows a return to it. The
    // Output page's advanced part is opened before its screenshot.
    for (int page : {0, 1, 2, 0}) {
        d.Tabs()->setCurrentIndex(page);
        EXPECT_EQ(d.Heading()->text(), headings[page]);
        if (page == 1) QTest::mouseClick(d.OutputPage()->AdvancedButton(), Qt::LeftButton);
        Shoot(d, shots[page]);
    }
    EXPECT_EQ(d.findChild<QLabel*>("1200")->text(), "Title:");
    EXPECT_EQ(d.findChild<QGroupBox*>("1198")->title(), "Add");
    EXPECT_EQ(d.findChild<QPushButton*>("1194")->text(), "Graph...");
    EXPECT_EQ(d.findChild<QPushButton*>("1195")->text(), "Constant...");
    EXPECT_EQ(d.findChild<QGroupBox*>("1199")->title(), "Element");
    EXPECT_EQ(d.findChild<QPushButton*>("1196")->text(), "Edit...");
    EXPECT_EQ(d.findChild<QPushButton*>("1197")->text(), "Delete");
    QHeaderView* header = d.ElementsPage()->GridView()->horizontalHeader();
    EXPECT_EQ(header->model()->headerData(5, Qt::Horizontal).toString(), "Graph name");
    // The number column is half the default section width.
    EXPECT_EQ(header->sectionSize(0), header->defaultSectionSize() / 2);
    EXPECT_EQ(d.findChild<QPushButton*>("1")->text(), "OK");
    EXPECT_EQ(d.findChild<QPushButton*>("2")->text(), "Cancel");
}

TEST_F(DeriveGraphConfigDialogTest, ElementsGoAfterTheFocusedRowAndAreEditedAndDeletedInPlace)
{
    CDeriveGraphConfigDialog d(Services());
    ShowActive(d);
    AddGraph(d, 0, deriveAdd);
    AddGraph(d, 1, deriveSubtract);
    Focus(d, 0);
    // With row 0 focused, the constant lands between the two graphs, and the number column
    // renumbers to 1, 2, 3.
    AddConstant(d, "2", deriveMultiply);
    EXPECT_EQ(Column(d, 2), (std::vector<QString>{"Time Series 1 - 1", "2.000000", "Time Series 1 - 2"}));
    EXPECT_EQ(Column(d, 1), (std::vector<QString>{"+", "x", "-"}));
    EXPECT_EQ(Column(d, 0), (std::vector<QString>{"1", "2", "3"}));

    Focus(d, 1);
    OnNextModal<CSelectedDeriveGraphConstantElementDlg>([](CSelectedDeriveGraphConstantElementDlg& c) {
        EXPECT_EQ(c.ValueEdit()->text(), "2.000000");
        c.ValueEdit()->setText("4");
        emit c.ValueEdit()->editingFinished();
        c.accept();
    });
    QTest::mouseClick(d.findChild<QPushButton*>("1196"), Qt::LeftButton);
    EXPECT_EQ(Column(d, 2), (std::vector<QString>{"Time Series 1 - 1", "4.000000", "Time Series 1 - 2"}));
    Shoot(d, "derive-elements-filled");

    // The first delete is answered Cancel, and the prompt names row 2 with its operator and value.
    // All three rows stay. The second delete is answered OK, and the rows renumber to 1 and 2.
    prompts_.Answer(false);
    QTest::mouseClick(d.findChild<QPushButton*>("1197"), Qt::LeftButton);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].kind, "okcancel");
    EXPECT_EQ(prompts_.asked[0].text, "[2]  'x'  '4.000000' ");
    EXPECT_EQ(prompts_.asked[0].caption, "Delete Element");
    EXPECT_EQ(Column(d, 0).size(), 3u);
    prompts_.Answer(true);
    QTest::mouseClick(d.findChild<QPushButton*>("1197"), Qt::LeftButton);
    EXPECT_EQ(Column(d, 2), (std::vector<QString>{"Time Series 1 - 1", "Time Series 1 - 2"}));
    EXPECT_EQ(Column(d, 0), (std::vector<QString>{"1", "2"}));
}

TEST_F(DeriveGraphConfigDialogTest, OkReadiesTheWindowAndHandsOverWhatThePagesSet)
{
    CDeriveGraphConfigDialog d(Services());
    ShowActive(d);
    AddGraph(d, 0, deriveAdd);
    AddGraph(d, 1, deriveSubtract);
    AddConstant(d, "2", deriveMultiply);
    ShowActive(d);  // active again after the element dialogs
    Type(d.ElementsPage()->TitleEdit(), "Mill Lane net");

    d.Tabs()->setCurrentIndex(1);
    CDeriveGraphOutputTabPage& output = *d.OutputPage();
    EXPECT_FALSE(output.AdvancedShown());
    EXPECT_EQ(output.AdvancedButton()->text(), "More >>");
    QTest::mouseClick(output.AdvancedButton(), Qt::LeftButton);
    EXPECT_EQ(output.AdvancedButton()->text(), "<< Less");
    // Category 2 offers three units, and index 1 is m3/h.
    output.CategoryCombo()->setCurrentIndex(output.CategoryCombo()->findData(2));
    EXPECT_EQ(output.UnitCombo()->count(), 3) << "l/s, m3/h and the source unit";
    output.UnitCombo()->setCurrentIndex(1);
    Tick(output.AveragingCheck());
    // Averaging of 1 h 30 min with a window from 22:00 to 06:00. The hours field shows the typed 1
    // as 01.
    TypeAndLeave(output.TimeEdit(TimeField::hours), "1");
    TypeAndLeave(output.TimeEdit(TimeField::minutes), "30");
    EXPECT_EQ(output.TimeEdit(TimeField::hours)->text(), "01");
    Tick(output.WindowCheck());
    output.WindowStart()->setTime(QTime(22, 0));
    output.WindowEnd()->setTime(QTime(6, 0));

    d.Tabs()->setCurrentIndex(2);
    CDeriveGraphGraphTypesTabPage& types = *d.GraphTypesPage();
    ASSERT_EQ(types.TypeList()->count(), 8);
    EXPECT_EQ(types.TypeList()->item(0)->text(), "Data");
    EXPECT_EQ(types.TypeList()->item(0)->checkState(), Qt::Checked);
    // Item 0 is ticked from the start, so two graph types are asked for.
    types.TypeList()->item(3)->setCheckState(Qt::Checked);  // daily mean
    EXPECT_EQ(types.ResultGroup()->NameEdit()->text(), "Window 1");
    types.ResultGroup()->NameEdit()->setText("Net flow");

    OK(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts_.asked.empty());
    ASSERT_EQ(target_.windows.size(), 1u);
    EXPECT_TRUE(target_.windows[0].newWindow);
    EXPECT_EQ(target_.windows[0].title, "Net flow");
    EXPECT_EQ(target_.windows[0].type, 1);
    ASSERT_EQ(target_.handed.size(), 1u);
    const RecordingDerivedTarget::Handed& h = target_.handed[0];
    // The elements are evaluated in order as (Inlet − Outlet) × 2 over the shared samples only. At
    // 00:45 this is (3 − 10) × 2 = −14, at 01:00 (4 − 20) × 2 = −32, and at 01:15 (5 − 30) × 2 =
    // −50.
    EXPECT_EQ(h.result.values, (std::vector<float>{-14, -32, -50}));
    EXPECT_EQ(h.result.start, kDay + 2700);  // 00:45; the frame's arrays start at 00:30
    EXPECT_EQ(h.result.interval, 900);
    EXPECT_EQ(h.result.category.Code(), 2);
    // 79200 and 21600 are 22:00 and 06:00 in seconds of the day, and 5400 seconds is the 1 h 30
    // min averaging.
    derive_test::ExpectOutput(h.output, {"Mill Lane net", "m3/h", 0x0C, {true, 79200, 21600}, true, 5400});
}

// "(Source unit)" shows the result in the unit its first graph is shown in, while the result
// keeps that graph's category.
TEST_F(DeriveGraphConfigDialogTest, TheSourceUnitIsTheUnitTheFirstGraphIsShownIn)
{
    // Inlet, the first graph, is now shown in m3/h. For no category or the graphs' category 2, the
    // source unit resolves to m3/h. Category 1 is not the first graph's category and leaves the
    // unit name empty.
    a_->Channel().unitName = "m3/h";
    struct Case {
        int category;  // chosen on the output page; 0: none, the first graph's
        const char* unit;
    };
    for (const Case& c : {Case{0, "m3/h"}, Case{2, "m3/h"}, Case{1, ""}}) {
        target_.handed.clear();
        CDeriveGraphConfigDialog d(Services());
        AddGraph(d, 0, deriveAdd);
        AddGraph(d, 1, deriveSubtract);
        CDeriveGraphOutputTabPage& output = *d.OutputPage();
        output.CategoryCombo()->setCurrentIndex(output.CategoryCombo()->findData(c.category));
        EXPECT_EQ(output.UnitCombo()->currentText(), "(Source unit)") << c.category;
        OK(d);
        ASSERT_EQ(target_.handed.size(), 1u) << c.category;
        EXPECT_EQ(target_.handed[0].output.userUnitName, c.unit) << c.category;
    }
}

TEST_F(DeriveGraphConfigDialogTest, AnOpenWindowCanTakeTheResultAndGrowsByEightSlots)
{
    // This second open window has type 0 and no object. Together with the data window it makes the
    // two combo entries, and the data window is the one chosen.
    windows_.open.push_back({0, {"Time Series 3", {}, nullptr}});
    CDeriveGraphConfigDialog d(Services());
    AddGraph(d, 0, deriveAdd);
    CResultWindowGroup& group = *d.GraphTypesPage()->ResultGroup();
    ASSERT_EQ(group.WindowCombo()->count(), 2) << "the open data window and the empty window";
    EXPECT_TRUE(group.ExistingWindowRadio()->isEnabled());
    group.ExistingWindowRadio()->setChecked(true);
    OK(d);
    ASSERT_EQ(target_.windows.size(), 1u);
    EXPECT_FALSE(target_.windows[0].newWindow);
    EXPECT_EQ(target_.windows[0].chosen, &existing_);
    EXPECT_EQ(target_.windows[0].addedSlots, 8);
    EXPECT_EQ(target_.handed.size(), 1u);

    windows_.open.clear();
    // With no window open, the existing-window choice is disabled and a new window is chosen.
    CDeriveGraphConfigDialog alone(Services());
    EXPECT_FALSE(alone.GraphTypesPage()->ResultGroup()->ExistingWindowRadio()->isEnabled());
    EXPECT_TRUE(alone.GraphTypesPage()->ResultGroup()->NewWindowRadio()->isChecked());
}

TEST_F(DeriveGraphConfigDialogTest, RefusalsKeepTheDialogOpenAndMakeNoWindow)
{
    const struct {
        const char* name;
        std::function<void(DeriveGraphConfigDialogTest&, CDeriveGraphConfigDialog&)> set;
        std::string message;
    } cases[] = {
        {"no element",
         [](DeriveGraphConfigDialogTest&, CDeriveGraphConfigDialog&) {},
         "Add at least one graph to the elements."},
        {"constants only",
         [](DeriveGraphConfigDialogTest& t, CDeriveGraphConfigDialog& d) { t.AddConstant(d, "3", deriveAdd); },
         "Add at least one graph to the elements."},
        {"graphs of different intervals",
         [](DeriveGraphConfigDialogTest& t, CDeriveGraphConfigDialog& d) {
             // Rows 0 and 2 are Inlet at 900 s and Hydrant at 60 s.
             t.AddGraph(d, 0, deriveAdd);
             t.AddGraph(d, 2, deriveAdd);
         },
         "The graphs have different sample intervals."},
        {"no graph type",
         [](DeriveGraphConfigDialogTest& t, CDeriveGraphConfigDialog& d) {
             t.AddGraph(d, 0, deriveAdd);
             d.GraphTypesPage()->TypeList()->item(0)->setCheckState(Qt::Unchecked);
         },
         "Tick at least one graph type."},
        {"output table that does not read",
         [](DeriveGraphConfigDialogTest& t, CDeriveGraphConfigDialog& d) {
             t.AddGraph(d, 0, deriveAdd);
             Tick(d.OutputPage()->LookupCheck());
             // No RES12 files exist under LOOKUP, so reading the table fails when OK is pressed.
             t.lookups_.answer = ChosenLookupTable{"RES12", "Reservoir"};
             d.OutputPage()->OnChooseLookup();
         },
         "The lookup table RES12 cannot be found."},
        {"output table asked for but none chosen",
         [](DeriveGraphConfigDialogTest& t, CDeriveGraphConfigDialog& d) {
             t.AddGraph(d, 0, deriveAdd);
             Tick(d.OutputPage()->LookupCheck());
         },
         "Choose a lookup table, or clear \"Apply lookup table\"."},
    };
    // Each case uses a fresh dialog. Every refusal must keep the dialog open, ready no window and
    // ask exactly once with its message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts_.asked.clear();
        CDeriveGraphConfigDialog d(Services());
        ShowActive(d);
        c.set(*this, d);
        OK(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(target_.windows.empty());
        ASSERT_EQ(prompts_.asked.size(), 1u);
        EXPECT_EQ(prompts_.asked[0].text, c.message);
    }
}

TEST_F(DeriveGraphConfigDialogTest, GraphsOfDifferentIntervalsAreRefusedInTheLanguageOfTheWordFiles)
{
    // Only this word is overridden. The refusal must take its text from the word table the dialog
    // was given.
    const std::unique_ptr<CWordTable> french = WordsWith(1561, "Les graphes ont des intervalles differents.");
    CDeriveGraphConfigDialog d({*french, prompts_, windows_, target_, lookups_, *units_, folder_.path(),
                                folder_.path(), {}, resultDataWindow});
    ShowActive(d);
    AddGraph(d, 0, deriveAdd);
    AddGraph(d, 2, deriveAdd);
    OK(d);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "Les graphes ont des intervalles differents.");
}

TEST_F(DeriveGraphConfigDialogTest, NoCommonSpanLeavesTheReadiedWindowEmptyAndCloses)
{
    // Late starts a full day after kDay, after Inlet has ended, and becomes row 3 of the select
    // list.
    auto late = Series("Late", kDay + 86400, 900, {1, 2});
    windows_.rows.push_back(Row(*late, "Time Series 2", 1));
    CDeriveGraphConfigDialog d(Services());
    ShowActive(d);
    AddGraph(d, 0, deriveAdd);
    AddGraph(d, 3, deriveAdd);
    OK(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // A window is still readied, but nothing is handed to it. The dialog closes accepted after the
    // one prompt.
    EXPECT_EQ(target_.windows.size(), 1u);
    EXPECT_TRUE(target_.handed.empty());
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "The graphs have no time span in common.");
}

TEST_F(DeriveGraphConfigDialogTest, AveragingFieldsKeepTheirValueWhenATextIsRefused)
{
    CDeriveGraphConfigDialog d(Services());
    ShowActive(d);
    d.Tabs()->setCurrentIndex(1);
    CDeriveGraphOutputTabPage& output = *d.OutputPage();
    QTest::mouseClick(output.AdvancedButton(), Qt::LeftButton);
    Tick(output.AveragingCheck());
    // The field lengths match the accepted ranges: five digits for hours up to 65535 and two for
    // seconds up to 59.
    EXPECT_EQ(output.TimeEdit(TimeField::hours)->maxLength(), 5);
    EXPECT_EQ(output.TimeEdit(TimeField::seconds)->maxLength(), 2);
    const struct {
        TimeField field;
        const char* typed;
        const char* shown;
        const char* message;  // empty: accepted
    } cases[] = {
        {TimeField::hours, "65535", "65535", ""},
        {TimeField::hours, "65536", "65535", "\"65536\" is not accepted. Enter a whole number from 0 to 65535."},
        {TimeField::minutes, "60", "00", "\"60\" is not accepted. Enter a whole number from 0 to 59."},
        {TimeField::minutes, "7", "07", ""},
        {TimeField::seconds, "ab", "00", "\"ab\" is not accepted. Enter a whole number from 0 to 59."},
    };
    // A refused text puts back the last accepted value, zero-padded to two digits. Minutes show 00
    // after 60 and 07 after 7, and hours keep 65535 after 65536.
    for (const auto& c : cases) {
        prompts_.asked.clear();
        TypeAndLeave(output.TimeEdit(c.field), c.typed);
        EXPECT_EQ(output.TimeEdit(c.field)->text(), c.shown) << c.typed;
        if (*c.message) {
            ASSERT_EQ(prompts_.asked.size(), 1u) << c.typed;
            EXPECT_EQ(prompts_.asked[0].text, c.message);
        } else {
            EXPECT_TRUE(prompts_.asked.empty()) << c.typed;
        }
    }
}
