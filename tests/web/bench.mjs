// Figures of the site in headless Chromium as a phone (run by scripts/bench_web.sh): time from navigation
// to the game's first drawn frame, at full speed and with the CPU slowed 4x, on a first visit (nothing
// cached) and a second one (the offline copy); the bytes that crossed the network; and the page's memory.
// Medians of RUNS runs.
//   node tests/web/bench.mjs [RUNS]
import { launch, phone, serveSite } from './phone.mjs';

const runs = Number(process.argv[2] || 7);

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor((v.length - 1) / 2)];
};

async function visit(browser, url, rate, second) {
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => (bytes += e.encodedDataLength));
    if (second) {
      await page.goto(url);
      await page.waitForFunction(() => window.zipaiFirstFrameAt !== undefined, null, { timeout: 60000 });
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => !!navigator.serviceWorker.controller);
      bytes = 0;
    }
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    if (second) await page.reload();
    else await page.goto(url);
    await page.waitForFunction(() => window.zipaiFirstFrameAt !== undefined || document.documentElement.dataset.zipai === 'error', null, { timeout: 60000 });
    const first = await page.evaluate(() => {
      if (document.documentElement.dataset.zipai === 'error') throw new Error(document.getElementById('status').textContent);
      return window.zipaiFirstFrameAt;
    });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    // Memory once the start menu has settled.
    await page.waitForTimeout(1000);
    await cdp.send('HeapProfiler.collectGarbage').catch(() => {});
    const heap = await cdp.send('Runtime.getHeapUsage');
    const wasm = await page.evaluate(() => {
      const m = window.Module;
      const buffer = (m && (m.HEAPU8 || m.HEAP8) && (m.HEAPU8 || m.HEAP8).buffer) || (m && m.wasmMemory && m.wasmMemory.buffer);
      return buffer ? buffer.byteLength : 0;
    });
    return { first, bytes, jsHeap: heap.usedSize, wasm };
  } finally {
    await context.close();
  }
}

const started = await launch();
if (!started.browser) {
  console.error(`bench: ${started.why}`);
  process.exit(1);
}
const server = await serveSite();
const MiB = 1024 * 1024;
try {
  for (const [label, rate, second] of [
    ['first visit', 1, false],
    ['first visit, CPU 4x slower', 4, false],
    ['second visit (offline copy)', 1, true],
    ['second visit, CPU 4x slower', 4, true],
  ]) {
    const results = [];
    for (let i = 0; i < runs; ++i) results.push(await visit(started.browser, server.url, rate, second));
    const pick = (k) => median(results.map((r) => r[k]));
    console.log(
      `${label.padEnd(30)} first frame ${pick('first').toFixed(0).padStart(5)} ms` +
        `   transferred ${(pick('bytes') / MiB).toFixed(2)} MiB` +
        `   JS heap ${(pick('jsHeap') / MiB).toFixed(1)} MiB   wasm memory ${(pick('wasm') / MiB).toFixed(1)} MiB`
    );
  }
  console.log(`(medians of ${runs} runs each; first frame counted from the start of navigation)`);
} finally {
  server.close();
  await started.browser.close();
}
