// What the browser tests and the benchmark share: the site served on this machine, Debian's Chromium as a
// phone, and the game's state read through the page's test hook.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const site = process.env.ZIPAI_SITE || path.join(repo, 'build-web/site');
export const chromiumPath = process.env.ZIPAI_CHROMIUM || '/usr/bin/chromium';

// A phone held upright: 390 x 844 CSS pixels at three device pixels each, touch only.
export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
  locale: 'zh-TW',
};

// The site on 127.0.0.1 at a free port, by the same server as `scripts/web.sh serve`.
export async function serveSite(dir = site) {
  if (!existsSync(path.join(dir, 'index.html'))) throw new Error(`no site in ${dir} (scripts/web.sh build)`);
  const server = spawn('/usr/bin/python3', [path.join(repo, 'tools/web/serve.py'), dir, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const [line] = await once(server.stdout, 'data');
  return { url: line.toString().trim(), close: () => server.kill() };
}

// Chromium, or the reason it cannot start on this machine.
export async function launch(args = []) {
  if (!existsSync(chromiumPath)) return { why: `${chromiumPath} is not installed (Debian package chromium)` };
  try {
    return { browser: await chromium.launch({ executablePath: chromiumPath, args }) };
  } catch (e) {
    return { why: `${chromiumPath} does not start: ${String(e.message).split('\n')[0]}` };
  }
}

export async function gameState(page) {
  return page.evaluate(() => (window.zipaiState ? window.zipaiState() : null));
}

// Polls the game's state until `test` holds; the last state seen is in the failure's message.
export async function waitForState(page, what, test, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    const failure = await page.evaluate(() =>
      document.documentElement.dataset.zipai === 'error' ? document.getElementById('status').textContent : null
    );
    if (failure) throw new Error(`waiting for ${what}, the page shows: ${failure}`);
    last = await gameState(page).catch(() => null);
    if (last && test(last)) return last;
    if (Date.now() > end) {
      const seen = last ? { screen: last.screen, buttons: last.buttons?.map((b) => b.path) } : null;
      throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(seen)}`);
    }
    await page.waitForTimeout(50);
  }
}

export function button(state, pathOrName) {
  return state.buttons.find((b) => b.path === pathOrName || b.name === pathOrName);
}

// A finger's tap on the middle of a button as the game last reported it.
export async function tap(page, b) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + b.x + b.w / 2, box.y + b.y + b.h / 2);
}

// The colours a screenshot of the page shows at points given in CSS pixels from the page's top-left, as
// [r, g, b] each: what the player sees, whatever drew it. The page itself decodes the picture.
export async function pixelsAt(page, points) {
  const png = await page.screenshot({ scale: 'css' });
  return page.evaluate(
    async ({ data, points }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      return points.map(([x, y]) => Array.from(g.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)));
    },
    { data: png.toString('base64'), points }
  );
}
