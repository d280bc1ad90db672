// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Tables.h"

#include "state/NumberText.h"

namespace {

std::string CsvField(const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Step(int step)
{
    return step < 0 ? std::to_string(step) : "+" + std::to_string(step);
}

// "field" in the single-peak view; in the map view the cell by its steps of
// the two shims on the axes: "field Z1-1 Z2+0".
struct MapAxes {
    const std::string& x;
    const std::string& y;
};

std::string CellColumn(const MapAxes& axes, const CellCurve& cell, const char* quantity)
{
    return std::string(quantity) + " " + axes.x + Step(cell.dx) + " " + axes.y + Step(cell.dy);
}

std::string CurvesCsv(const MapAxes& axes, const std::vector<CellCurve>& curves, const CsvRow& leading,
                      const char* quantity, int first, double (*position)(int))
{
    if (curves.empty()) return {};
    CsvRow header = leading;
    const bool map = curves.size() > 1;
    for (const CellCurve& cell : curves) header.push_back(map ? CellColumn(axes, cell, quantity) : quantity);
    std::vector<CsvRow> rows;
    for (int i = first; i < kCurvePoints; ++i) {
        CsvRow row{std::to_string(i)};
        if (position) row.push_back(RoundTripText(position(i)));
        for (const CellCurve& cell : curves) {
            const auto k = static_cast<std::size_t>(i);
            row.push_back(cell.drawn.test(k) ? RoundTripText(cell.value[k]) : std::string());
        }
        rows.push_back(std::move(row));
    }
    return CsvText(header, rows);
}

// The field's sample points lie at z = (i - 50) / 50 along the axis.
double FieldPosition(int i)
{
    return (i - 50) / 50.0;
}

}  // namespace

std::string CsvText(const CsvRow& header, const std::vector<CsvRow>& rows)
{
    std::string text;
    auto line = [&text](const CsvRow& fields) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0) text += ',';
            text += CsvField(fields[k]);
        }
        text += "\r\n";
    };
    line(header);
    for (const CsvRow& row : rows) line(row);
    return text;
}

std::string FieldCsv(const GraphData& g)
{
    return CurvesCsv({g.xShim, g.yShim}, g.field, {"point", "z"}, "field", 1, FieldPosition);
}

std::string PeakCsv(const GraphData& g)
{
    return CurvesCsv({g.xShim, g.yShim}, g.peak, {"bin"}, "intensity", 0, nullptr);
}

std::string LockTraceCsv(const GraphData& g)
{
    if (g.lockTrace.empty()) return {};
    std::vector<CsvRow> rows;
    for (const TracePoint& p : g.lockTrace) rows.push_back({RoundTripText(p.t), RoundTripText(p.height)});
    return CsvText({"time (s)", "lock signal"}, rows);
}

std::string FidCsv(const GraphData& g)
{
    if (g.fid.empty()) return {};
    std::vector<CsvRow> rows;
    for (const FidPoint& p : g.fid) rows.push_back({RoundTripText(p.t), RoundTripText(p.mx), RoundTripText(p.my)});
    return CsvText({"time (s)", "Mx", "My"}, rows);
}
