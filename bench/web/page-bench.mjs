// Page load to first frame and frame work time of the web page in headless Chromium, beside the
// desktop build's window (under Xvfb) in the same run. By hand:
//   node bench/web/page-bench.mjs [--page build/web/page] [--desktop build/release/app/zintra]
//     [--server build/release/app/zintra-server] [--runs 5] [--seconds 5] [--scale 2]
import { spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { createRequire } from 'node:module';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = createRequire(join(root, 'tests/web/package.json'))('playwright-core');
const { startGameServer } = await import(join(root, 'tests/web/GameServer.mjs'));

const { values } = parseArgs({
  options: {
    page: { type: 'string', default: join(root, 'build/web/page') },
    desktop: { type: 'string', default: join(root, 'build/release/app/zintra') },
    server: { type: 'string', default: join(root, 'build/release/app/zintra-server') },
    runs: { type: 'string', default: '5' },
    seconds: { type: 'string', default: '5' },
    // Device pixels per CSS pixel of the page (the desktop window is drawn at 1).
    scale: { type: 'string', default: '2' },
  },
});
const runs = Number(values.runs);
const seconds = Number(values.seconds);
const WARM_UP_FRAMES = 30;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function summary(numbers) {
  const sorted = [...numbers].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { n: sorted.length, median: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1] };
}

async function browserRun(browser, url) {
  // A new context each run: nothing cached, as on a first visit.
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: Number(values.scale) });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction((warm) => globalThis.Module?.zintraFrames >= warm, WARM_UP_FRAMES, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => Module.zintraFirstFrameMs);
  const before = await page.evaluate(() => ((Module.zintraFrameWork.length = 0), Module.zintraFrames));
  await sleep(seconds * 1000);
  const { work, frames } = await page.evaluate(() => ({ work: Module.zintraFrameWork.slice(), frames: Module.zintraFrames }));
  await context.close();
  return { firstFrame, work, fps: (frames - before) / seconds };
}

// The desktop window on a virtual display of its own, closed by a signal to its process. Its
// --fps-report gives the first frame's moment and, once a second, the frame work's average and worst.
async function desktopRun() {
  const folder = mkdtempSync(join(tmpdir(), 'zintra-bench-'));
  const display = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '800x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const number = await new Promise((r) => display.stdout.once('data', (d) => r(String(d).trim())));
  const game = spawn(values.desktop, ['--window', '390x844', '--data-dir', folder, '--fps-report'], {
    stdio: ['ignore', 'pipe', 'ignore'],
    // Without vsync the present does not wait for the display, so the work time is the work alone.
    env: { ...process.env, DISPLAY: `:${number}`, SDL_RENDER_VSYNC: '0' },
  });
  let output = '';
  game.stdout.on('data', (d) => (output += d));
  const ended = new Promise((r) => game.on('exit', r));
  await sleep(2000 + seconds * 1000);
  game.kill('SIGTERM');
  await ended;
  display.kill('SIGTERM');
  const first = output.match(/^first frame shown (\d+) ms after the start$/m);
  if (!first) throw new Error(`no first frame in the window's report:\n${output}`);
  const decimal = String.raw`([0-9.]+)`;
  const second = new RegExp(String.raw`^fps ${decimal}: frame ${decimal} ms average, ${decimal} ms worst; ` +
    String.raw`work ${decimal} ms average, ${decimal} ms worst$`, 'gm');
  // The first second is the warm-up, as the page's first frames are.
  const perSecond = [...output.matchAll(second)].slice(1).map((m) => m.slice(1).map(Number));
  if (perSecond.length === 0) throw new Error(`no whole second in the window's report:\n${output}`);
  return {
    firstFrame: Number(first[1]),
    work: perSecond.map((s) => s[3]),
    workWorst: Math.max(...perSecond.map((s) => s[4])),
    fps: perSecond.map((s) => s[0]),
  };
}

const site = await startGameServer(values.server, resolve(values.page));
const browser = await chromium.launch({
  executablePath: process.env.ZINTRA_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const results = { browser: { firstFrame: [], work: [], fps: [] }, desktop: { firstFrame: [], work: [], fps: [] } };
for (let i = 0; i < runs; ++i) {
  const b = await browserRun(browser, site.url);
  results.browser.firstFrame.push(b.firstFrame);
  results.browser.work.push(...b.work);
  results.browser.fps.push(b.fps);
  const d = await desktopRun();
  results.desktop.firstFrame.push(d.firstFrame);
  results.desktop.work.push(...d.work);
  results.desktop.workWorst = Math.max(results.desktop.workWorst ?? 0, d.workWorst);
  results.desktop.fps.push(...d.fps);
}
await browser.close();
await site.close();
const first = (r) => summary(r.firstFrame);
const fpsMedian = (r) => summary(r.fps).median.toFixed(1);
const page = results.browser;
const pageWork = summary(page.work);
console.log(`page     start to first frame: median ${first(page).median.toFixed(0)} ms, max ${first(page).max.toFixed(0)} ms` +
  ` (${first(page).n} runs); frame work: median ${pageWork.median.toFixed(2)} ms, p95 ${pageWork.p95.toFixed(2)} ms` +
  ` (${pageWork.n} frames); frames shown a second: median ${fpsMedian(page)}`);
// The window reports a second's average, not each frame: the median of those and the worst frame.
const desktop = results.desktop;
const windowWork = summary(desktop.work);
console.log(`desktop  start to first frame: median ${first(desktop).median.toFixed(0)} ms, max ${first(desktop).max.toFixed(0)} ms` +
  ` (${first(desktop).n} runs); frame work: median of the seconds' averages ${windowWork.median.toFixed(2)} ms,` +
  ` worst frame ${desktop.workWorst.toFixed(2)} ms (${windowWork.n} seconds); frames shown a second: median ${fpsMedian(desktop)}`);
