// Page load to first frame and frame work time of the web page in headless Chromium, beside the
// desktop build's window (under Xvfb) in the same run. By hand:
//   node bench/web/page-bench.mjs [--page build/web/page] [--desktop build/release/app/zintra]
//     [--server build/release/app/zintra-server] [--runs 5] [--seconds 5] [--scale 2]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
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

// The desktop window on a virtual display of its own, closed by a signal to its process.
async function desktopRun() {
  const folder = mkdtempSync(join(tmpdir(), 'zintra-bench-'));
  const times = join(folder, 'times.json');
  const display = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '800x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const number = await new Promise((r) => display.stdout.once('data', (d) => r(String(d).trim())));
  const started = Date.now();
  const game = spawn(values.desktop, ['--window', '390x844', '--data-dir', folder, '--frame-times', times], {
    stdio: 'ignore',
    // Without vsync the present does not wait for the display, so the work time is the work alone.
    env: { ...process.env, DISPLAY: `:${number}`, SDL_RENDER_VSYNC: '0' },
  });
  const ended = new Promise((r) => game.on('exit', r));
  await sleep(2000 + seconds * 1000);
  // SDL turns the signal into closing the window, which writes the times.
  const stopped = Date.now();
  game.kill('SIGTERM');
  await ended;
  display.kill('SIGTERM');
  const report = JSON.parse(readFileSync(times, 'utf8'));
  const fps = report.frameWorkMs.length / ((stopped - report.firstFrameEpochMs) / 1000);
  return { firstFrame: report.firstFrameEpochMs - started, work: report.frameWorkMs.slice(WARM_UP_FRAMES), fps };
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
  results.desktop.fps.push(d.fps);
}
await browser.close();
await site.close();
for (const [name, r] of Object.entries(results)) {
  const first = summary(r.firstFrame);
  const work = summary(r.work);
  console.log(`${name.padEnd(8)} start to first frame: median ${first.median.toFixed(0)} ms, max ${first.max.toFixed(0)} ms` +
    ` (${first.n} runs); frame work: median ${work.median.toFixed(2)} ms, p95 ${work.p95.toFixed(2)} ms` +
    ` (${work.n} frames); frames shown a second: median ${summary(r.fps).median.toFixed(1)}`);
}
