// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Svg.h"

#include "state/NumberText.h"
#include "ui/Canvas.h"
#include "ui/Picture.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Number(double value)
{
    std::string text = PatternText(value, 3);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Hex(Colour colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Rect(double x, double y, double width, double height, Colour fill)
{
    return "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) + "\" height=\"" +
           Number(height) + "\" fill=\"" + Hex(fill) + "\"/>\n";
}

// The strokes as paths: one path element per run of strokes of one colour
// and width, and within it one subpath per run of lines that join end to
// start, so a curve of a hundred segments is one "M ... L ... L ...".
class PathWriter {
public:
    explicit PathWriter(std::string& out) : out_(out) {}
    ~PathWriter() { Close(); }

    void Line(double x1, double y1, double x2, double y2, Colour colour, int width)
    {
        Open(false, colour, width);
        const std::string start = Number(x1) + " " + Number(y1);
        if (start != end_) d_ += (d_.empty() ? "M" : " M") + start;
        end_ = Number(x2) + " " + Number(y2);
        d_ += " L" + end_;
    }

    // A point fills its whole pixel, as on the screen.
    void Point(double column, double row, Colour colour)
    {
        Open(true, colour, 1);
        d_ += (d_.empty() ? "M" : " M") + Number(column) + " " + Number(row) + " h1 v1 h-1 z";
        end_.clear();
    }

    void Close()
    {
        if (d_.empty()) return;
        if (fill_) out_ += "<path fill=\"" + Hex(colour_) + "\" stroke=\"none\" d=\"" + d_ + "\"/>\n";
        else
            out_ += "<path fill=\"none\" stroke=\"" + Hex(colour_) + "\" stroke-width=\"" + std::to_string(width_) +
                    "\" stroke-linecap=\"square\" d=\"" + d_ + "\"/>\n";
        d_.clear();
        end_.clear();
    }

private:
    void Open(bool fill, Colour colour, int width)
    {
        if (!d_.empty() && (fill != fill_ || colour != colour_ || width != width_)) Close();
        fill_ = fill, colour_ = colour, width_ = width;
    }

    std::string& out_;
    std::string d_, end_;
    bool fill_ = false;
    Colour colour_ = 0;
    int width_ = 1;
};

}  // namespace

std::string GraphSvg(const ui::Canvas& canvas, const std::vector<std::string>& lines)
{
    ui::Picture layout;
    layout.graphWidth = canvas.AreaWidth();
    layout.graphHeight = canvas.AreaHeight();
    layout.lines = lines;
    const double w = layout.Width(), h = layout.Height(), graphHeight = layout.graphHeight;

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" width=\"" + Number(w) +
           "\" height=\"" + Number(h) + "\" viewBox=\"0 0 " + Number(w) + " " + Number(h) + "\">\n";
    if (!lines.empty()) svg += "<title>" + Escaped(lines.front()) + "</title>\n";
    svg += Rect(0, 0, w, graphHeight, ui::Canvas::kBackground);
    {
        PathWriter paths(svg);
        for (const ui::Canvas::Stroke& s : canvas.Strokes()) {
            if (s.point) {
                paths.Point(std::floor(s.x1), std::floor(s.y1), s.colour);
                continue;
            }
            double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
            if (ui::ClipSegmentToBox(x1, y1, x2, y2, 0, 0, w, graphHeight)) paths.Line(x1, y1, x2, y2, s.colour, s.width);
        }
    }
    // The paper under the graph, over the half pixel a line on the bottom
    // edge spreads beyond it.
    svg += Rect(0, graphHeight, w, h - graphHeight, ui::Picture::kPaper);
    const ui::Font& font = ui::Picture::kFont;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        svg += "<text x=\"" + Number(ui::Picture::kTextLeft) + "\" y=\"" + Number(layout.Baseline(k)) +
               "\" font-family=\"Liberation Sans, Arial, sans-serif\" font-size=\"" +
               std::to_string(font.PixelSize()) + "\" fill=\"" + Hex(ui::Picture::kInk) + "\">" +
               Escaped(lines[k]) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
