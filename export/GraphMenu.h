// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

#include <array>
#include <string>
#include <vector>

struct Form;

namespace ui {
class Canvas;
class FaceServices;
class Window;
struct FileKind;
}  // namespace ui

// The three graphs' context menus: a picture of the graph to the clipboard or
// to a file (PNG or SVG, by the chosen name), and the numbers it shows to a
// file (CSV, and JCAMP-DX for the FID). Nothing here changes the simulation:
// the handlers read the graphs and their data, and say in the program's
// message box what went wrong.

enum class Graph { Field, Peak, Fid };

// The items of every graph's menu, in order.
inline constexpr int kCopyImage = 0;
inline constexpr int kSaveImage = 1;
inline constexpr int kSaveData = 2;
inline constexpr std::array<const char*, 3> kGraphMenu = {N_("Copy Image"), N_("Save Image As\u2026"),
                                                          N_("Save Data As\u2026")};

void PlotBField_ContextMenu(Form& form, int item);
void PlotPeakShape_ContextMenu(Form& form, int item);
void PlotFID_ContextMenu(Form& form, int item);

// The lines of text under a graph's picture: what it shows, and its axes.
std::vector<std::string> GraphLegend(const Form& form, Graph graph);

// The steps every graph's menu shares, the Lab's too: a picture to the
// clipboard, a picture to a PNG or SVG file by the name the student gives,
// a file's bytes written whole or a message saying why not, and the refusal
// of a name whose extension names none of the kinds offered.
void CopyGraphPicture(ui::Window& window, ui::FaceServices& services, const ui::Canvas& canvas,
                      const std::vector<std::string>& legend);
void SaveGraphPicture(ui::Window& window, ui::FaceServices& services, const ui::Canvas& canvas,
                      const std::vector<std::string>& legend, const std::string& stem);
void WriteGraphFile(ui::Window& window, ui::FaceServices& services, const std::string& name,
                    const std::string& bytes);
void RefuseName(ui::Window& window, const std::string& name, const std::vector<ui::FileKind>& kinds);
