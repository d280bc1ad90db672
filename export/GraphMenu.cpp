// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/GraphMenu.h"

#include "experiment/Parameters.h"
#include "experiment/Restart.h"
#include "export/Jcamp.h"
#include "export/Svg.h"
#include "export/Tables.h"
#include "field/FieldModel.h"
#include "field/RedrawShimAndLock.h"
#include "form/Form.h"
#include "state/NumberText.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Files.h"
#include "ui/MessageBox.h"
#include "ui/Picture.h"
#include "ui/Window.h"

namespace {

ui::Canvas& CanvasOf(Form& form, Graph graph)
{
    switch (graph) {
    case Graph::Field: return *form.PlotBField;
    case Graph::Peak: return *form.PlotPeakShape;
    case Graph::Fid: break;
    }
    return *form.PlotFID;
}

// The caption of one of the form's fixed labels, by its name.
std::string Caption(const Form& form, const char* name)
{
    const auto* label = dynamic_cast<const ui::Label*>(form.window->Find(name));
    return label ? label->Caption() : std::string();
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

void Tell(ui::Window& window, const std::string& text)
{
    ui::ShowMessage(window, text, ui::kProgramTitle);
}

void Tell(Form& form, const std::string& text)
{
    Tell(*form.window, text);
}

const std::vector<ui::FileKind>& PictureKinds()
{
    static const std::vector<ui::FileKind> kinds = {{"PNG image", "png"}, {"SVG drawing", "svg"}};
    return kinds;
}

}  // namespace

// What a name that says no kind of file Orvane writes gets: which endings do.
void RefuseName(ui::Window& window, const std::string& name, const std::vector<ui::FileKind>& kinds)
{
    std::string endings;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (k > 0) endings += k + 1 == kinds.size() ? " or " : ", ";
        endings += "." + kinds[k].extension;
    }
    const std::string extension = ui::ExtensionOf(name);
    const std::string what = extension.empty() ? Quoted(name) + " has no extension."
                                               : "Orvane does not write ." + extension + " files from this graph.";
    Tell(window, what + "\rEnd the name in " + endings + ": the extension says which kind of file to write." +
                   "\r\rNothing was saved.");
}

void WriteGraphFile(ui::Window& window, ui::FaceServices& services, const std::string& name,
                    const std::string& bytes)
{
    const std::string why = services.WriteFile(name, bytes);
    if (why.empty()) return;
    Tell(window, "Orvane could not save " + Quoted(name) + ":\r" + why +
                   "\r\rNothing was written under that name; a file already there is left as it was.");
}

void CopyGraphPicture(ui::Window& window, ui::FaceServices& services, const ui::Canvas& canvas,
                      const std::vector<std::string>& legend)
{
    const ui::Picture picture = ui::MakePicture(canvas, legend, services.DevicePixelRatio());
    const std::string why = services.CopyPicture(picture, GraphSvg(canvas, legend));
    if (!why.empty()) Tell(window, why);
}

void SaveGraphPicture(ui::Window& window, ui::FaceServices& services, const ui::Canvas& canvas,
                      const std::vector<std::string>& legend, const std::string& stem)
{
    const std::string name = ui::AskSaveName(window, "Save Image As", stem + ".png", PictureKinds());
    if (name.empty()) return;
    const std::string extension = ui::ExtensionOf(name);
    std::string bytes;
    if (extension == "png") {
        bytes = services.EncodePng(ui::MakePicture(canvas, legend, services.DevicePixelRatio()));
        if (bytes.empty()) {
            Tell(window, "Orvane could not make the PNG picture of the graph.\r\rNothing was saved.");
            return;
        }
    } else if (extension == "svg") {
        bytes = GraphSvg(canvas, legend);
    } else {
        RefuseName(window, name, PictureKinds());
        return;
    }
    WriteGraphFile(window, services, name, bytes);
}

namespace {

bool ShowsFid(const Form& form)
{
    return !form.graphs.fid.empty();
}

// The first part of the names suggested for a graph's files.
std::string Stem(const Form& form, Graph graph)
{
    switch (graph) {
    case Graph::Field: return "field";
    case Graph::Peak: return form.graphs.acquiredSpectrum ? "spectrum" : "peak";
    case Graph::Fid: break;
    }
    return ShowsFid(form) ? "fid" : "lock";
}


// The graph's numbers in the kind of file the extension names; empty when
// the graph holds none of that kind.
std::string DataText(const Form& form, Graph graph, const std::string& extension)
{
    const GraphData& g = form.graphs;
    if (extension != "csv") {
        const SimulatorState& s = form.state;
        JcampFid fid;
        fid.title = "FID of a one-pulse experiment, simulated by Orvane";
        fid.observeFrequency = TextToNumber(ParameterValue(s, "sfrq"));
        fid.nucleus = ParameterValue(s, "tn");
        fid.points = g.fid;
        return JcampText(fid);
    }
    switch (graph) {
    case Graph::Field: return FieldCsv(g);
    case Graph::Peak: return PeakCsv(g);
    case Graph::Fid: break;
    }
    return ShowsFid(form) ? FidCsv(g) : LockTraceCsv(g);
}

bool IsJcamp(const std::string& extension)
{
    return extension == "jdx" || extension == "dx";
}

void SaveData(Form& form, ui::FaceServices& services, Graph graph)
{
    const std::string noData = "The graph holds no data yet: there is nothing to save.";
    const std::string noFid = "No FID has been acquired yet: the graph shows the lock signal.\r"
                              "Start an acquisition with GA first, or save the lock trace as .csv.";
    if (DataText(form, graph, "csv").empty()) {
        Tell(form, noData);
        return;
    }
    std::vector<ui::FileKind> kinds = {{"CSV table", "csv"}};
    if (graph == Graph::Fid && ShowsFid(form)) kinds.insert(kinds.begin(), {"JCAMP-DX spectrum", "jdx"});
    const std::string name = ui::AskSaveName(*form.window, "Save Data As",
                                             Stem(form, graph) + "." + kinds.front().extension, kinds);
    if (name.empty()) return;
    const std::string extension = ui::ExtensionOf(name);
    const bool jcamp = graph == Graph::Fid && IsJcamp(extension);
    if (extension != "csv" && !jcamp) {
        if (graph == Graph::Fid) kinds = {{"JCAMP-DX spectrum", "jdx"}, {"CSV table", "csv"}};
        RefuseName(*form.window, name, kinds);
        return;
    }
    // The acquisition went on while the student chose the name: the data are
    // those of this moment, and a new scan may have just begun.
    const std::string text = DataText(form, graph, jcamp ? "jdx" : "csv");
    if (text.empty()) {
        Tell(form, jcamp ? noFid : noData);
        return;
    }
    WriteGraphFile(*form.window, services, name, text);
}

void GraphMenuChosen(Form& form, Graph graph, int item)
{
    // Both faces offer files and the clipboard; a face made for tests need not.
    ui::FaceServices* services = form.window->Services();
    if (!services) {
        Tell(form, "This window has no files and no clipboard: the graph cannot leave it.\r\rNothing was saved.");
        return;
    }
    const ui::Canvas& canvas = CanvasOf(form, graph);
    if (item == kCopyImage) {
        CopyGraphPicture(*form.window, *services, canvas, GraphLegend(form, graph));
    } else if (item == kSaveImage) {
        SaveGraphPicture(*form.window, *services, canvas, GraphLegend(form, graph), Stem(form, graph));
    }
    else if (item == kSaveData) SaveData(form, *services, graph);
}

}  // namespace

std::vector<std::string> GraphLegend(const Form& form, Graph graph)
{
    const GraphData& g = form.graphs;
    const std::string map = "3 x 3 map: " + g.xShim + " one step per cell across, " + g.yShim + " up";
    switch (graph) {
    case Graph::Field: {
        std::vector<std::string> lines = {Caption(form, "Label13"),
                                          "across: " + Caption(form, "Label0") + " to " + Caption(form, "Label4") +
                                              "   up: " + Caption(form, "Label2") + " to " + Caption(form, "Label1")};
        if (!g.xShim.empty()) lines.push_back(map);
        return lines;
    }
    case Graph::Peak:
        if (g.acquiredSpectrum) return {"Acquired spectrum", std::string("across: ") + kIntensityView};
        if (!g.xShim.empty()) return {"Peak shapes", map};
        return {"Peak shape", std::string("across: ") + kIntensityView};
    case Graph::Fid: break;
    }
    const std::string time = "across: " + Caption(form, "Label8");
    if (ShowsFid(form)) return {kFidTitle, time + "   up: " + Caption(form, "Label6")};
    return {kLockTitle, time + "   up: lock signal"};
}

void PlotBField_ContextMenu(Form& form, int item)
{
    GraphMenuChosen(form, Graph::Field, item);
}

void PlotPeakShape_ContextMenu(Form& form, int item)
{
    GraphMenuChosen(form, Graph::Peak, item);
}

void PlotFID_ContextMenu(Form& form, int item)
{
    GraphMenuChosen(form, Graph::Fid, item);
}
