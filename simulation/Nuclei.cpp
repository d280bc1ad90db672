// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/Nuclei.h"

#include "form/Form.h"
#include "state/NumberText.h"
#include "ui/Controls.h"
#include "ui/Windowless.h"

namespace {

constexpr double kCentreX = kNucleusCentreX;
constexpr double kTipOffset = 40;  // the tip circle's corner from the tip

float F(double twips)
{
    return static_cast<float>(twips);
}

}  // namespace

void ShowNuclei(Form& form)
{
    form.Nucleus1->SetVisible(true);
    form.Nucleus1xy->SetVisible(true);
    form.Nucleus1N->SetVisible(true);
    form.Nucleus1Nxy->SetVisible(true);
    form.Nucleus2->SetVisible(true);
    form.Nucleus2xy->SetVisible(true);
    form.Nucleus2N->SetVisible(true);
    form.Nucleus2Nxy->SetVisible(true);
}

void PlaceNucleus(Form& form, int nucleus, double x, double y, double z)
{
    ui::Line& upper = nucleus == 1 ? *form.Nucleus1 : *form.Nucleus2;
    ui::Shape& upperTip = nucleus == 1 ? *form.Nucleus1N : *form.Nucleus2N;
    ui::Line& lower = nucleus == 1 ? *form.Nucleus1xy : *form.Nucleus2xy;
    ui::Shape& lowerTip = nucleus == 1 ? *form.Nucleus1Nxy : *form.Nucleus2Nxy;
    upper.SetEnds(F(kCentreX - x), F(kUpperCentreY + z), F(kCentreX + x), F(kUpperCentreY - z));
    upperTip.SetLeftTop(F(kCentreX + x - kTipOffset), F(kUpperCentreY - z - kTipOffset));
    lower.SetEnds(F(kCentreX - x), F(kLowerCentreY + y), F(kCentreX + x), F(kLowerCentreY - y));
    lowerTip.SetLeftTop(F(kCentreX + x - kTipOffset), F(kLowerCentreY - y - kTipOffset));
}

void WriteAngleReadouts(Form& form, double tilt, double spread)
{
    const SimulatorState& s = form.state;
    form.Angle1Label->SetCaption(PlainText(Floor(180 * tilt / s.Pi)));
    form.Angle2Label->SetCaption(PlainText(Floor(360 * spread / s.Pi)));
}

void Simulator_Click(Form& form)
{
    if (form.Simulator->Caption() == kRotatingFrame) {
        form.Simulator->SetCaption(kNonRotatingFrame);
        form.state.PrecessionStep = kNonRotatingStep;
    } else {
        form.Simulator->SetCaption(kRotatingFrame);
        form.state.PrecessionStep = 0;
    }
}
