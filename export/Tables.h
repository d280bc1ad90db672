// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/GraphData.h"

#include <string>
#include <vector>

// The graphs' data as CSV (RFC 4180: a header line, fields separated by
// commas, lines ended by CR LF, a field quoted only when it holds a comma, a
// quote or a line break). Every number is written with the digits that read
// back the same double and "." as the decimal point, whatever the locale. A
// value the graph does not draw is an empty field.

using CsvRow = std::vector<std::string>;
std::string CsvText(const CsvRow& header, const std::vector<CsvRow>& rows);

// PlotBField: point (1..100), z (-0.98..1, the position along the sample) and
// the field, one column per cell shown ("field" alone, or "field Z1-1 Z2+0"
// and so on in the map view).
std::string FieldCsv(const GraphData& g);
// PlotPeakShape: bin (0..100) and the intensity, one column per cell shown.
std::string PeakCsv(const GraphData& g);
// PlotFID in the lock view: time (s) and the lock signal in the graph's units.
std::string LockTraceCsv(const GraphData& g);
// PlotFID in the FID view: time (s), Mx and My of each plotted point.
std::string FidCsv(const GraphData& g);
