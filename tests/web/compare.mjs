// Two or more builds of the site side by side, in one run: first visits in headless Chromium as the test's
// phone, the CPU slowed RATE times, taking turns (A, B, A, B, ...) so that a machine that gets busier
// or quieter meanwhile weighs on each build alike. Prints each build's median time to the first frame and
// its lower quartile (a shared machine's bursts of load lengthen some runs a lot, the quiet quarter
// little), each with its ratio to the first build's, and the median of each step of the start (the
// page's zipai-* marks).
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

async function firstVisit(browser, url) {
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(url);
    await page.waitForFunction(
      () => window.zipaiFirstFrameAt !== undefined || document.documentElement.dataset.zipai === 'error',
      null,
      { timeout: 60000 }
    );
    return await page.evaluate(() => {
      if (document.documentElement.dataset.zipai === 'error') throw new Error(document.getElementById('status').textContent);
      const marks = {};
      for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('zipai-')) marks[m.name.slice(6)] = m.startTime;
      return { first: window.zipaiFirstFrameAt, marks };
    });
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
  }
} finally {
  for (const s of servers) s.close();
  await started.browser.close();
}
