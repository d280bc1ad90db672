// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Picture.h"

#include "ui/Canvas.h"

#include <cmath>

namespace ui {

int Picture::DeviceHeight() const
{
    return graph.Height() + static_cast<int>(std::floor((Height() - graphHeight) * scale + 0.5));
}

Picture MakePicture(const Canvas& canvas, std::vector<std::string> lines, double scale)
{
    Picture picture;
    picture.graphWidth = canvas.AreaWidth();
    picture.graphHeight = canvas.AreaHeight();
    picture.lines = std::move(lines);
    picture.scale = scale;
    picture.graph = canvas.Snapshot(scale);
    return picture;
}

}  // namespace ui
