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
#include "state/Translation.h"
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
    return label ? label->Shown() : std::string();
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

std::vector<ui::FileKind> PictureKinds()
{
    return {{Tr("PNG image"), "png"}, {Tr("SVG drawing"), "svg"}};
}

}  // namespace

// What a name that says no kind of file Orvane writes gets: which endings do.
void RefuseName(ui::Window& window, const std::string& name, const std::vector<ui::FileKind>& kinds)
{
    std::string endings;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::string ending = "." + kinds[k].extension;
        // TRANSLATORS: the last two of a list of file endings (".png or .svg"), then the others (".jdx, .csv").
        endings = k == 0 ? ending : Format(k + 1 == kinds.size() ? Tr("%1 or %2") : Tr("%1, %2"), endings, ending);
    }
    const std::string extension = ui::ExtensionOf(name);
    const std::string what = extension.empty() ? Format(Tr("%1 has no extension."), Quoted(name))
                                               : Format(Tr("Orvane does not write .%1 files from this graph."), extension);
    Tell(window, what + "\r" + Format(Tr("End the name in %1: the extension says which kind of file to write."), endings) +
                     "\r\r" + Tr("Nothing was saved."));
}

void WriteGraphFile(ui::Window& window, ui::FaceServices& services, const std::string& name,
                    const std::string& bytes)
{
    const std::string why = services.WriteFile(name, bytes);
    if (why.empty()) return;
    Tell(window, Format(Tr("Orvane could not save %1:"), Quoted(name)) + "\r" + why + "\r\r" +
                     Tr("Nothing was written under that name; a file already there is left as it was."));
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
    const std::string name = ui::AskSaveName(window, Tr("Save Image As"), stem + ".png", PictureKinds());
    if (name.empty()) return;
    const std::string extension = ui::ExtensionOf(name);
    std::string bytes;
    if (extension == "png") {
        bytes = services.EncodePng(ui::MakePicture(canvas, legend, services.DevicePixelRatio()));
        if (bytes.empty()) {
            Tell(window, Tr("Orvane could not make the PNG picture of the graph.") + "\r\r" + Tr("Nothing was saved."));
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
    const std::string noData = Tr("The graph holds no data yet: there is nothing to save.");
    const std::string noFid = Tr("No FID has been acquired yet: the graph shows the lock signal.") + "\r" +
                              Tr("Start an acquisition with GA first, or save the lock trace as .csv.");
    if (DataText(form, graph, "csv").empty()) {
        Tell(form, noData);
        return;
    }
    const ui::FileKind csv{Tr("CSV table"), "csv"}, jdx{Tr("JCAMP-DX spectrum"), "jdx"};
    std::vector<ui::FileKind> kinds = {csv};
    if (graph == Graph::Fid && ShowsFid(form)) kinds.insert(kinds.begin(), jdx);
    const std::string name = ui::AskSaveName(*form.window, Tr("Save Data As"),
                                             Stem(form, graph) + "." + kinds.front().extension, kinds);
    if (name.empty()) return;
    const std::string extension = ui::ExtensionOf(name);
    const bool jcamp = graph == Graph::Fid && IsJcamp(extension);
    if (extension != "csv" && !jcamp) {
        if (graph == Graph::Fid) kinds = {jdx, csv};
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
        Tell(form, Tr("This window has no files and no clipboard: the graph cannot leave it.") + "\r\r" +
                       Tr("Nothing was saved."));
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
    // The lines under the picture, in the student's language: its title and
    // what its axes are.
    const std::string map = Format(Tr("3 x 3 map: %1 one step per cell across, %2 up"), g.xShim, g.yShim);
    const std::string across = Tr("across: %1"), acrossUp = Tr("across: %1   up: %2"), range = Tr("%1 to %2");
    switch (graph) {
    case Graph::Field: {
        std::vector<std::string> lines = {Caption(form, "Label13"),
                                          Format(acrossUp, Format(range, Caption(form, "Label0"), Caption(form, "Label4")),
                                                 Format(range, Caption(form, "Label2"), Caption(form, "Label1")))};
        if (!g.xShim.empty()) lines.push_back(map);
        return lines;
    }
    case Graph::Peak:
        if (g.acquiredSpectrum) return {Tr("Acquired spectrum"), Format(across, Tr(kIntensityView))};
        if (!g.xShim.empty()) return {Tr("Peak shapes"), map};
        return {Tr("Peak shape"), Format(across, Tr(kIntensityView))};
    case Graph::Fid: break;
    }
    if (ShowsFid(form)) return {Tr(kFidTitle), Format(acrossUp, Caption(form, "Label8"), Caption(form, "Label6"))};
    return {Tr(kLockTitle), Format(acrossUp, Caption(form, "Label8"), Tr("lock signal"))};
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
