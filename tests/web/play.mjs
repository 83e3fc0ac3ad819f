// The browser version in Debian's Chromium, headless: the site of `make web` served on
// 127.0.0.1 and loaded as on a phone (touch, a dense screen), played by a new player with
// real taps and clicks from the loading screen into the first level, then reloaded; then
// on the same browser profile as an installed web app (installed-app.mjs): offline, a new
// build, a hidden page. What the game shows is read back through the page's automation
// function, whose answers are the desktop's.
//
//   node tests/web/play.mjs SITE_DIR SHOT_DIR
//
// Prints one line per check, the measurements, the screenshots' folder and "N passed,
// N failed" at the end; exits 1 on any failure. The whole run is bounded in time and every
// wait is for a marker of the page or an answer of the game; the server is stopped by its
// process id.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { arrangement, plannedRemoval, readBoard } from './board.mjs';
import { GamePage, WAIT_LIMIT_MS } from './game-page.mjs';
import { checkInstallable, checkOffline, checkUpdate } from './installed-app.mjs';
import { checkZoomedBoard } from './zoomed-board.mjs';

const [siteDir, shotDir] = process.argv.slice(2);
if (!siteDir || !shotDir) {
  console.error('usage: node play.mjs SITE_DIR SHOT_DIR');
  process.exit(2);
}
const RUN_LIMIT_MS = 300_000;
// Far beyond the 3 s the main menu should take: only a start this slow is a failure here.
const GROSSLY_LATE_MS = 15_000;
const CHROMIUM = process.env.QUORVANE_CHROMIUM || '/usr/bin/chromium';
// A phone: 412 x 915 points at 2.625 pixels a point, touch screen, set to English whatever
// the machine's own language (the game follows the browser's languages).
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
                locale: 'en-US' };
const MENU = 'UICanvas/Normal/MainUI/';
const TUTORIAL = 'UICanvas/Normal/NoviceGuide/';
const CHOOSER = 'Hall/ThemeChooser/Panel/Grid/';

let passed = 0;
let failed = 0;
function check(condition, what, detail = '') {
  if (condition) passed += 1;
  else failed += 1;
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${condition || !detail ? '' : `: ${detail}`}`);
  return condition;
}
const shots = [];
async function shoot(page, name) {
  const file = path.join(shotDir, `${String(shots.length + 1).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  shots.push(file);
}

// Serves the site on 127.0.0.1, on `port` or a free one; resolves with the server and its
// address.
const servers = new Set();
function serve(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
                         { stdio: ['ignore', 'pipe', 'ignore'] });
    servers.add(server);
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const port = /port (\d+)/.exec(String(chunk));
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (exit ${code})`)));
  });
}

// Waits through the page's own markers: the canvas shown, or the page's failure message.
async function waitForFirstFrame(page) {
  await page.waitForSelector('#canvas.shown, #cover.failed', { state: 'attached', timeout: WAIT_LIMIT_MS * 2 });
  return page.evaluate(() => ({
    firstFrame: window.quorvaneFirstFrame,
    failure: document.getElementById('cover').className === 'failed' ? document.getElementById('status').textContent : '',
  }));
}

// The main menu ready for a finger: the start-up advertisement that comes over the loading
// screen once the ad service is up closed as a player closes it, then the Play button shown
// at full strength with nothing over it. Resolves with the page's clock then.
async function waitForMainMenu(game) {
  await game.waitForNode('AdOverlay/Close');
  // Through the game's own command: the page's update note may lie over that corner.
  const closed = await game.ask({ cmd: 'tap', path: 'AdOverlay/Close' });
  check(closed.ok, 'the start-up advertisement closes', JSON.stringify(closed));
  await game.waitForNoNode('AdOverlay');
  const { at } = await game.waitForNode(`${MENU}PlayBtn`, (answer) => answer.alpha > 0.99);
  const covers = await Promise.all(['ConsentDialog', 'AdOverlay'].map((root) => game.find(root)));
  return { at, covered: covers.filter((answer) => answer.exists).map((answer) => answer.path) };
}

// Into a level: the fake loading panel covers the dealing, then an advertisement comes,
// closed as a player closes it (its close button appears after a countdown). Resolves with
// the board once nothing covers it.
async function enterLevel(game, name, container = undefined) {
  await game.waitForNode('AdServices/FakeLoading');
  await shoot(game.page, `${name}-fake-loading`);
  await game.waitForNoNode('AdServices/FakeLoading');
  await game.waitForNode('AdOverlay/Close');
  await shoot(game.page, `${name}-advertisement`);
  await game.tap('AdOverlay/Close');
  await game.waitForNoNode('AdOverlay');
  const { answer } = await game.waitFor('the level\'s board', { cmd: 'tree', detail: true },
                                        (tree) => tree.ok && readBoard(tree.tree, container)?.tiles.length > 0);
  return readBoard(answer.tree, container);
}

// Waits until the board the tree answers show equals `expected` as `view` writes them.
async function waitForArrangement(game, what, expectedBoard, view = arrangement) {
  const expected = view(expectedBoard);
  let last = '';
  try {
    await game.waitFor(what, { cmd: 'tree', detail: true }, (tree) => {
      const board = tree.ok && readBoard(tree.tree);
      last = board ? view(board) : '(no board)';
      return last === expected;
    });
    return check(true, what);
  } catch (error) {
    check(false, what, `expected\n${expected}\nshown\n${last}\n${error.message}`);
    return false;
  }
}

// Sound waits for the player. Headless Chromium may let a page play at once, and the test's
// own script counts as a gesture, so the context is put where a phone keeps it until the
// first tap; the tap `tap` makes must start it.
async function checkAudioStartsWith(page, tap) {
  const state = () => page.evaluate(() => (window.Module.SDL2 && window.Module.SDL2.audioContext || {}).state);
  await page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext.suspend());
  const before = await state();
  await tap();
  let after = await state();
  const deadline = Date.now() + 5_000;
  while (after !== 'running' && Date.now() < deadline) {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    after = await state();
  }
  check(before === 'suspended' && after === 'running', 'sound starts with the first tap', `${before} -> ${after}`);
}

async function playFirstMinute(page, url) {
  const game = new GamePage(page);
  await page.goto(url);
  const start = await waitForFirstFrame(page);
  if (!check(!start.failure, 'the page starts the game', start.failure)) return null;
  console.log(`measure: first frame (the loading screen) ${Math.round(start.firstFrame)} ms after the page started loading`);

  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    const box = element.getBoundingClientRect();
    return { width: element.width, height: element.height, cssWidth: box.width, cssHeight: box.height,
             windowWidth: window.innerWidth, windowHeight: window.innerHeight,
             scrollable: document.documentElement.scrollHeight > window.innerHeight };
  });
  check(canvas.cssWidth === canvas.windowWidth && canvas.cssHeight === canvas.windowHeight,
        'the canvas fills the window', JSON.stringify(canvas));
  check(Math.abs(canvas.width - canvas.cssWidth * 2.625) <= 2 && Math.abs(canvas.height - canvas.cssHeight * 2.625) <= 2,
        'the canvas has a pixel per screen pixel', JSON.stringify(canvas));
  check(!canvas.scrollable, 'the page does not scroll');
  const wrong = await game.ask({ cmd: 'fly' });
  check(wrong.ok === false && wrong.error === "unknown command 'fly'", 'a bad command gets the desktop\'s error',
        JSON.stringify(wrong));

  // A new player: the loading screen, and the consent form over it.
  const percent = await game.find('Loading/Percent');
  check(percent.exists, 'the game opens on its loading screen', JSON.stringify(percent));
  await game.waitForNode('ConsentDialog/Panel/Agree');
  await shoot(page, 'consent');
  await checkAudioStartsWith(page, () => game.tap('ConsentDialog/Panel/Agree'));

  const menu = await waitForMainMenu(game);
  console.log(`measure: main menu ready for a tap ${Math.round(menu.at)} ms after the page started loading `
              + '(a new player, the consent form answered on sight, the start-up advertisement closed when it let the player)');
  check(menu.covered.length === 0, 'nothing covers the main menu', menu.covered.join(', '));
  check(menu.at < GROSSLY_LATE_MS, `the main menu comes within ${GROSSLY_LATE_MS / 1000} s`, `${Math.round(menu.at)} ms`);
  const gold = await game.find(`${MENU}Gold/Text`);
  check(gold.text === '300', 'a new player has 300 gold', JSON.stringify(gold));
  await shoot(page, 'main-menu');

  // Play: a first Play goes to the tutorial, whose three steps go on with a tap on a
  // demonstration tile each; a mouse click here, the rest by finger.
  await game.tap(`${MENU}PlayBtn`, { mouse: true });
  const title = await game.waitForNode(`${TUTORIAL}Title`);
  check(title.answer.text === 'HOW TO PLAY', 'Play opens the tutorial', JSON.stringify(title.answer));
  for (const [step, tile] of [['Step1', 'Item2'], ['Step2', 'Item4'], ['Step3', 'Item3']]) {
    await game.waitForNode(`${TUTORIAL}${step}/${tile}`);
    await shoot(page, `tutorial-${step.toLowerCase()}`);
    await game.tap(`${TUTORIAL}${step}/${tile}`);
  }
  const explained = await game.waitForNode(`${TUTORIAL}ErrTipLabel`);
  check(explained.answer.activeInHierarchy, 'the last step explains the forbidden third turn');
  await game.waitForNode(`${TUTORIAL}OKBtn`);
  await game.tap(`${TUTORIAL}OKBtn`, { mouse: true });

  const board = await enterLevel(game, 'first-level');
  check(board.tiles.length === 24 && board.tiles.every((tile) => tile.picture),
        'the first level deals 24 tiles, each with its picture', arrangement(board));
  await shoot(page, 'first-level');

  // One pair the link rule joins, tapped by finger. The first tile's finger is joined by a
  // second one on another tile, which the game leaves alone: only the first finger points.
  const removal = plannedRemoval(board);
  if (!check(removal !== null, 'the first level has a pair to remove', arrangement(board))) return null;
  const { pair } = removal;
  const bystander = board.tiles.find((tile) => !pair.includes(tile) && tile.picture !== pair[0].picture);
  await game.twoFingerTap(pair[0], bystander);
  const { answer: picked } = await game.waitFor('the first tile to be selected', { cmd: 'tree', detail: true }, (tree) => {
    const now = tree.ok && readBoard(tree.tree);
    return now && now.tiles.some((tile) => tile.row === pair[0].row && tile.col === pair[0].col && tile.selected);
  });
  const selected = readBoard(picked.tree).tiles.filter((tile) => tile.selected).map((tile) => `${tile.row},${tile.col}`);
  check(selected.length === 1, 'a second finger on the board does not point', `selected: ${selected.join(' ')}`);
  await game.tapAt(pair[1].x, pair[1].y);
  const removed = await waitForArrangement(game, 'the tapped pair is removed and the rest stays',
                                          removal.left, removal.view);
  await shoot(page, 'pair-removed');
  return removed ? removal : null;
}

// After a reload: a returning player's main menu, Play through the theme chooser, and the
// level as it was left.
async function resumeAfterReload(page, removal) {
  const game = new GamePage(page);
  // Everything written so far is in the browser's storage before the reload.
  const writes = await page.evaluate(() => window.Module.dataFolderWrites);
  await page.waitForFunction((count) => window.Module.dataFolderStored >= count, writes, { timeout: WAIT_LIMIT_MS });
  await page.reload();
  const again = await waitForFirstFrame(page);
  if (!check(!again.failure, 'the game starts again after the reload', again.failure)) return;
  const menu = await waitForMainMenu(game);
  console.log(`measure: main menu ready for a tap ${Math.round(menu.at)} ms after the reload started (a returning player, the start-up advertisement closed when it let the player)`);
  check(menu.covered.length === 0, 'a returning player is not asked for consent again', menu.covered.join(', '));
  await game.tap(`${MENU}PlayBtn`);
  await game.waitForNode(`${CHOOSER}Theme1`);
  await shoot(page, 'theme-chooser');
  await game.tap(`${CHOOSER}Theme1`);
  const shown = await enterLevel(game, 'resumed-level');
  const expected = removal.view(removal.left);
  check(removal.view(shown) === expected, 'the level in progress survives the reload, without the removed pair',
        `expected\n${expected}\nshown\n${removal.view(shown)}`);
  await shoot(page, 'level-after-reload');

  // Escape is the back key, which ends the game; the page says so.
  await page.keyboard.press('Escape');
  await page.waitForSelector('#cover.failed', { state: 'attached', timeout: WAIT_LIMIT_MS });
  const message = await page.textContent('#status');
  check(/Quorvane has closed/.test(message), 'Escape is the back key, which closes the game', message);
  await shoot(page, 'closed-by-back-key');
}

async function checkUnfitBrowser(browser, url) {
  // A browser without WebAssembly tail calls (played here by hiding them) gets a plain
  // message instead of a game that would fail to load.
  const old = await browser.newContext({ viewport: { width: 412, height: 915 }, locale: 'en-US' });
  await old.addInitScript(() => { WebAssembly.validate = () => false; });
  const page = await old.newPage();
  await page.goto(url);
  await page.waitForSelector('#cover.failed', { state: 'attached', timeout: WAIT_LIMIT_MS });
  const message = await page.textContent('#status');
  check(/cannot run Quorvane: it lacks WebAssembly tail calls/.test(message), 'an unfit browser is told so', message);
  // A page that never started the game may not have drawn its first frame yet.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await shoot(page, 'unfit-browser');
  await old.close();
}

// Over a slow connection the loading bar fills while the data downloads.
async function checkLoadingBar(browser, url) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.barWidths = [];
    document.addEventListener('DOMContentLoaded', () => {
      const bar = document.querySelector('#bar div');
      new MutationObserver(() => window.barWidths.push(bar.style.width)).observe(bar, { attributes: true });
    });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  // About 8 MB a second: the data takes the best part of a second to come.
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 20, downloadThroughput: 8_000_000, uploadThroughput: -1 });
  await page.goto(url);
  await waitForFirstFrame(page);
  const widths = await page.evaluate(() => window.barWidths);
  const between = widths.filter((width) => parseFloat(width) > 0 && parseFloat(width) < 100);
  check(between.length > 0 && widths.at(-1) === '100%', 'the loading bar fills while the data downloads', widths.join(' '));
  await context.close();
}

// A new player whose browser prefers another language gets the game in it: the menu's Play
// label is that language's, from the first of these languages whose table the game has.
const BROWSER_LOCALES = { fr: 'fr-FR', es: 'es-ES', de: 'de-DE', 'pt-BR': 'pt-BR', ru: 'ru-RU', 'zh-Hans': 'zh-CN', ja: 'ja-JP' };
const TABLES = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../resources/Config/Strings');
async function checkBrowserLanguage(browser, url) {
  const code = Object.keys(BROWSER_LOCALES).find((language) => existsSync(path.join(TABLES, `${language}.json`)));
  if (!code) {
    console.log('skip the browser\'s language: the game has no table but the English one yet');
    return;
  }
  const play = JSON.parse(readFileSync(path.join(TABLES, `${code}.json`), 'utf8'))['menu.play'];
  const context = await browser.newContext({ ...PHONE, locale: BROWSER_LOCALES[code] });
  const page = await context.newPage();
  const game = new GamePage(page);
  await page.goto(url);
  await waitForFirstFrame(page);
  await game.waitForNode('ConsentDialog/Panel/Agree');
  await game.tap('ConsentDialog/Panel/Agree');
  await waitForMainMenu(game);
  const label = await game.find(`${MENU}PlayBtn/Text`);
  check(label.text === play, `a browser set to ${BROWSER_LOCALES[code]} shows the menu in its language`,
        `${JSON.stringify(label.text)}, not ${JSON.stringify(play)}`);
  await shoot(page, `main-menu-${code}`);
  await context.close();
}

const LAUNCH = { executablePath: CHROMIUM, headless: true,
                 args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'] };
// Chromium's sandbox refuses to start as root; anyone else keeps it.
if (process.getuid && process.getuid() === 0) LAUNCH.args.push('--no-sandbox');

// A browser process of its own on a profile kept on disk, as a phone's browser keeps its
// data between visits; every page's script errors are collected.
const pageErrors = [];
async function launch(profile) {
  const context = await chromium.launchPersistentContext(profile, { ...LAUNCH, ...PHONE });
  context.on('page', (page) => page.on('pageerror', (error) => pageErrors.push(error.message)));
  context.pages().forEach((page) => page.on('pageerror', (error) => pageErrors.push(error.message)));
  return context;
}

// The first visit, as a new player: a profile of its own has no stored data.
async function firstVisit(profile, url) {
  const context = await launch(profile);
  const page = context.pages()[0];
  try {
    const removal = await playFirstMinute(page, url);
    if (removal) await resumeAfterReload(page, removal);
    await checkInstallable(kit, context, page, siteDir);
  } catch (error) {
    // What the page showed when it went wrong.
    await shoot(page, 'failure').catch(() => {});
    throw error;
  } finally {
    await context.close();
  }
}

const kit = { check, shoot, serve, launch, waitForFirstFrame, waitForMainMenu, enterLevel, waitForArrangement };

async function run(server, url) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'quorvane-profile-'));
  try {
    await firstVisit(profile, url);
    await checkZoomedBoard(kit, url);
    // No server from here on: everything the game needs comes from the service worker.
    server.removeAllListeners('exit');
    await new Promise((resolve) => { server.once('exit', resolve); server.kill(); });
    await checkOffline(kit, profile, url);
    await checkUpdate(kit, profile, siteDir, new URL(url).port);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
  check(pageErrors.length === 0, 'no script errors on the page', pageErrors.join('; '));
  const browser = await chromium.launch(LAUNCH);
  try {
    // The update's server has stopped: these two run on a server of their own.
    const { server: again, url: address } = await serve(siteDir);
    try {
      await checkLoadingBar(browser, address);
      await checkUnfitBrowser(browser, address);
      await checkBrowserLanguage(browser, address);
    } finally {
      again.removeAllListeners('exit');
      again.kill();
    }
  } finally {
    await browser.close();
  }
}

mkdirSync(shotDir, { recursive: true });
// Only this run's screenshots: those of an earlier run are numbered alike.
for (const old of readdirSync(shotDir).filter((name) => /^\d\d-.*\.png$/.test(name))) rmSync(path.join(shotDir, old));
const { server, url } = await serve(siteDir);
const limit = setTimeout(() => {
  console.log(`FAIL the run took longer than ${RUN_LIMIT_MS / 1000} s`);
  servers.forEach((running) => running.kill());
  process.exit(1);
}, RUN_LIMIT_MS);
try {
  await run(server, url);
} catch (error) {
  check(false, 'the run completes', error.message);
} finally {
  clearTimeout(limit);
  servers.forEach((running) => { running.removeAllListeners('exit'); running.kill(); });
}
console.log(`screenshots: ${shots.join(' ')}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
