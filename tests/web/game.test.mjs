// The game's site played in Debian's Chromium as a phone, by touch only: from the start menu through a
// level select into a puzzle, solved by taps until its high score is stored; after a reload the next level
// is open, and with the network cut the game still loads from its offline copy.
//   scripts/web.sh test        (builds the site, then runs this; ZIPAI_WEB_SHOTS=DIR keeps screenshots)
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { button, gameState, launch, phone, pixelsAt, repo, serveSite, site, tap, waitForState } from './phone.mjs';

const shots = process.env.ZIPAI_WEB_SHOTS;
let browser;
let skipWhy;

before(async () => {
  const started = await launch();
  browser = started.browser;
  skipWhy = started.why;
  if (skipWhy) console.log(`SKIPPED: Chromium cannot start, so the browser tests do not run: ${skipWhy}`);
});

after(async () => {
  await browser?.close();
});

async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, `web_${name}.png`), scale: 'css' });
}

const onScreen = (name) => (s) => s.screen === name && s.buttons.length > 0;
const shownUnder = (s, prefix) => s.labels.some((l) => l.path.startsWith(`${prefix}/`));

async function startMenu(page) {
  return waitForState(page, 'the start menu', (s) => onScreen('KW_StartMenu')(s) && !!button(s, 'ButtonXHY'));
}

async function openLevelSelect(page) {
  await tap(page, button(await startMenu(page), 'ButtonXHY'));
  return waitForState(page, 'the level select of the two-part sayings', (s) => onScreen('KW_LevelsXHY')(s) && !!button(s, 'Button2'));
}

// The first board button still in play with its partner: the picture and its name, or the two texts that
// share a pair key.
function nextPair(s) {
  const f = s.controller.fields;
  const inPlay = (group) => s.buttons.filter((b) => b.parent === group && b.selectable);
  for (const a of inPlay(f.firstGroup))
    for (const b of inPlay(f.secondGroup))
      if (f.pairsType === 'ImageText' ? a.sprite !== '' && a.sprite === b.text : a.text2 === b.text2) return [a, b];
  return null;
}

// Taps pairs until the game ends and an end panel is up; closes an interstitial that covers it.
async function playMatching(page) {
  const end = Date.now() + 90000;
  let pairs = 0;
  for (;;) {
    assert.ok(Date.now() < end, `the puzzle did not end after ${pairs} pairs`);
    const s = await gameState(page);
    if (s.ad?.interstitial && s.ad.close) {
      await tap(page, s.ad.close);
    } else if (s.controller.fields.isGameOver) {
      const f = s.controller.fields;
      if (shownUnder(s, f.victoryCanvas) || shownUnder(s, f.gameOverCanvas)) return { state: s, pairs };
    } else {
      const pair = nextPair(s);
      if (pair) {
        await tap(page, pair[0]);
        await page.waitForTimeout(120);
        await tap(page, pair[1]);
        pairs += 1;
      }
    }
    await page.waitForTimeout(150);
  }
}

test('the game plays by touch on a phone, keeps its high score and loads offline', async (t) => {
  if (skipWhy) return t.skip(skipWhy);
  const server = await serveSite();
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    await t.test('the start menu appears, drawn at the device pixel ratio', async () => {
      await page.goto(server.url);
      await startMenu(page);
      const canvas = await page.evaluate(() => [canvas.width, canvas.height, document.getElementById('status').hidden]);
      assert.deepEqual(canvas, [390 * 3, 844 * 3, true]);
      await shot(page, 'start_menu');
    });

    await t.test('taps go from the start menu through a level select into a puzzle', async () => {
      const levels = await openLevelSelect(page);
      assert.equal(button(levels, 'Button2').interactable, false, 'level 2 is closed before any score');
      await shot(page, 'level_select');
      await tap(page, button(levels, 'Button1'));
      await waitForState(page, 'the first puzzle', (s) => onScreen('KW_GameXHY')(s) && s.controller.type === 'PBDGameController');
    });

    await t.test('a tapped button keeps its own colour once the finger is off', async () => {
      // A tap focuses what it hit, but a phone has no focus to show: the button looks like one of its
      // group that was never touched (the same picture behind each), not tinted as focused or pressed.
      const group = (s) => s.buttons.filter((b) => b.parent === s.controller.fields.firstGroup && b.selectable);
      await waitForState(page, 'a board to play', (s) => nextPair(s) !== null && group(s).length >= 2);
      await page.waitForTimeout(1000); // the board has settled in place
      const s = await gameState(page);
      const [first, second] = nextPair(s);
      const other = s.buttons.find((b) => b.parent === first.parent && b.selectable && b !== first);
      assert.ok(other, 'a second button in the group');
      await tap(page, first);
      await page.waitForTimeout(400);
      const box = await page.locator('#canvas').boundingBox();
      const inside = (b) => [box.x + b.x + b.w * 0.1, box.y + b.y + b.h / 2];
      const [tapped, untouched] = await pixelsAt(page, [inside(first), inside(other)]);
      const apart = Math.max(...tapped.map((c, i) => Math.abs(c - untouched[i])));
      assert.ok(apart <= 4, `the tapped ${first.text} shows rgb(${tapped}), one never touched rgb(${untouched})`);
      await tap(page, second);
    });

    await t.test('the puzzle is solved by taps and its high score stored', async () => {
      // A slow or loaded machine taps slower than a player, so the round may end on the clock before its last
      // pair: what the level select reads is the stored score, and either end panel shows it.
      const { state, pairs } = await playMatching(page);
      const won = shownUnder(state, state.controller.fields.victoryCanvas);
      const texts = state.labels.map((l) => l.text).filter((t) => t !== '');
      assert.ok(won || shownUnder(state, state.controller.fields.gameOverCanvas), `an end panel is up; shown: ${texts.join(' | ')}`);
      const high = state.labels.find((l) => l.path.endsWith('ScoreTexts/TextHighScore'));
      assert.ok(high, 'the end panel shows the high score');
      const score = Number(high.text.replace(/[^0-9.]/g, ''));
      assert.ok(score >= 1000, `the high score ${high.text} after ${pairs} pairs reaches the row's threshold; shown: ${texts.join(' | ')}`);
      await shot(page, won ? 'victory' : 'game_over');
      const still = await page.evaluate(() => [window.scrollY, window.visualViewport ? window.visualViewport.scale : 1]);
      assert.deepEqual(still, [0, 1], 'taps neither scroll nor zoom the page');
    });

    await t.test('after a reload the level select shows the next level opened', async () => {
      await page.reload();
      const levels = await openLevelSelect(page);
      assert.equal(button(levels, 'Button2').interactable, true, 'level 2 is open');
      assert.equal(button(levels, 'Button3').interactable, false, 'level 3 stays closed');
      await tap(page, button(levels, 'Button2'));
      await waitForState(page, 'the second puzzle', onScreen('KW_GameXHY2'));
      await shot(page, 'puzzle');
    });

    await t.test('with the network cut, the game still loads and keeps the score', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => !!navigator.serviceWorker.controller);
      await context.setOffline(true);
      await page.reload();
      const levels = await openLevelSelect(page);
      assert.equal(button(levels, 'Button2').interactable, true, 'level 2 is still open offline');
    });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    server.close();
  }
});

// A file of the game that does not arrive whole: one visible line says so, never a dead page.
for (const [what, spoil, expected] of [
  ['the game code missing', (dir) => rmSync(path.join(dir, 'zipai.wasm')), /^遊戲無法啟動/],
  ['the packed content missing', (dir) => rmSync(path.join(dir, 'content.data')), /^遊戲檔案載入失敗，請檢查網路後重新整理$/],
  [
    'the packed content cut short',
    (dir) => {
      const data = path.join(dir, 'content.data');
      writeFileSync(data, readFileSync(data).subarray(0, 1000));
    },
    /^遊戲檔案載入失敗，請檢查網路後重新整理$/,
  ],
]) {
  test(`a game file that cannot be loaded gives one visible line, not a dead page: ${what}`, async (t) => {
    if (skipWhy) return t.skip(skipWhy);
    const broken = mkdtempSync(path.join(os.tmpdir(), 'zipai-site-'));
    cpSync(site, broken, { recursive: true });
    spoil(broken);
    const server = await serveSite(broken);
    const context = await browser.newContext(phone);
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => document.documentElement.dataset.zipai === 'error');
      const line = await page.evaluate(() => {
        const s = document.getElementById('status');
        return { text: s.textContent, shown: !s.hidden && s.getBoundingClientRect().height > 0 };
      });
      assert.ok(line.shown, 'the line is visible');
      assert.match(line.text, expected);
    } finally {
      await context.close();
      server.close();
      rmSync(broken, { recursive: true, force: true });
    }
  });
}

test('a new build replaces the offline copy, which holds exactly the site files', async (t) => {
  if (skipWhy) return t.skip(skipWhy);
  const copy = mkdtempSync(path.join(os.tmpdir(), 'zipai-site-'));
  cpSync(site, copy, { recursive: true });
  const server = await serveSite(copy);
  const context = await browser.newContext(phone);
  const cached = () =>
    page.evaluate(async () => {
      const names = await caches.keys();
      const keys = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).length));
      return names.map((n, i) => [n, keys[i]]);
    });
  let page;
  try {
    page = await context.newPage();
    await page.goto(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller);
    const files = readdirSync(copy, { recursive: true }).filter((f) => statSync(path.join(copy, f)).isFile());
    const before = await cached();
    assert.equal(before.length, 1);
    assert.equal(before[0][1], files.length - 1, 'every file but the worker itself');

    appendFileSync(path.join(copy, 'page.js'), '\n// the next build\n');
    const stamp = spawnSync('/usr/bin/python3', [path.join(repo, 'tools/web/stamp_worker.py'), path.join(repo, 'web/sw.js'), copy]);
    assert.equal(stamp.status, 0, String(stamp.stderr));
    await page.reload();
    const deadline = Date.now() + 20000;
    for (let now = await cached(); now.length !== 1 || now[0][0] === before[0][0]; now = await cached()) {
      assert.ok(Date.now() < deadline, `the offline copy is still ${JSON.stringify(now)}`);
      await page.waitForTimeout(100);
    }
    const served = await page.evaluate(async () => (await fetch('page.js')).text());
    assert.match(served, /the next build/);
  } finally {
    await context.close();
    server.close();
    rmSync(copy, { recursive: true, force: true });
  }
});

test('a broken content file gives its message on the page', async (t) => {
  if (skipWhy) return t.skip(skipWhy);
  const copy = mkdtempSync(path.join(os.tmpdir(), 'zipai-site-'));
  cpSync(site, copy, { recursive: true });
  const content = path.join(copy, 'broken-content');
  cpSync(path.join(repo, 'content'), content, { recursive: true });
  const menu = path.join(content, 'screens/menus/KW_StartMenu.json');
  writeFileSync(menu, readFileSync(menu, 'utf8').replace('"nodes": [', '"nodes": [[,'));
  const pack = spawnSync('/usr/bin/python3', [
    path.join(repo, 'tools/web/pack_content.py'),
    path.join(repo, 'web/content.js'),
    copy,
    `${content}@/content`,
  ]);
  assert.equal(pack.status, 0, String(pack.stderr));
  const server = await serveSite(copy);
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.zipai === 'error', null, { timeout: 20000 });
    const line = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(line, /^遊戲無法啟動：.*KW_StartMenu\.json/);
  } finally {
    await context.close();
    server.close();
    rmSync(copy, { recursive: true, force: true });
  }
});
