// The game's web page, served by zintra-server, in the system's headless Chromium: it loads and draws, a 25-digit race is
// played from keys and taps, the record is in the page's saved files (read back with the desktop
// data tool), on the server's world board (read back by another player) and the page's, and is
// still shown after a reload; pictures at a phone and a tablet size.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startGameServer, TITLE_ID } from './GameServer.mjs';
import { startSilentSite } from './SilentSite.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageFolder = process.env.ZINTRA_WEB_PAGE ?? join(root, 'build/web/page');
const dataTool = process.env.ZINTRA_TOOL ?? join(root, 'build/test/app/zintra');
const serverProgram = process.env.ZINTRA_SERVER ?? join(root, 'build/test/app/zintra-server');
const pictures = process.env.ZINTRA_WEB_PICTURES ?? join(root, 'build/web/pictures');
const PI_25 = '3141592653589793238462643';

// Where things are on a 390x844 phone screen (CSS pixels at a device pixel ratio of 1).
const PHONE = { width: 390, height: 844 };
const AT = {
  letsGo: [195, 566],
  race: [195, 685],
  race25: [117, 342],
  next: [195, 624],
  resultsShare: [195, 468],
  resultsMainMenu: [195, 592],
  scores: [317, 764],
  // On the friends board the scores button opens.
  mine: [83, 685],
  world: [195, 685],
  // The board's next race (from "Most Pi Digits" to the 25-digit race's).
  nextBoard: [339, 196],
  // The on-screen digits: 1-5 on the upper row, 6-9 and 0 below.
  digit(d) {
    const column = d === 0 ? 4 : (d - 1) % 5;
    return [41 + 77 * column, d >= 1 && d <= 5 ? 705 : 795];
  },
};
// The records board's panel, away from the moving sky.
const BOARD = { x: 30, y: 125, width: 330, height: 500 };

let site;
let browser;

before(async () => {
  site = await startGameServer(serverProgram, pageFolder);
  browser = await chromium.launch({
    executablePath: process.env.ZINTRA_CHROMIUM ?? '/usr/bin/chromium',
    // Root has no sandbox; WebGL draws on the software GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  mkdirSync(pictures, { recursive: true });
});

after(async () => {
  await browser?.close();
  await site?.close();
});

async function openGame(context, url = site.url) {
  const page = await context.newPage();
  const problems = [];
  const program = page.waitForResponse((r) => r.url().endsWith('/index.wasm'));
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => globalThis.Module?.zintraFrames >= 30, null, { timeout: 60000 });
  return { page, problems, program: await program };
}

const settle = (page, seconds) => page.waitForTimeout(seconds * 1000);

async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
}

// The player's own records: the scores button opens the friends board, its MINE button this one.
async function openRecords(page) {
  await page.mouse.click(...AT.scores);
  await settle(page, 1.5);
  await tap(page, AT.mine);
  await settle(page, 1.5);
}

// The world board from the main menu; it opens at the race it showed last.
async function openWorld(page) {
  await page.mouse.click(...AT.scores);
  await settle(page, 1.5);
  await tap(page, AT.world);
  await settle(page, 1.5);
}

async function savedFiles(page) {
  await page.waitForFunction(() => Module.zintraStored());
  return page.evaluate(() => Module.zintraDataFiles().map((f) => ({ name: f.name, bytes: Array.from(f.bytes) })));
}

async function waitFor(check, what, seconds = 30) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await new Promise((r) => setTimeout(r, 250))) {
    const result = await check();
    if (result) return result;
  }
  assert.fail(`timed out: ${what}`);
}

function decode(file) {
  const folder = mkdtempSync(join(tmpdir(), 'zintra-web-'));
  const path = join(folder, file.name);
  writeFileSync(path, Buffer.from(file.bytes));
  return JSON.parse(execFileSync(dataTool, ['data', 'decode', path], { encoding: 'utf8' }));
}

test('the page draws the title screen at a phone and a tablet size', async () => {
  for (const [name, viewport, deviceScaleFactor] of [
    ['phone', PHONE, 2],
    ['tablet', { width: 820, height: 1180 }, 2],
  ]) {
    const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch: true, isMobile: true });
    const { page, problems, program } = await openGame(context);
    // The server's answer for the program: its own type (browsers compile it as it arrives),
    // compressed, to be checked again next time.
    const headers = await program.allHeaders();
    assert.equal(headers['content-type'], 'application/wasm');
    assert.equal(headers['content-encoding'], 'gzip');
    assert.equal(headers['cache-control'], 'no-cache');
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().toJSON() };
    });
    // Portrait, the whole window, drawn at the screen's own pixels.
    assert.equal(canvas.css.width, viewport.width, name);
    assert.equal(canvas.css.height, viewport.height, name);
    assert.equal(canvas.width, viewport.width * deviceScaleFactor, name);
    assert.equal(canvas.height, viewport.height * deviceScaleFactor, name);
    await page.screenshot({ path: join(pictures, `title-${name}.png`) });
    assert.deepEqual(problems, [], name);
    await context.close();
  }
});

test('a 25-digit race typed and tapped is kept across a reload', async () => {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, hasTouch: true });
  let { page, problems } = await openGame(context);
  await page.mouse.click(...AT.letsGo);
  await settle(page, 1);
  await openRecords(page);
  const emptyBoard = await page.screenshot({ clip: BOARD });
  await page.keyboard.press('Escape');
  await settle(page, 1);
  await openWorld(page);
  await tap(page, AT.nextBoard);
  await settle(page, 1.5);
  const emptyWorld = await page.screenshot({ clip: BOARD, path: join(pictures, 'world-empty-phone.png') });
  await page.keyboard.press('Escape');
  await settle(page, 1);

  await tap(page, AT.race);
  await settle(page, 1);
  await tap(page, AT.race25);
  await settle(page, 1);
  // Half typed on the keyboard, half tapped on the screen's digits, four a second.
  for (const digit of PI_25.slice(0, 13)) {
    await page.keyboard.press(digit);
    await settle(page, 0.25);
  }
  await page.screenshot({ path: join(pictures, 'race-phone.png') });
  for (const digit of PI_25.slice(13)) {
    await tap(page, AT.digit(Number(digit)));
    await settle(page, 0.25);
  }
  // The race writes its record the moment the Quib reaches the finish.
  const prefs = await waitFor(async () => {
    const file = (await savedFiles(page)).find((f) => f.name === 'ZintraPrefs.txt');
    const saved = file && decode(file);
    return saved?.raceRecords?.some((r) => r.raceLength === 25) && saved;
  }, 'the 25-digit record is saved');
  // The finished banner, then the trophy screen.
  await settle(page, 4);
  await page.screenshot({ path: join(pictures, 'record-phone.png') });
  const record = prefs.raceRecords.find((r) => r.raceLength === 25);
  assert.equal(record.longestPiStreak, 25);
  assert.ok(record.raceTime > 5 && record.raceTime < 60, `race time ${record.raceTime}`);

  await tap(page, AT.next);
  await settle(page, 1.5);
  // Sharing opens the address in a new tab; kept from loading here, where there is no network.
  await page.evaluate(() => {
    globalThis.opened = [];
    window.open = (url, target, features) => globalThis.opened.push({ url, target, features });
  });
  await tap(page, AT.resultsShare);
  await settle(page, 0.5);
  const opened = await page.evaluate(() => globalThis.opened);
  assert.equal(opened.length, 1, JSON.stringify(opened));
  assert.match(opened[0].url, /^https:\/\/twitter\.com\/.*text=.*25/);
  assert.equal(opened[0].target, '_blank');
  assert.equal(opened[0].features, 'noopener,noreferrer');
  await tap(page, AT.resultsMainMenu);
  await settle(page, 1.5);
  await openRecords(page);
  const boardBefore = await page.screenshot({ clip: BOARD, path: join(pictures, 'scores-phone.png') });
  assert.notDeepEqual(boardBefore, emptyBoard, 'the board lists the race');
  assert.deepEqual(problems, []);

  // The page posted the record to the server it came from: another player reads it on the world
  // board, under the id the page's own backend cache keeps.
  const reader = await site.call('Client/LoginWithCustomID', { TitleId: TITLE_ID, CustomId: 'web-test-reader', CreateAccount: true });
  const world = await waitFor(async () => {
    const board = await site.call('Client/GetLeaderboard', { StatisticName: '25PI', StartPosition: 0 }, reader.SessionTicket);
    return board.Leaderboard.length > 0 && board.Leaderboard;
  }, 'the race on the server\'s world board');
  assert.equal(world.length, 1, JSON.stringify(world));
  assert.equal(world[0].Position, 0);
  // Times go up as negative milliseconds, so the best is the largest.
  assert.ok(Math.abs(-world[0].StatValue - record.raceTime * 1000) <= 1, `${world[0].StatValue} for ${record.raceTime} s`);
  const cache = decode((await savedFiles(page)).find((f) => f.name === 'PFBPREF.txt'));
  assert.ok(JSON.stringify(cache).includes(world[0].PlayFabId), 'the page\'s player is the one on the board');
  // And the page's world board shows it.
  await page.keyboard.press('Escape');
  await settle(page, 1);
  await openWorld(page);
  // It shows what the page last fetched, and fetches the boards again a few seconds after a post.
  const worldBoard = await waitFor(async () => {
    const shot = await page.screenshot({ clip: BOARD });
    return !shot.equals(emptyWorld) && shot;
  }, 'the world board lists the race', 10);
  writeFileSync(join(pictures, 'world-phone.png'), worldBoard);
  await page.keyboard.press('Escape');
  await settle(page, 1);

  await page.close();
  ({ page, problems } = await openGame(context));
  await openRecords(page);
  const boardAfter = await page.screenshot({ clip: BOARD, path: join(pictures, 'scores-reloaded-phone.png') });
  assert.ok(boardAfter.equals(boardBefore), 'the reloaded page shows the same board');
  assert.deepEqual(problems, []);

  // The page's own way out for the saved files: links on #saves, read by the desktop's data tool.
  await page.goto(site.url + '#saves');
  await page.waitForSelector('#saves:not([hidden])');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('text=ZintraPrefs.txt')]);
  const exported = await download.path();
  const fromLink = JSON.parse(execFileSync(dataTool, ['data', 'decode', exported], { encoding: 'utf8' }));
  assert.deepEqual(fromLink.raceRecords, prefs.raceRecords);
  await context.close();
});

test('a page whose server never answers keeps playing, and its calls give up after 10 s', async () => {
  const silent = await startSilentSite(pageFolder);
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, hasTouch: true });
  const calls = [];
  const failures = [];
  context.on('request', (r) => r.method() === 'POST' && calls.push({ url: r.url(), at: Date.now() }));
  context.on('requestfailed', (r) => r.method() === 'POST' && failures.push({ url: r.url(), at: Date.now() }));
  try {
    const { page, problems } = await openGame(context, silent.url);
    const login = await waitFor(() => calls[0], 'the first call');
    assert.match(login.url, new RegExp(`^${silent.url}Client/LoginWithCustomID$`), 'beside the page, on its origin');
    const framesAtCall = await page.evaluate(() => Module.zintraFrames);
    const gaveUp = await waitFor(() => failures[0], 'the unanswered call to give up');
    assert.equal(gaveUp.url, login.url);
    assert.ok(gaveUp.at - login.at >= 9000, `gave up after ${gaveUp.at - login.at} ms`);
    // The page drew on while its call hung, and the menus still answer.
    assert.ok((await page.evaluate(() => Module.zintraFrames)) - framesAtCall > 100);
    await page.mouse.click(...AT.letsGo);
    await settle(page, 1);
    await page.screenshot({ path: join(pictures, 'silent-server-phone.png') });
    // The browser's own line for the title.json this server does not have.
    assert.deepEqual(problems, ['Failed to load resource: the server responded with a status of 404 (Not Found)']);
  } finally {
    await context.close();
    await silent.close();
  }
});
