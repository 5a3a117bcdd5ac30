// Figures of the site in headless Chromium as a phone (run by scripts/bench_web.sh): time from navigation
// to the game's first drawn frame, at full speed and with the CPU slowed 4x, on a first visit (nothing
// cached) and a second one (the offline copy), with the start's steps (the page's zipai-* marks); the bytes
// that crossed the network; the page's memory; and the page's CPU on the still start menu and in a running
// puzzle (the cost of its frames). Medians of RUNS runs.
//   node tests/web/bench.mjs [RUNS]
import { button, launch, phone, serveSite, tap, waitForState } from './phone.mjs';

const runs = Number(process.argv[2] || 7);

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor((v.length - 1) / 2)];
};

// The share of wall time the page's main thread spent in tasks over `ms` (CDP Performance metrics).
async function cpuShare(cdp, page, ms) {
  await cdp.send('Performance.enable');
  const read = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const get = (n) => metrics.find((m) => m.name === n).value;
    return { task: get('TaskDuration'), at: get('Timestamp') };
  };
  const a = await read();
  await page.waitForTimeout(ms);
  const b = await read();
  return (b.task - a.task) / (b.at - a.at);
}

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
    // Where the time to the first frame goes: the page's and the game's marks (zipai-*), and when the
    // two big files had arrived, all from the start of navigation.
    const marks = await page.evaluate(() => {
      const out = {};
      for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('zipai-')) out[m.name] = m.startTime;
      for (const r of performance.getEntriesByType('resource')) {
        const name = r.name.split('/').pop();
        if (name === 'zipai.wasm' || name === 'content.data') out[`${name} arrived`] = r.responseEnd;
      }
      return out;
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
    // The page's CPU on the still start menu: main-thread task time per second of wall time.
    const busy = await cpuShare(cdp, page, 3000);
    // A puzzle's frames while its clock runs (first visits at full speed only).
    let puzzle = NaN;
    if (!second && rate === 1) {
      const menu = await waitForState(page, 'the start menu', (s) => s.screen === 'KW_StartMenu' && !!button(s, 'ButtonXHY'));
      await tap(page, button(menu, 'ButtonXHY'));
      const levels = await waitForState(page, 'a level select', (s) => s.screen === 'KW_LevelsXHY' && !!button(s, 'Button1'));
      await tap(page, button(levels, 'Button1'));
      await waitForState(page, 'a puzzle', (s) => s.screen === 'KW_GameXHY' && s.buttons.some((b) => b.selectable));
      await page.waitForTimeout(1500);
      puzzle = await cpuShare(cdp, page, 3000);
    }
    return { first, bytes, jsHeap: heap.usedSize, wasm, marks, busy, puzzle };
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
        `   JS heap ${(pick('jsHeap') / MiB).toFixed(1)} MiB   wasm memory ${(pick('wasm') / MiB).toFixed(1)} MiB` +
        `   still menu CPU ${(100 * pick('busy')).toFixed(1)} %` +
        (Number.isNaN(pick('puzzle')) ? '' : `   running puzzle CPU ${(100 * pick('puzzle')).toFixed(1)} %`)
    );
    const names = [...new Set(results.flatMap((r) => Object.keys(r.marks)))];
    const at = (n) => median(results.map((r) => r.marks[n] ?? NaN).filter((v) => !Number.isNaN(v)));
    names.sort((a, b) => at(a) - at(b));
    console.log(`${''.padEnd(30)} ${names.map((n) => `${n.replace(/^zipai-/, '')} ${at(n).toFixed(0)}`).join(', ')} ms`);
  }
  console.log(`(medians of ${runs} runs each; first frame counted from the start of navigation)`);
} finally {
  server.close();
  await started.browser.close();
}
