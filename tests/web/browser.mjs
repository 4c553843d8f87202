// Debian's Chromium, headless, on a profile folder of its own, driven over its debugging port, so
// a test can stop it hard (SIGKILL, as a phone kills a browser) and start it again on the same
// profile. Pages get a phone's portrait touch viewport.
import { spawn } from 'node:child_process';
import { chromium } from 'playwright-core';

export const phone = { width: 390, height: 844, deviceScaleFactor: 2 };

export async function startBrowser(profile) {
  const args = ['--headless=new', `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--no-first-run',
                '--no-default-browser-check', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--no-sandbox', '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows', 'about:blank'];
  // Its own process group, so a hard stop takes its helper processes too.
  const child = spawn(process.env.RA_CHROMIUM || '/usr/bin/chromium', args,
                      { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const killAll = () => { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ } };
  const endpoint = await new Promise((ok, fail) => {
    let text = '';
    const timer = setTimeout(() => fail(new Error('chromium did not start:\n' + text)), 30000);
    child.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) { clearTimeout(timer); ok(m[1]); }
    });
    child.on('exit', (code) => fail(new Error(`chromium exited (${code}):\n${text}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const exited = new Promise((ok) => (child.exitCode !== null ? ok() : child.once('exit', ok)));
  return {
    browser,
    context: browser.contexts()[0],
    // Gone at once, without a chance to write anything more: as when a phone kills the browser.
    killHard: async () => {
      killAll();
      await exited;
    },
    // Returns once the browser is gone, so its profile folder can be removed.
    close: async () => {
      await browser.close().catch(() => {});
      killAll();
      await exited;
    },
  };
}

// A page in the phone's viewport with touch, collecting what a test checks: page errors, failed
// requests, console lines.
export async function openPhonePage(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { ...phone, mobile: true });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const seen = { pageErrors: [], failedRequests: [], console: [] };
  page.on('pageerror', (e) => seen.pageErrors.push(e.message));
  page.on('requestfailed', (r) => seen.failedRequests.push(`${r.url()}: ${r.failure()?.errorText}`));
  page.on('console', (m) => seen.console.push(m.text()));
  return { page, cdp, seen };
}

// A finger: down at the first point, through the others a frame apart, up at the last.
export async function drag(cdp, points, stepMs = 16) {
  const at = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(points[0]) });
  for (const p of points.slice(1)) {
    await new Promise((ok) => setTimeout(ok, stepMs));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

export function waitFor(page, predicate, arg, timeout) {
  return page.waitForFunction(predicate, arg, { timeout, polling: 250 });
}
