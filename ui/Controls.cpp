// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"

#include "state/Translation.h"

namespace ui {

void Control::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    if (face_) face_->ShowVisible(visible);
}

void Control::SetAccessible(const std::string& name, const std::string& description)
{
    if (name == accessibleName_ && description == accessibleDescription_) return;
    accessibleName_ = name;
    accessibleDescription_ = description;
    if (face_) face_->ShowAccessible(accessibleName_, accessibleDescription_);
}

std::string Control::Tooltip() const
{
    return design_.tooltip.empty() ? std::string() : Tr(design_.tooltip);
}

std::string Control::Description() const
{
    return design_.description.empty() ? std::string() : Tr(design_.description);
}

void Control::Attach(std::unique_ptr<ControlFace> face)
{
    face_ = std::move(face);
}

Captioned::Captioned(ControlDesign design, std::string caption)
    : Control(std::move(design)), caption_(std::move(caption))
{
}

void Captioned::SetCaption(const std::string& caption)
{
    // Read-outs are written at every tick, mostly with what they already show.
    if (caption == caption_) return;
    caption_ = caption;
    if (Face()) Face()->ShowText(Shown());
}

std::string Captioned::Shown() const
{
    return Tr(caption_);
}

TextBox::TextBox(ControlDesign design, std::string text) : Control(std::move(design)), text_(std::move(text)) {}

void TextBox::SetText(const std::string& text)
{
    text_ = text;
    if (Face()) Face()->ShowText(text_);
}

ListBox::ListBox(ControlDesign design) : Control(std::move(design)) {}

void ListBox::Clear()
{
    lines_.clear();
    if (auto* face = static_cast<ListFace*>(Face())) face->ShowLines(lines_);
}

void ListBox::AddItem(const std::string& line)
{
    lines_.push_back(line);
    if (auto* face = static_cast<ListFace*>(Face())) face->ShowLines(lines_);
}

}  // namespace ui
