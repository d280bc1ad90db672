// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers the C++ face and the page's JavaScript exchange, in one place:
// the page reads them from orvane_codes() as named values at start-up, so a
// change here reaches both sides at once.

#include "ui/Controls.h"

#include <string>

namespace ui::web {

// The kinds of element the page makes for a windowed control.
enum class ElementKind { Label, Button, TextBox, ListBox, Canvas };

// The vector elements of the windowless layer.
enum class VectorKind { Line, Rectangle, Ellipse };

// What became of a picture sent to the clipboard.
enum class ClipboardResult { Copied, NoPictureClipboard, Refused };

// Every code above, and the port's own Align, MouseButton and Key, as a JSON
// object of objects: {"element":{"label":0,...},"align":{...},...}.
std::string PageCodesJson();

}  // namespace ui::web
