// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

struct LabForm;

// The Lab's graphs take the main window's menu: a picture to the clipboard
// or to a PNG or SVG file, and the numbers: the FID (every element of an
// array in one file) and the spectrum as JCAMP-DX or CSV, the array's
// heights and fit as CSV.
enum class LabGraph { Fid, Spectrum, Array };

std::vector<std::string> LabGraphMenuItems();
void LabGraphMenu(LabForm& lab, LabGraph graph, int item);

// The lines of text under a graph's picture: what it shows, and its axes.
std::vector<std::string> LabGraphLegend(const LabForm& lab, LabGraph graph);
