// SPDX-License-Identifier: GPL-3.0-or-later
// The Lab's JCAMP-DX files read by nmr-load-save, the reader of a well-known
// web NMR processor, and its FIDs Fourier-transformed there with
// nmr-processing: the tallest line must come out where the Lab shows it.
// The files are written by the Lab's model compiled for Node
// (ORVANE_LAB_SAMPLES names the program).
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {read} from 'nmr-load-save';
import {Filters1DManager} from 'nmr-processing';
import {fileCollectionFromPath} from 'filelist-utils';

let folder, expected;

before(() => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-lab-jcamp-'));
  execFileSync(process.execPath, ['--no-experimental-fetch', process.env.ORVANE_LAB_SAMPLES, folder]);
  expected = JSON.parse(fs.readFileSync(path.join(folder, 'expected.json'), 'utf8'));
});

after(() => fs.rmSync(folder, {recursive: true, force: true}));

async function spectraOf(name) {
  const files = await fileCollectionFromPath(folder, {keepBasename: true});
  const {nmriumState} = await read(files.filter((f) => f.name === name));
  return nmriumState.data.spectra;
}

// Zero-filling and the Fourier transform, as the processor applies them.
function transformed(spectrum) {
  const datum = {...spectrum, filters: []};
  Filters1DManager.applyFilters(datum, [
    {name: 'zeroFilling', value: {nbPoints: 2 * spectrum.data.re.length}, enabled: true},
    {name: 'fft', value: {}, enabled: true},
  ]);
  return datum;
}

function tallest(data) {
  let best = 0;
  for (let i = 1; i < data.re.length; i++) if (Math.abs(data.re[i]) > Math.abs(data.re[best])) best = i;
  return {ppm: data.x[best], height: data.re[best]};
}

for (const sample of ['water', 'ethanol']) {
  test(`the ${sample} FID transformed there has its tallest line where the Lab shows it`, async () => {
    const [fid] = await spectraOf(`${sample}-fid.jdx`);
    assert.equal(fid.info.isFid, true);
    assert.equal([fid.info.nucleus].flat()[0], '1H');
    assert.equal(fid.info.originFrequency, 399.908);
    const spectrum = transformed(fid);
    assert.ok(Math.abs(tallest(spectrum.data).ppm - expected[sample]) < 0.01, `${tallest(spectrum.data).ppm} ppm`);
  });

  test(`the ${sample} spectrum read there has its tallest line where the Lab shows it`, async () => {
    const [spectrum] = await spectraOf(`${sample}-spectrum.jdx`);
    assert.equal(spectrum.info.isFt, true);
    const top = tallest(spectrum.data);
    assert.ok(Math.abs(top.ppm - expected[sample]) < 0.001, `${top.ppm} ppm`);
    assert.ok(top.height > 0);
  });
}

test('an array is one FID per element, each transformed with its own sign', async () => {
  const fids = await spectraOf('pw-array.jdx');
  assert.equal(fids.length, 2);
  // pw 1 us is the sample's 90 degree pulse, 3 us its 270 degree pulse.
  const [ninety, twoSeventy] = fids.map((f) => tallest(transformed(f).data));
  assert.ok(Math.abs(ninety.ppm - 4.7) < 0.01, `${ninety.ppm} ppm`);
  assert.ok(Math.abs(twoSeventy.ppm - 4.7) < 0.01, `${twoSeventy.ppm} ppm`);
  assert.ok(ninety.height > 0 && twoSeventy.height < 0);
});
