// Two or more builds of the site side by side, in one run: first visits in headless Chromium as the test's
// phone, the CPU slowed RATE times, taking turns (A, B, A, B, ...) so that a machine that gets busier
// or quieter meanwhile weighs on each build alike. Prints each build's median time to the first frame and
// its lower quartile (a shared machine's bursts of load lengthen some runs a lot, the quiet quarter
// little), each with its ratio to the first build's, and the median of each step of the start (the
// page's zipai-* marks). With ZIPAI_COMPARE_THREAD=1 each visit is also traced, and the time the page's
// thread spent in its tasks before the first frame is printed the same way: it moves far less with the
// machine's load than the time to the first frame does (the trace itself costs a little of both).
//   node tests/web/compare.mjs RUNS RATE SITE_DIR SITE_DIR...
import { launch, phone, serveSite } from './phone.mjs';

const [runs, rate] = [Number(process.argv[2]), Number(process.argv[3])];
const sites = process.argv.slice(4);
if (!(runs > 0) || !(rate >= 1) || sites.length < 2) {
  console.error('usage: node tests/web/compare.mjs RUNS RATE SITE_DIR SITE_DIR...');
  process.exit(2);
}

const quantile = (values, q) => {
  const v = values.filter((x) => !Number.isNaN(x)).sort((a, b) => a - b);
  return v.length ? v[Math.floor((v.length - 1) * q)] : NaN;
};
const median = (values) => quantile(values, 0.5);
const traced = process.env.ZIPAI_COMPARE_THREAD === '1';

// The page thread's time in its tasks (their thread time, outermost tasks only) from the start of
// navigation to the first frame, read from a trace of the visit.
function threadTimeToFirstFrame(events, first) {
  const mark = events.find((e) => e.name === 'zipai-first-frame');
  const main = mark && events.find((e) => e.name === 'thread_name' && e.pid === mark.pid && e.args.name === 'CrRendererMain');
  if (!main) return NaN;
  const start = mark.ts - first * 1000;
  const tasks = events
    .filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X' && e.ts >= start && e.ts <= mark.ts)
    .sort((a, b) => a.ts - b.ts);
  let busy = 0;
  let end = -Infinity;
  for (const t of tasks) {
    if (t.ts < end) continue; // inside a task already counted
    busy += (t.tdur ?? t.dur) / 1000;
    end = t.ts + t.dur;
  }
  return busy;
}

async function firstVisit(browser, url) {
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    if (traced) await browser.startTracing(page, { categories: ['toplevel', 'blink.user_timing'] });
    await page.goto(url);
    await page.waitForFunction(
      () => window.zipaiFirstFrameAt !== undefined || document.documentElement.dataset.zipai === 'error',
      null,
      { timeout: 60000 }
    );
    const visit = await page.evaluate(() => {
      if (document.documentElement.dataset.zipai === 'error') throw new Error(document.getElementById('status').textContent);
      const marks = {};
      for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('zipai-')) marks[m.name.slice(6)] = m.startTime;
      return { first: window.zipaiFirstFrameAt, marks };
    });
    if (traced) visit.thread = threadTimeToFirstFrame(JSON.parse(await browser.stopTracing()).traceEvents, visit.first);
    return visit;
  } finally {
    await context.close();
  }
}

const started = await launch();
if (!started.browser) {
  console.error(`compare: ${started.why}`);
  process.exit(1);
}
const servers = [];
try {
  for (const dir of sites) servers.push(await serveSite(dir));
  const results = sites.map(() => []);
  for (let i = 0; i < runs; ++i)
    for (let k = 0; k < sites.length; ++k) results[k].push(await firstVisit(started.browser, servers[k].url));
  const firsts = results.map((r) => median(r.map((v) => v.first)));
  const quarters = results.map((r) => quantile(r.map((v) => v.first), 0.25));
  const speed = rate === 1 ? 'the CPU at full speed' : `CPU ${rate}x slower`;
  console.log(`compare: first visits, ${speed}, ${runs} runs each, taking turns`);
  for (let k = 0; k < sites.length; ++k) {
    const names = Object.keys(results[k][0].marks);
    const steps = names.map((n) => `${n} ${median(results[k].map((v) => v.marks[n] ?? NaN)).toFixed(0)}`);
    console.log(`${sites[k]}\n  first frame ${firsts[k].toFixed(0)} ms (x${(firsts[k] / firsts[0]).toFixed(2)}),` +
      ` lower quartile ${quarters[k].toFixed(0)} ms (x${(quarters[k] / quarters[0]).toFixed(2)})` +
      `   [${results[k].map((v) => v.first.toFixed(0)).join(' ')}]\n  ${steps.join(', ')} ms`);
    if (traced) {
      const busy = (r) => median(r.map((v) => v.thread));
      console.log(`  page thread busy before it ${busy(results[k]).toFixed(0)} ms (x${(busy(results[k]) / busy(results[0])).toFixed(2)})` +
        `   [${results[k].map((v) => v.thread.toFixed(0)).join(' ')}]`);
    }
  }
} finally {
  for (const s of servers) s.close();
  await started.browser.close();
}
