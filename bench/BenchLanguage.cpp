// SPDX-License-Identifier: GPL-3.0-or-later
// What the student's language costs: choosing a language (reading its
// catalogue), one caption looked up, and what a screen reader is told after
// an action, in English and in a translation. The read-outs are looked up
// at every tick, so a lookup must stay far below a tick's 10 ms.

#include "app/Accessibility.h"
#include "app/FormLayout.h"
#include "app/StartUp.h"
#include "form/Form.h"
#include "state/Translation.h"
#include "ui/recording/RecordingFace.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kCodes[] = {"en", "de", "zh_CN", "ar"};

void BM_ChooseLanguage(benchmark::State& state)
{
    const char* code = kCodes[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(SetLanguage(code));
    SetLanguage("en");
    state.SetLabel(code);
}
BENCHMARK(BM_ChooseLanguage)->DenseRange(0, 3);

void BM_LookUpCaption(benchmark::State& state)
{
    const char* code = kCodes[state.range(0)];
    SetLanguage(code);
    for (auto _ : state) benchmark::DoNotOptimize(Tr("Sample Properties"));
    SetLanguage("en");
    state.SetLabel(code);
}
BENCHMARK(BM_LookUpCaption)->DenseRange(0, 3);

// The whole form described for a screen reader, as after every action.
void BM_DescribeForm(benchmark::State& state)
{
    const char* code = kCodes[state.range(0)];
    SetLanguage(code);
    ui::recording::RecordingFace face;
    Form form;
    Accessibility access;
    CreateForm(face.PortWindow(), form);
    Form_Load(form);
    for (auto _ : state) access.Describe(form);
    SetLanguage("en");
    state.SetLabel(code);
}
BENCHMARK(BM_DescribeForm)->DenseRange(0, 3);

}  // namespace
