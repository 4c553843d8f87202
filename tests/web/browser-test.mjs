// The browser build in headless Chromium, as a phone would use it: the bot clears the first
// levels with the native run's scene loads, a finger drag kills the tutorial's enemy, sound
// starts on the first touch, the save survives a hard stop of the browser, a second tab does not
// write the save, bad page options are shown, and the game plays with the network off.
// Usage: node tests/web/browser-test.mjs PAGE_FOLDER NATIVE_SCENE_LOADS OUT_FOLDER
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { drag, openPhonePage, startBrowser, waitFor } from './browser.mjs';
import { serve } from './serve.mjs';

export const botSeconds = 22;  // frames of 1/60 s: the bot has cleared level 3 by then (level 4 loads after about 18 s, level 5 after 26)
const [folder, nativeLoadsFile, out] = process.argv.slice(2);
const failures = [];
const check = (ok, what) => { console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); if (!ok) failures.push(what); };
const sceneLoads = (lines) => lines.map((l) => /scene \d+ loads: \S+/.exec(l)?.[0]).filter(Boolean);
const state = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.ropearm)));
const pages = [];

// A picture of the level, not a blank or one-colour canvas: many colours, none covering most of it.
async function pictureStats(page, png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return { colours: counts.size, largestShare: Math.max(...counts.values()) / (px.length / 4) };
  }, png.toString('base64'));
}

async function open(context, query) {
  const p = await openPhonePage(context);
  pages.push(p);
  await p.page.goto(server.url + query);
  return p;
}

const server = await serve(folder);
const profile = mkdtempSync(join(tmpdir(), 'ropearm-profile-'));
mkdirSync(out, { recursive: true });
let browser = await startBrowser(profile);
try {
  // The first visit: the bot plays from the start.
  const bot = await open(browser.context, `?autoplay&seconds=${botSeconds}`);
  await waitFor(bot.page, () => window.ropearm.finished || window.ropearm.fatal, null, 900000);
  const played = await state(bot.page);
  check(JSON.stringify(played.levelsCleared.slice(0, 3)) === '[1,2,3]',
        `the bot clears levels 1 to 3 (cleared ${JSON.stringify(played.levelsCleared)})`);
  const native = sceneLoads(readFileSync(nativeLoadsFile, 'utf8').split('\n'));
  const web = sceneLoads(bot.seen.console);
  check(JSON.stringify(web) === JSON.stringify(native),
        `the scene loads are the native run's (${web.length} lines: ${web.join('; ')})`);
  const shot = await bot.page.screenshot({ path: join(out, 'level.png') });
  const stats = await pictureStats(bot.page, shot);
  check(stats.colours > 40 && stats.largestShare < 0.6,
        `the screenshot is a picture of the level (${stats.colours} colours, the largest ${(100 * stats.largestShare).toFixed(0)}%)`);
  await waitFor(bot.page, () => window.ropearm.storePersisted === window.ropearm.storeWrites, null, 30000);
  await bot.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const saved = (await state(bot.page)).store;
  check(saved.Coins > 0 && saved.HighestIndex >= 3, `the bot's progress is in the store (${JSON.stringify(saved)})`);
  await browser.killHard();

  // The browser again on the same profile: the save is back.
  browser = await startBrowser(profile);
  const player = await open(browser.context, '?scene=1');
  await waitFor(player.page, () => window.ropearm.ready && (window.ropearm.enemies || []).length > 0, null, 120000);
  const back = (await state(player.page)).store;
  check(['Coins', 'Gems', 'HighestIndex'].every((k) => back[k] === saved[k]),
        `the store is read back after a hard stop (${JSON.stringify(back)})`);

  // A finger on the tutorial's enemy swings it up and over, and lets go.
  let attempts = 0;
  for (; attempts < 3; ++attempts) {
    const [enemy] = (await state(player.page)).enemies;
    if (!enemy) break;
    const path = [];
    for (let i = 0; i <= 40; ++i) path.push({ x: enemy.x + 120 * Math.sin(i / 40 * Math.PI), y: enemy.y - 320 * (i / 40) });
    await drag(player.cdp, path);
    const killed = await waitFor(player.page, () => window.ropearm.levelsCleared.includes(1), null, 8000)
      .then(() => true, () => false);
    if (killed) { ++attempts; break; }
  }
  const touched = await state(player.page);
  check(touched.levelsCleared.includes(1), `a touch drag kills the tutorial's enemy (${attempts} drag(s))`);
  check(touched.audio === 'running', `the audio context runs after the first touch (${touched.audio})`);

  // A second tab: the save is held by the first, so it plays without writing it.
  const second = await open(browser.context, '?scene=1');
  await waitFor(second.page, () => window.ropearm.ready, null, 120000);
  check(second.seen.console.some((l) => l.includes('another tab of the game holds')),
        'a second tab gets the held-elsewhere warning and keeps its progress in memory');
  await second.page.close();

  // Bad page options: an error line and a message on the page, as the command line refuses them.
  for (const [query, text] of [['?seconds=abc', 'page option seconds abc'], ['?scene=999', '999']]) {
    const bad = await open(browser.context, query);
    await waitFor(bad.page, () => window.ropearm.fatal, null, 60000);
    const s = await state(bad.page);
    const shown = await bad.page.locator('#message').innerText();
    check(s.errors.some((e) => e.includes(text)) && shown.includes(text), `${query} is an error line and a message ("${shown.split('\n')[0]}")`);
    pages.pop();
    await bad.page.close();
  }

  // No network: the service worker serves the page and it plays.
  await browser.context.setOffline(true);
  await player.page.reload();
  await waitFor(player.page, () => window.ropearm.ready && window.ropearm.scene >= 1, null, 120000);
  check(true, 'the page loads and plays with the network off');

  const all = pages.map((p) => p.seen);
  const errors = (await Promise.all(pages.filter((p) => !p.page.isClosed()).map((p) => state(p.page)))).flatMap((s) => s.errors);
  check(all.every((s) => s.pageErrors.length === 0), `no page errors ${JSON.stringify(all.flatMap((s) => s.pageErrors))}`);
  check(all.every((s) => s.failedRequests.length === 0), `no failed requests ${JSON.stringify(all.flatMap((s) => s.failedRequests))}`);
  check(played.errors.length === 0 && errors.length === 0, `no error lines from the game ${JSON.stringify(played.errors.concat(errors))}`);
} catch (e) {
  check(false, `the browser test ran to its end: ${e.stack || e}`);
} finally {
  await browser.close();
  await server.close();
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
writeFileSync(join(out, 'result.txt'), failures.length ? failures.join('\n') + '\n' : 'passed\n');
console.log(failures.length ? `web-test: ${failures.length} check(s) failed` : 'web-test: every check passed');
process.exit(failures.length ? 1 : 0);
