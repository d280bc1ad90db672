// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/LabMenu.h"

#include "export/GraphMenu.h"
#include "lab/LabForm.h"
#include "lab/LabPlots.h"
#include "lab/model/LabExport.h"
#include "state/NumberText.h"
#include "state/Translation.h"
#include "ui/Canvas.h"
#include "ui/Files.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"

#include <complex>

namespace {

ui::Canvas& CanvasOf(LabForm& lab, LabGraph graph)
{
    switch (graph) {
    case LabGraph::Fid: return *lab.LabFid;
    case LabGraph::Spectrum: return *lab.LabSpectrum;
    case LabGraph::Array: break;
    }
    return *lab.LabArrayPlot;
}

const char* StemOf(LabGraph graph)
{
    switch (graph) {
    case LabGraph::Fid: return "lab-fid";
    case LabGraph::Spectrum: return "lab-spectrum";
    case LabGraph::Array: break;
    }
    return "lab-array";
}

void Tell(LabForm& lab, const std::string& text)
{
    ui::ShowMessage(*lab.window, text, ui::kProgramTitle);
}

std::string FidCsv(const LabData& data)
{
    std::string csv = data.fids.size() > 1 ? "element,arrayed value,time (s),real,imaginary\r\n"
                                            : "time (s),real,imaginary\r\n";
    for (std::size_t e = 0; e < data.fids.size(); ++e) {
        const LabFid& fid = data.fids[e];
        for (std::size_t k = 0; k < fid.points.size(); ++k) {
            if (data.fids.size() > 1) csv += std::to_string(e + 1) + "," + RoundTripText(fid.arrayedValue) + ",";
            csv += RoundTripText(fid.firstSeconds + static_cast<double>(k) * fid.stepSeconds) + "," +
                   RoundTripText(fid.points[k].real()) + "," + RoundTripText(fid.points[k].imag()) + "\r\n";
        }
    }
    return csv;
}

std::string SpectrumCsv(const std::vector<LabSpectrum>& spectra)
{
    std::string csv = spectra.size() > 1 ? "element,shift (ppm),offset (Hz),real,imaginary\r\n"
                                         : "shift (ppm),offset (Hz),real,imaginary\r\n";
    for (std::size_t e = 0; e < spectra.size(); ++e) {
        const LabSpectrum& s = spectra[e];
        for (std::size_t k = 0; k < s.points.size(); ++k) {
            if (spectra.size() > 1) csv += std::to_string(e + 1) + ",";
            const auto index = static_cast<double>(k);
            csv += RoundTripText(s.PpmAt(index)) + "," + RoundTripText(s.HzAt(index)) + "," +
                   RoundTripText(s.points[k].real()) + "," + RoundTripText(s.points[k].imag()) + "\r\n";
        }
    }
    return csv;
}

// The file's text for the extension, or why there is none.
std::string DataText(const LabForm& lab, LabGraph graph, const std::string& extension, std::string& why)
{
    const bool jcamp = extension == "jdx" || extension == "dx";
    switch (graph) {
    case LabGraph::Fid:
        if (lab.data.fids.empty()) {
            // TRANSLATORS: go is typed as it stands.
            why = Tr("No FID has been acquired in the Lab yet: type go first.");
            return {};
        }
        if (!jcamp) return FidCsv(lab.data);
        if (lab.data.fids.size() > 1) return LabArrayJcamp(lab.data, "Arrayed FIDs, simulated by the Orvane Lab");
        return LabFidJcamp(lab.data, 0, "FID simulated by the Orvane Lab");
    case LabGraph::Spectrum:
        if (lab.spectra.empty()) {
            // TRANSLATORS: wft is typed as it stands.
            why = Tr("There is no spectrum yet: type wft after an experiment.");
            return {};
        }
        if (!jcamp) return SpectrumCsv(lab.spectra);
        return LabSpectrumJcamp(lab.spectra.back(), lab.data.nucleus, "Spectrum processed by the Orvane Lab");
    case LabGraph::Array: break;
    }
    if (lab.heights.x.empty()) {
        why = Tr("There are no heights yet: run an arrayed experiment first.");
        return {};
    }
    return LabArrayCsv(lab.heights, lab.fit);
}

void SaveData(LabForm& lab, ui::FaceServices& services, LabGraph graph)
{
    // TRANSLATORS: a kind of file in the save dialog.
    std::vector<ui::FileKind> kinds = {{Tr("CSV table"), "csv"}};
    // JCAMP-DX is the format's own name.
    if (graph != LabGraph::Array) kinds.insert(kinds.begin(), {"JCAMP-DX", "jdx"});
    std::string why;
    if (DataText(lab, graph, "csv", why).empty()) {
        Tell(lab, why);
        return;
    }
    // TRANSLATORS: the title of the save dialog.
    const std::string name = ui::AskSaveName(*lab.window, Tr("Save Data As"),
                                             std::string(StemOf(graph)) + "." + kinds.front().extension, kinds);
    if (name.empty()) return;
    const std::string extension = ui::ExtensionOf(name);
    const bool jcamp = graph != LabGraph::Array && (extension == "jdx" || extension == "dx");
    if (extension != "csv" && !jcamp) {
        RefuseName(*lab.window, name, kinds);
        return;
    }
    const std::string text = DataText(lab, graph, extension, why);
    if (text.empty()) {
        Tell(lab, why);
        return;
    }
    WriteGraphFile(*lab.window, services, name, text);
}

}  // namespace

std::vector<std::string> LabGraphMenuItems()
{
    return {kGraphMenu.begin(), kGraphMenu.end()};
}

std::vector<std::string> LabGraphLegend(const LabForm& lab, LabGraph graph)
{
    switch (graph) {
    // The caption written under a picture of the graph, and its axes.
    case LabGraph::Fid:
        return {// TRANSLATORS: the caption under a picture of the Lab's FID graph.
                Tr("Lab FID, real part green, imaginary red"),
                // TRANSLATORS: the axes of a picture of the Lab's FID graph, across and up.
                Tr("across: time (s)   up: ADC units")};
    case LabGraph::Spectrum: {
        const PpmWindow w = SpectrumWindow(lab);
        return {lab.spectra.size() > 1
                    // TRANSLATORS: the caption under a picture of an array's transformed FIDs.
                    ? Tr("Lab spectra side by side")
                    : Tr("Lab spectrum"),
                // TRANSLATORS: the shift range across a picture of the transformed FIDs.
                Format(Tr("across: %1 to %2 ppm"), PatternText(w.highPpm, 2), PatternText(w.lowPpm, 2))};
    }
    case LabGraph::Array: break;
    }
    std::vector<std::string> lines = {Tr("Lab array plot"),
                                      // TRANSLATORS: the axes of a picture of an array's heights: %1 is
                                      // the arrayed parameter with its unit, such as "d2 (s)".
                                      Format(Tr("across: %1   up: height"), lab.heights.xName)};
    // TRANSLATORS: under a picture of an array's heights; %1 is the fit's
    // result, such as "T1 = 2.03 ± 0.04 s".
    if (lab.fit.ok) lines.push_back(Format(Tr("fit: %1"), lab.fit.text));
    return lines;
}

void LabGraphMenu(LabForm& lab, LabGraph graph, int item)
{
    ui::FaceServices* services = lab.window->Services();
    if (!services) {
        Tell(lab, Tr("This window has no files and no clipboard: the graph cannot leave it.") + "\r\r" +
                      Tr("Nothing was saved."));
        return;
    }
    const ui::Canvas& canvas = CanvasOf(lab, graph);
    if (item == kCopyImage) CopyGraphPicture(*lab.window, *services, canvas, LabGraphLegend(lab, graph));
    else if (item == kSaveImage) SaveGraphPicture(*lab.window, *services, canvas, LabGraphLegend(lab, graph), StemOf(graph));
    else if (item == kSaveData) SaveData(lab, *services, graph);
}
