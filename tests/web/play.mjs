// The browser version played in Debian's Chromium, headless: the site of `make web` served on
// 127.0.0.1, loaded as on a phone (touch, a dense screen), driven by real input and read back
// through the page's automation function, whose answers are the desktop's.
//
//   node tests/web/play.mjs SITE_DIR SHOT_DIR
//
// Prints one line per check and "N passed, N failed" at the end; exits 1 on any failure.
// The whole run is bounded in time; the server is stopped by its process id.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';

const [siteDir, shotDir] = process.argv.slice(2);
if (!siteDir || !shotDir) {
  console.error('usage: node play.mjs SITE_DIR SHOT_DIR');
  process.exit(2);
}
const RUN_LIMIT_MS = 180_000;
const FRAME_LIMIT_MS = 60_000;
const CHROMIUM = process.env.QUORVANE_CHROMIUM || '/usr/bin/chromium';

let passed = 0;
let failed = 0;
function check(condition, what, detail = '') {
  if (condition) passed += 1;
  else failed += 1;
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${condition || !detail ? '' : `: ${detail}`}`);
  return condition;
}

// Serves the site on a free port of 127.0.0.1; resolves with the server and its address.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
                         { stdio: ['ignore', 'pipe', 'ignore'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const port = /port (\d+)/.exec(String(chunk));
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (exit ${code})`)));
  });
}

const command = (page, line) => page.evaluate((text) => JSON.parse(window.quorvaneCommand(text)), line);

// Waits through the page's own markers, not by running script in it: Playwright's script
// counts as a user gesture, which would let sound start before any tap.
async function waitForFirstFrame(page) {
  await page.waitForSelector('#canvas.shown, #cover.failed', { state: 'attached', timeout: FRAME_LIMIT_MS });
  return page.evaluate(() => ({
    firstFrame: window.quorvaneFirstFrame,
    failure: document.getElementById('cover').className === 'failed' ? document.getElementById('status').textContent : '',
  }));
}

// The sheet's content rectangle: it moves when the player drags the sheet.
async function contentY(page) {
  const found = await command(page, '{"cmd": "find", "path": "Canvas/Sheet/Content"}');
  return found.exists ? found.rect.y : NaN;
}

// A finger drag through Chromium's touch input, the way a phone delivers it.
async function touchDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let step = 1; step <= 8; step += 1) {
    const at = { x: from.x + ((to.x - from.x) * step) / 8, y: from.y + ((to.y - from.y) * step) / 8 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(at) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function play(url) {
  // A phone's browser lets sound play only after a gesture; headless Chromium must be told to.
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args });
  try {
    // A phone: 412 x 915 points at 2.625 pixels a point, touch screen. A fresh context has
    // no stored data: the game starts as for a new player.
    const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625,
                                               isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const pageErrors = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));

    await page.goto(url);
    const start = await waitForFirstFrame(page);
    check(!start.failure, 'the page starts the game', start.failure);
    console.log(`measure: first frame ${Math.round(start.firstFrame)} ms after the page started loading`);
    await page.screenshot({ path: path.join(shotDir, '01-first-frame.png') });

    const canvas = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      const box = element.getBoundingClientRect();
      return { width: element.width, height: element.height, cssWidth: box.width, cssHeight: box.height,
               scrollable: document.documentElement.scrollHeight > window.innerHeight };
    });
    check(canvas.cssHeight > canvas.cssWidth, 'the canvas stands upright', JSON.stringify(canvas));
    check(Math.abs(canvas.width - canvas.cssWidth * 2.625) <= 2, 'the canvas has a pixel per screen pixel',
          JSON.stringify(canvas));
    check(!canvas.scrollable, 'the page does not scroll');

    const tick = await command(page, '{"cmd": "tick", "frames": 2}');
    check(tick.ok && tick.frames === 2, 'tick runs frames from the page', JSON.stringify(tick));
    const title = await command(page, '{"cmd": "find", "path": "Canvas/Sheet/Content/Label"}');
    check(title.exists && title.text === 'Quorvane art', 'find reads the start-up screen', JSON.stringify(title));
    const wrong = await command(page, '{"cmd": "fly"}');
    check(wrong.ok === false && wrong.error === "unknown command 'fly'", 'a bad command gets the desktop\'s error',
          JSON.stringify(wrong));

    // Sound waits for the player. Headless Chromium lets any page play, so the context is
    // put back where a phone's browser keeps it until a gesture: the first tap must start it.
    const audioState = () => page.evaluate(() => (window.Module.SDL2 && window.Module.SDL2.audioContext || {}).state);
    await page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext.suspend());
    const audioBefore = await audioState();
    const box = await page.locator('#canvas').boundingBox();
    const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await page.touchscreen.tap(centre.x, centre.y);
    await page.waitForTimeout(200);
    const audioAfter = await audioState();
    check(audioBefore === 'suspended' && audioAfter === 'running', 'audio starts with the first tap',
          `${audioBefore} -> ${audioAfter}`);

    // Dragging the sheet up with a finger, then with the mouse, moves its content up.
    const before = await contentY(page);
    await touchDrag(page, { x: centre.x, y: centre.y + 200 }, { x: centre.x, y: centre.y - 200 });
    await page.waitForTimeout(300);
    const afterTouch = await contentY(page);
    check(afterTouch > before, 'a finger drag scrolls the sheet', `${before} -> ${afterTouch}`);
    await page.mouse.move(centre.x, centre.y + 150);
    await page.mouse.down();
    await page.mouse.move(centre.x, centre.y - 150, { steps: 8 });
    await page.mouse.up();
    await page.waitForTimeout(300);
    const afterMouse = await contentY(page);
    check(afterMouse > afterTouch, 'a mouse drag scrolls the sheet', `${afterTouch} -> ${afterMouse}`);
    await page.screenshot({ path: path.join(shotDir, '02-after-drags.png') });

    // Escape is the back key; the start-up screen has no use for it and keeps running.
    await page.keyboard.press('Escape');
    const afterBack = await command(page, '{"cmd": "tick"}');
    check(afterBack.ok, 'the game runs on after Escape', JSON.stringify(afterBack));

    // A preference written and flushed is still there after a reload.
    const stored = page.evaluate(() => new Promise((resolve) => { window.Module.onDataStored = resolve; }));
    const written = await command(page, '{"cmd": "prefs", "set": {"WebTestLevel": 7, "WebTestName": "Ada"}}');
    check(written.ok && written.prefs.WebTestLevel === 7, 'prefs stores a value', JSON.stringify(written));
    await stored;
    await page.reload();
    const again = await waitForFirstFrame(page);
    check(!again.failure, 'the game starts again after a reload', again.failure);
    const reread = await command(page, '{"cmd": "prefs"}');
    check(reread.ok && reread.prefs.WebTestLevel === 7 && reread.prefs.WebTestName === 'Ada',
          'the preference survives the reload', JSON.stringify(reread));
    await page.screenshot({ path: path.join(shotDir, '03-after-reload.png') });

    check(pageErrors.length === 0, 'no script errors on the page', pageErrors.join('; '));

    // A browser without WebAssembly tail calls (played here by hiding them) gets a plain
    // message instead of a game that would fail to load.
    const old = await browser.newContext({ viewport: { width: 412, height: 915 } });
    await old.addInitScript(() => { WebAssembly.validate = () => false; });
    const oldPage = await old.newPage();
    await oldPage.goto(url);
    await oldPage.waitForSelector('#cover.failed', { state: 'attached', timeout: FRAME_LIMIT_MS });
    const message = await oldPage.textContent('#status');
    check(/cannot run Quorvane: it lacks WebAssembly tail calls/.test(message), 'an unfit browser is told so', message);
    // A page that never started the game may not have drawn its first frame yet.
    await oldPage.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await oldPage.screenshot({ path: path.join(shotDir, '04-unfit-browser.png') });
    await old.close();
  } finally {
    await browser.close();
  }
}

mkdirSync(shotDir, { recursive: true });
const { server, url } = await serve(siteDir);
const limit = setTimeout(() => {
  console.log(`FAIL the run took longer than ${RUN_LIMIT_MS / 1000} s`);
  server.kill();
  process.exit(1);
}, RUN_LIMIT_MS);
try {
  await play(url);
} catch (error) {
  check(false, 'the run completes', error.message);
} finally {
  clearTimeout(limit);
  server.removeAllListeners('exit');
  server.kill();
}
console.log(`screenshots: ${shotDir}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
