// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "experiment/CommandLine.h"
#include "experiment/Restart.h"
#include "export/GraphMenu.h"
#include "state/NumberText.h"
#include "ui/Files.h"
#include "ui/Picture.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Splits on CRLF. Unlike Lines in the format tests it does not check the ending, and text after
// the last CRLF is dropped.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    return lines;
}

// Splits on every comma with no regard for quotes. "a,,b" gives three fields with an empty middle,
// and a line without a comma gives one field.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at = line.find(','); ; at = line.find(',', from)) {
        fields.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return fields;
}

// A pixel is lit when any channel exceeds the threshold. The default of 60 counts dim antialiased
// edges, and the caller passes 128 where only clear ink should count.
bool Lit(QRgb pixel, int threshold = 60)
{
    return qRed(pixel) > threshold || qGreen(pixel) > threshold || qBlue(pixel) > threshold;
}

// The real window, a folder to save into, and the save dialog answered with
// a name in it.
class GraphMenuTest : public WindowTest {
protected:
    // The save dialog is replaced: each suggested name is recorded and the prepared answer is
    // returned in its place.
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ui::SetSaveNameInterceptor([this](const std::string& suggested) {
            suggestions.push_back(suggested);
            return answer;
        });
    }

    // The interceptor is cleared and menus are closed before the window goes, so no popup outlives
    // it.
    void TearDown() override
    {
        ui::SetSaveNameInterceptor({});
        CloseMenus();
        WindowTest::TearDown();
    }

    // The menu that the right button (or the menu key) opens over a control,
    // or none.
    QMenu* OpenMenu(const ui::Control* control, QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse)
    {
        QWidget* widget = Widget(control);
        const QPoint at = widget->rect().center();
        // The event carries the widget's centre both locally and globally, as a real context menu
        // event does.
        QContextMenuEvent event(reason, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    void CloseMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        // Closing only schedules deletion; flushing DeferredDelete removes the menus before the
        // next one is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One item of a graph's menu, chosen as the student does.
    void Choose(const ui::Canvas* graph, int item, const std::string& name = "")
    {
        // No name gives an empty answer; otherwise the answer is a path in the temporary folder.
        answer = name.empty() ? std::string() : Path(name);
        QMenu* menu = OpenMenu(graph);
        ASSERT_NE(menu, nullptr);
        // The item is an index into the menu's actions, named by kCopyImage, kSaveImage and
        // kSaveData.
        menu->actions().at(item)->trigger();
        CloseMenus();
    }

    std::string Path(const std::string& name) const { return QDir(folder.path()).filePath(QString::fromStdString(name)).toStdString(); }

    std::string Read(const std::string& name) const
    {
        QFile file(QString::fromStdString(Path(name)));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }

    // Hidden and system entries are listed too, so leftover temporary files count as written.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // A running acquisition with `ticks` points, 10 ms apart.
    void Acquire(int ticks)
    {
        Restart_Click(form());
        for (int tick = 0; tick < ticks; ++tick) TickAt(36001 + tick * 0.01f);
    }

    QTemporaryDir folder;
    std::string answer;
    std::vector<std::string> suggestions;
};

TEST_F(GraphMenuTest, TheThreeGraphsAndNothingElseHaveTheMenu)
{
    // Each of the three graphs offers the same three items by mouse and by keyboard, and takes
    // focus by Tab so the menu key can reach it.
    const ui::Canvas* graphs[] = {form().PlotBField, form().PlotPeakShape, form().PlotFID};
    for (const ui::Canvas* graph : graphs) {
        SCOPED_TRACE(graph->Name());
        for (auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            QMenu* menu = OpenMenu(graph, reason);
            ASSERT_NE(menu, nullptr);
            QStringList items;
            for (const QAction* action : menu->actions()) items << action->text();
            EXPECT_EQ(items, QStringList({"Copy Image", "Save Image As\u2026", "Save Data As\u2026"}));
            CloseMenus();
        }
        EXPECT_EQ(Widget(graph)->focusPolicy(), Qt::TabFocus);
    }
    // The text boxes keep the toolkit's own editing menu, as before.
    for (const auto& control : window->PortWindow().Controls()) {
        // Graphs and text boxes are skipped; every other control must open no popup at all.
        if (dynamic_cast<const ui::Canvas*>(control.get()) || dynamic_cast<const ui::TextBox*>(control.get())) continue;
        SCOPED_TRACE(control->Name());
        EXPECT_EQ(OpenMenu(control.get()), nullptr);
    }
}

// A screen reader reads the window through the accessible interface of
// every control (Qt's offscreen platform has no bridge to switch on, so the
// interfaces are asked for here as the bridge asks for them). A right click
// still reaches the graph under the pointer the way the window system
// delivers it, a press from which the window makes the context menu event,
// and the reader may open the menu as the graph's action.
TEST_F(GraphMenuTest, WithAScreenReaderTheRightButtonAndTheReaderOpenTheMenu)
{
    for (const auto& control : window->PortWindow().Controls()) {
        ASSERT_NE(QAccessible::queryAccessibleInterface(Widget(control.get())), nullptr) << control->Name();
    }
    auto rightClick = [this](const ui::Control* control) {
        QWidget* widget = Widget(control);
        // The click goes to the window handle at the graph's centre, mapped into window
        // coordinates, so the press travels the window system's path.
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          widget->mapTo(window.get(), widget->rect().center()));
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    const ui::Canvas* graphs[] = {form().PlotBField, form().PlotPeakShape, form().PlotFID};
    for (const ui::Canvas* graph : graphs) {
        SCOPED_TRACE(graph->Name());
        QMenu* menu = rightClick(graph);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "GraphMenu");
        EXPECT_EQ(menu->actions().size(), 3);
        CloseMenus();

        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(Widget(graph))->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QString showMenu = QAccessibleActionInterface::showMenuAction();
        ASSERT_TRUE(actions->actionNames().contains(showMenu));
        // The reader's showMenu action must open the same named menu that the right button opens.
        actions->doAction(showMenu);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "GraphMenu");
        CloseMenus();
    }
    // A text box opens a different menu, its editing one, and the Help control opens none.
    QMenu* editing = rightClick(form().KeyboardInput);
    ASSERT_NE(editing, nullptr);
    EXPECT_NE(editing->objectName(), "GraphMenu");
    CloseMenus();
    EXPECT_EQ(rightClick(form().Help), nullptr);
}

TEST_F(GraphMenuTest, TheAcquisitionRunsOnBehindTheMenuAndNothingChangesIt)
{
    Acquire(50);
    const SimulatorState before = state();
    const std::size_t points = form().PlotFID->Items().size();
    QMenu* menu = OpenMenu(form().PlotFID);
    ASSERT_NE(menu, nullptr);
    // The menu does not block the timer: this tick while it is open still adds points.
    TickAt(36001 + 0.5f);  // the menu is open
    EXPECT_GT(form().PlotFID->Items().size(), points);
    CloseMenus();
    // Taken after the menu closes, so the comparisons below cover the four choices alone.
    const SimulatorState ticked = state();
    const std::size_t drawn = form().PlotFID->Items().size();
    Choose(form().PlotFID, kCopyImage);
    Choose(form().PlotFID, kSaveImage, "fid.svg");
    Choose(form().PlotFID, kSaveData, "fid.jdx");
    Choose(form().PlotPeakShape, kSaveData, "spectrum.csv");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_EQ(form().Restart->Caption(), "Abort");
    EXPECT_EQ(form().PlotFID->Items().size(), drawn);
    EXPECT_EQ(state().ScanStartTime, ticked.ScanStartTime);
    EXPECT_EQ(state().ElapsedTime, ticked.ElapsedTime);
    EXPECT_EQ(state().PrecessionPhase, ticked.PrecessionPhase);
    EXPECT_EQ(state().ParameterLines, ticked.ParameterLines);
    EXPECT_EQ(state().PeakShape, before.PeakShape);
}

TEST_F(GraphMenuTest, SavedFidHoldsEveryPlottedPointAtItsTimeWithTheModelsNumbers)
{
    // Frequency and nucleus are set first so the JCAMP-DX header must carry 500.13 and ^13C.
    form().KeyboardInput->SetText("sfrq=500.13");
    KeyboardInput_KeyUp(form(), ui::kEnterKey);
    form().KeyboardInput->SetText("tn=C13");
    KeyboardInput_KeyUp(form(), ui::kEnterKey);
    Acquire(300);
    // graphs.fid is the record behind the plot; only point items are counted, and there is one per
    // record.
    const std::vector<FidPoint> record = form().graphs.fid;
    std::vector<ui::Canvas::Item> plotted;
    for (const auto& item : form().PlotFID->Items())
        if (item.kind == ui::Canvas::Item::Kind::Point) plotted.push_back(item);
    ASSERT_EQ(record.size(), plotted.size());
    ASSERT_GT(record.size(), 100u);

    // The dialog suggests fid.jdx, but the answer is a .csv name; the saved file follows the
    // name's extension.
    Choose(form().PlotFID, kSaveData, "fid.csv");
    EXPECT_EQ(suggestions.back(), "fid.jdx") << "JCAMP-DX first for the FID";
    const std::vector<std::string> rows = SplitLines(Read("fid.csv"));
    ASSERT_EQ(rows.size(), record.size() + 1);
    EXPECT_EQ(rows[0], "time (s),Mx,My");
    EXPECT_EQ(rows[1], "0,1,0") << "right after a 90 degree pulse, along +X";
    for (std::size_t k = 0; k < record.size(); ++k) {
        const std::vector<std::string> f = Fields(rows[k + 1]);
        ASSERT_EQ(f.size(), 3u);
        // Each field reads back to exactly the recorded double, which is the round trip tested in
        // the format tests.
        EXPECT_EQ(TextToNumber(f[0]), record[k].t);
        EXPECT_EQ(TextToNumber(f[1]), record[k].mx);
        EXPECT_EQ(TextToNumber(f[2]), record[k].my);
        // The same point as on the graph, where 500 is the full magnetization.
        EXPECT_EQ(static_cast<float>(record[k].t), plotted[k].x1);
        // The plot draws mx × 500 in float, so this compares within float rounding.
        EXPECT_FLOAT_EQ(static_cast<float>(record[k].mx * 500), plotted[k].y1);
        EXPECT_LE(std::hypot(record[k].mx, record[k].my), 1 + 1e-12);
    }

    Choose(form().PlotFID, kSaveData, "fid.jdx");
    const std::string jcamp = Read("fid.jdx");
    for (const char* line : {"##DATA TYPE= NMR FID", "##.OBSERVE FREQUENCY= 500.13", "##.OBSERVE NUCLEUS= ^13C",
                             "##DATA TABLE= (XR..XR), XYPOINTS", "##DATA TABLE= (XI..XI), XYPOINTS"})
        EXPECT_NE(jcamp.find(std::string(line) + "\r\n"), std::string::npos) << line;
    EXPECT_NE(jcamp.find("##VAR_DIM= " + std::to_string(record.size())), std::string::npos);
    // The last real row must be followed directly by the imaginary page's header.
    const std::string lastReal = RoundTripText(record.back().t) + ", " + RoundTripText(record.back().mx) + "\r\n";
    EXPECT_NE(jcamp.find(lastReal + "##PAGE= N=2"), std::string::npos);
    EXPECT_TRUE(messages.empty());
}

// A member pointer lets one table name each graph. Nothing has been acquired, so the form shows
// its start state: a flat field, a spike in bin 50, and the lock trace on the FID graph.
TEST_F(GraphMenuTest, EachGraphsDataAsItIsDrawn)
{
    const struct {
        const char* name;
        ui::Canvas* Form::*graph;
        const char* file;
        std::size_t rows;
        const char* header;
        int row;
        const char* want;  // that row
    } rows[] = {
        {"flat start field", &Form::PlotBField, "field.csv", 100, "point,z,field", 50, "50,0,0.5"},
        {"spike at the lock bin", &Form::PlotPeakShape, "peak.csv", 101, "bin,intensity", 51, "50,1.9800000000000013"},
        {"lock trace on resonance", &Form::PlotFID, "lock.csv", 28, "time (s),lock signal", 3, "5,496.0000000000003"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Choose(form().*r.graph, kSaveData, r.file);
        // Each graph suggests its own file name, and that name is the one asked for here.
        EXPECT_EQ(suggestions.back(), r.file);
        const std::vector<std::string> lines = SplitLines(Read(r.file));
        ASSERT_EQ(lines.size(), r.rows + 1);
        EXPECT_EQ(lines[0], r.header);
        EXPECT_EQ(lines[static_cast<std::size_t>(r.row)], r.want);
    }
    // The map: one column per cell, named by its steps of the two shims.
    Click(form().ShimXLabel);
    Choose(form().PlotPeakShape, kSaveData, "map.csv");
    const std::vector<std::string> map = SplitLines(Read("map.csv"));
    ASSERT_FALSE(map.empty());
    const std::vector<std::string> header = Fields(map[0]);
    ASSERT_EQ(header.size(), 10u);
    EXPECT_EQ(header[1], "intensity " + form().ShimXLabel->Caption() + "-1 " + form().ShimYLabel->Caption() + "-1");
    EXPECT_TRUE(messages.empty());
}

TEST_F(GraphMenuTest, PngIsTheGraphsPixelsWithItsCaptionUnderIt)
{
    Acquire(200);
    for (const ui::Canvas* graph : {form().PlotBField, form().PlotPeakShape, form().PlotFID}) {
        SCOPED_TRACE(graph->Name());
        const std::string name = graph->Name() + ".png";
        Choose(graph, kSaveImage, name);
        const QImage png(QString::fromStdString(Path(name)));
        ASSERT_FALSE(png.isNull());
        const ui::PixelImage pixels = graph->Snapshot(1);
        ASSERT_EQ(png.width(), pixels.Width());
        // Below the graph there are at least two legend lines of kLineHeight, and more than 100
        // dark pixels must be written there.
        ASSERT_GT(png.height(), pixels.Height() + 2 * ui::Picture::kLineHeight);
        int differing = 0, ink = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x) differing += (png.pixel(x, y) & 0xFFFFFF) != pixels.Pixel(x, y);
        for (int y = pixels.Height(); y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) ink += qGray(png.pixel(x, y)) < 128;
        EXPECT_EQ(differing, 0);
        EXPECT_GT(ink, 100) << "the caption and the axes are written under the graph";
    }
    // At twice the pixel density: the graph's device pixels, the text as sharp.
    const std::vector<std::string> lines = GraphLegend(form(), Graph::Fid);
    EXPECT_EQ(lines, (std::vector<std::string>{"FID", "across: Time (s)   up: Mx"}));
    const QImage twice = ui::qt::PictureImage(ui::MakePicture(*form().PlotFID, lines, 2));
    const ui::PixelImage pixels = form().PlotFID->Snapshot(2);
    ASSERT_EQ(twice.width(), pixels.Width());
    // At scale 2 both legend lines and the bottom margin double along with the graph.
    EXPECT_EQ(twice.height(), pixels.Height() + 2 * (2 * ui::Picture::kLineHeight + ui::Picture::kBottomMargin));
    int differing = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) differing += (twice.pixel(x, y) & 0xFFFFFF) != pixels.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    // 2 × 96 dots per inch over 0.0254 m per inch is about 7559 dots per metre. At twice the
    // pixels, the picture keeps the graph's size.
    EXPECT_EQ(twice.dotsPerMeterX(), std::lround(2 * 96 / 0.0254)) << "shown at the graph's size in a document";
}

TEST_F(GraphMenuTest, SvgIsReadByQtsSvgModuleAndDrawsWhatTheGraphShows)
{
    Click(form().ShimXLabel);  // the map: grey grid, nine curves
    Acquire(300);              // and the FID's points, the spectrum
    for (const ui::Canvas* graph : {form().PlotBField, form().PlotPeakShape, form().PlotFID}) {
        SCOPED_TRACE(graph->Name());
        const std::string name = graph->Name() + ".svg";
        Choose(graph, kSaveImage, name);
        QSvgRenderer svg(QString::fromStdString(Path(name)));
        ASSERT_TRUE(svg.isValid());
        const ui::PixelImage pixels = graph->Snapshot(1);
        // The number of legend lines depends on the graph kind and sets how much room is added
        // below the graph.
        const int lines = static_cast<int>(GraphLegend(form(), graph == form().PlotBField ? Graph::Field
                                                                 : graph == form().PlotFID ? Graph::Fid
                                                                                           : Graph::Peak)
                                               .size());
        const QSize size(pixels.Width(), pixels.Height() + lines * ui::Picture::kLineHeight + ui::Picture::kBottomMargin);
        EXPECT_EQ(svg.defaultSize(), size);
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        // Each lit pixel of the graph has the drawing within a pixel of it,
        // and the drawing lights nothing that the graph leaves dark.
        auto near = [](auto lit, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (lit(x + dx, y + dy)) return true;
            return false;
        };
        int missing = 0, extra = 0, lit = 0;
        // The outermost pixels are skipped so that every neighbourhood stays inside the image.
        for (int y = 1; y + 1 < pixels.Height(); ++y) {
            for (int x = 1; x + 1 < pixels.Width(); ++x) {
                const bool graphLit = pixels.Pixel(x, y) != 0;
                lit += graphLit;
                if (graphLit && !near([&](int u, int v) { return Lit(drawn.pixel(u, v)); }, x, y)) ++missing;
                // Here lit means at least 128, so faint fringes of the rendering do not count as
                // extra ink.
                if (Lit(drawn.pixel(x, y), 128) && !near([&](int u, int v) { return pixels.Pixel(u, v) != 0; }, x, y))
                    ++extra;
            }
        }
        EXPECT_GT(lit, 100);
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(extra, 0);
    }
}

TEST_F(GraphMenuTest, CopyImagePutsThePictureAndTheDrawingOnTheClipboard)
{
    Choose(form().PlotPeakShape, kCopyImage);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(suggestions.empty()) << "copying asks for no name";
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->hasImage());
    const QImage image = qvariant_cast<QImage>(copied->imageData());
    // The clipboard image is made at the window's device pixel ratio, so it is compared with a
    // snapshot at that ratio.
    const ui::PixelImage pixels = form().PlotPeakShape->Snapshot(window->devicePixelRatioF());
    ASSERT_EQ(image.width(), pixels.Width());
    EXPECT_EQ(image.pixel(20, 279) & 0xFFFFFF, pixels.Pixel(20, 279)) << "the baseline";
    EXPECT_TRUE(QSvgRenderer(copied->data(QStringLiteral("image/svg+xml"))).isValid());
}

// One way saving can fail: the menu item, a function that builds the target from the folder, and
// text the message must contain.
struct FaultRow {
    const char* name;
    int item;
    std::string (*target)(const std::string& folder);
    const char* says;
};

TEST_F(GraphMenuTest, AFileThatCannotBeWrittenIsRefusedWithAMessageAndLeavesNothing)
{
    // Each case must give exactly one message titled "Orvane" and leave nothing behind, while
    // acquisition keeps running with its record untouched.
    const FaultRow rows[] = {
        {"no extension", kSaveData, [](const std::string& f) { return f + "/fid"; }, "has no extension"},
        {"an extension of another kind", kSaveImage, [](const std::string& f) { return f + "/fid.jpg"; },
         "does not write .jpg files"},
        {"JCAMP-DX of a picture", kSaveImage, [](const std::string& f) { return f + "/fid.jdx"; }, ".png or .svg"},
        {"a folder that does not exist", kSaveData, [](const std::string& f) { return f + "/missing/fid.csv"; },
         "could not save"},
        {"a folder nobody may write, not even root", kSaveData,
         [](const std::string&) { return std::string("/sys/orvane-fid.csv"); }, "could not save"},
        {"a full disk", kSaveData, [](const std::string& f) { return f + "/fid.csv"; }, "File too large"},
    };
    Acquire(300);
    const std::size_t points = form().graphs.fid.size();
    for (const FaultRow& r : rows) {
        SCOPED_TRACE(r.name);
        messages.clear();
        const std::string target = r.target(folder.path().toStdString());
        // The full disk is simulated with a 64-byte file size limit. SIGXFSZ is ignored so that
        // exceeding the limit makes the write fail with an error instead of ending the process.
        const bool full = std::string(r.name) == "a full disk";
        // The file may grow no larger than 64 bytes: its writing fails half way.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        if (full) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = before;
            small.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        answer = target;
        QMenu* menu = OpenMenu(form().PlotFID);
        ASSERT_NE(menu, nullptr);
        menu->actions().at(r.item)->trigger();
        CloseMenus();
        if (full) {
            // The limit and the signal are put back right after the action, before the checks
            // below.
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Orvane");
        EXPECT_NE(messages[0].text.find(r.says), std::string::npos) << messages[0].text;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));
        EXPECT_TRUE(Files().isEmpty()) << Files().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(form().Timer1->Enabled());
        EXPECT_EQ(form().graphs.fid.size(), points);
    }
}

TEST_F(GraphMenuTest, NoFidYetSaysSoInsteadOfWritingAnEmptyFile)
{
    // At start the FID graph shows the lock view. No FID exists yet, so the JCAMP-DX save is
    // refused with a message and no file.
    Choose(form().PlotFID, kSaveData, "fid.jdx");  // the lock view: its trace only as CSV
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("No FID has been acquired yet"), std::string::npos) << messages[0].text;
    EXPECT_TRUE(Files().isEmpty());

    // Before the first redraw the graphs hold nothing: no name is even asked.
    window = std::make_unique<MainWindow>(MainWindow::StartUp::Skip);
    messages.clear();
    suggestions.clear();
    Choose(form().PlotBField, kSaveData, "field.csv");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("no data yet"), std::string::npos) << messages[0].text;
    EXPECT_TRUE(suggestions.empty());
    EXPECT_TRUE(Files().isEmpty());
}

}  // namespace
