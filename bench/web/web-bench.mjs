// The browser build's figures, beside make bench's and in the same build/bench.json:
//   web.bot.vsNative   the bot's headless run as WebAssembly under node over the native run, one
//                      process each, alternated (simulation only: neither side draws)
//   web.download.gzip  what a phone downloads before the first level, gzipped
//   web.firstFrame     page load to the first frame drawn in headless Chromium, median of 5
// Usage: node bench/web/web-bench.mjs NATIVE_EXE WASM_JS PAGE_FOLDER BENCH_JSON
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openPhonePage, startBrowser, waitFor } from '../../tests/web/browser.mjs';
import { serve } from '../../tests/web/serve.mjs';

const [nativeExe, wasmJs, folder, benchJson] = process.argv.slice(2);
const figures = [];
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const n = s.length; return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2; };
const spread = (xs) => (100 * (Math.max(...xs) - Math.min(...xs))) / median(xs);
function figure(name, value, unit, target, spreadPercent) {
  figures.push({ name, value, unit, target, better: 'lower', ...(spreadPercent >= 0 ? { spreadPercent } : {}) });
}

// The same run both ways: the bot through every level, headless, its own save folder each time.
function timedRun(command, args) {
  const save = mkdtempSync(join(tmpdir(), 'ropearm-bench-save-'));
  const start = process.hrtime.bigint();
  const r = spawnSync(command, [...args, 'run', '--autoplay', '--seconds', '240', '--quiet', '--save', save,
                                '--assets', resolve('assets')], { encoding: 'utf8' });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  rmSync(save, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`${command} ${args.join(' ')} failed: ${r.stderr}`);
  return seconds;
}
const ratios = [];
for (let i = 0; i < 5; ++i) {
  const native = timedRun(resolve(nativeExe), []);
  const wasm = timedRun(process.execPath, ['--no-experimental-fetch', resolve(wasmJs)]);
  ratios.push(wasm / native);
}
figure('web.bot.vsNative', median(ratios), 'ratio', 1.3, spread(ratios));

// Every file of the page folder is fetched before the first level is drawn.
let bytes = 0;
for (const name of readdirSync(folder)) bytes += gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;
figure('web.download.gzip', bytes / 1e6, 'MB', 3);

// A first visit each time: a fresh profile, nothing cached.
const server = await serve(folder);
const loads = [];
for (let i = 0; i < 5; ++i) {
  const profile = mkdtempSync(join(tmpdir(), 'ropearm-bench-profile-'));
  const browser = await startBrowser(profile);
  try {
    const { page } = await openPhonePage(browser.context);
    await page.goto(server.url + '?scene=1');
    await waitFor(page, () => window.ropearm.ready, null, 120000);
    loads.push(await page.evaluate(() => window.ropearm.firstFrameMs));
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}
await server.close();
figure('web.firstFrame', median(loads), 'ms', 2500, spread(loads));

let list = [];
if (existsSync(benchJson)) {
  try { list = JSON.parse(readFileSync(benchJson, 'utf8')); } catch { list = []; }
  if (!Array.isArray(list)) list = [];
}
let missed = 0;
for (const f of figures) {
  const miss = !(f.value <= f.target);
  missed += miss ? 1 : 0;
  console.log(`${miss ? 'MISSED ' : ''}${f.name}: ${f.value.toPrecision(4)} ${f.unit} (target <= ${f.target} ${f.unit})` +
              (f.spreadPercent >= 0 ? ` spread ${f.spreadPercent.toFixed(0)}%` : ''));
  const at = list.findIndex((e) => e && e.name === f.name);
  if (at >= 0) list[at] = f; else list.push(f);
}
writeFileSync(benchJson, JSON.stringify(list, null, 2) + '\n');
console.log(`${missed} of ${figures.length} web figures missed their targets`);
