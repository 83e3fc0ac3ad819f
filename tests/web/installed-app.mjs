// The site as an installed web app: its manifest and icons as Chromium reads them, the
// service worker's cache of one build, a start with no network at all, the notice of a new
// build and the move to it, and what the page does when it is hidden.
//
// Every check runs on one browser profile, each step in a fresh browser process on it, as a
// phone keeps its browser's data between visits. `kit` holds play.mjs's helpers: check,
// shoot, serve, launch (a persistent context on a profile), waitForFirstFrame,
// waitForMainMenu, enterLevel and waitForArrangement.
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { plannedRemoval } from './board.mjs';
import { GamePage, WAIT_LIMIT_MS } from './game-page.mjs';

const MENU = 'UICanvas/Normal/MainUI/';
const CHOOSER = 'Hall/ThemeChooser/Panel/Grid/';
const TIME_LABEL = 'UICanvas/Normal/GameUI/TopArea/Time/Text';
// Long enough for a countdown that ran on to show another second.
const HIDDEN_MS = 1_500;

function buildOf(page) {
  return page.evaluate(() => document.querySelector('meta[name="quorvane-build"]').content);
}

// What the build's cache holds, as paths of the site ('' for the page's own address).
function cachedFiles(page) {
  return page.evaluate(async () => {
    const build = document.querySelector('meta[name="quorvane-build"]').content;
    const names = await caches.keys();
    const cache = names.includes(`quorvane-${build}`) ? await caches.open(`quorvane-${build}`) : null;
    const files = cache ? (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)) : [];
    return { names, files: files.sort() };
  });
}

// Every file the site serves but the worker itself, and the page's address.
function siteFiles(siteDir) {
  return ['', ...readdirSync(siteDir).filter((name) => name !== 'sw.js')].sort();
}

function waitForWorker(page) {
  return page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: WAIT_LIMIT_MS });
}

// The icons the manifest and the page name, as the browser decodes them: their sizes, and
// whether their corners are opaque (a maskable icon must fill its square to the edges).
function decodeIcons(page, icons) {
  return page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const response = await fetch(icon.src);
    const bitmap = await createImageBitmap(await response.blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const corner = context.getImageData(0, 0, 1, 1).data[3];
    return { ...icon, size: `${bitmap.width}x${bitmap.height}`, type: response.headers.get('content-type'), corner };
  })), icons);
}

// The first visit, still open: the manifest, the icons and Chromium's installability check,
// then the worker has every file of the build in its cache.
export async function checkInstallable(kit, context, page, siteDir) {
  const cdp = await context.newCDPSession(page);
  const { errors, data } = await cdp.send('Page.getAppManifest');
  const manifest = JSON.parse(data || '{}');
  kit.check(errors.length === 0 && manifest.name === 'Quorvane' && manifest.short_name === 'Quorvane'
            && manifest.display === 'standalone' && manifest.orientation === 'portrait' && manifest.start_url === './'
            && /^#[0-9A-F]{6}$/i.test(manifest.theme_color) && /^#[0-9A-F]{6}$/i.test(manifest.background_color),
            'the manifest names the game, upright and standalone, with its colours', JSON.stringify({ errors, manifest }));
  const listed = manifest.icons.map((icon) => ({ src: icon.src, sizes: icon.sizes, purpose: icon.purpose || 'any' }));
  const apple = await page.evaluate(() => document.querySelector('link[rel="apple-touch-icon"]').getAttribute('href'));
  const icons = await decodeIcons(page, [...listed, { src: apple, sizes: '180x180', purpose: 'apple' }]);
  const wrong = icons.filter((icon) => icon.size !== icon.sizes || icon.type !== 'image/png'
                                       || (['maskable', 'apple'].includes(icon.purpose) && icon.corner !== 255));
  const sizes = new Set(icons.map((icon) => `${icon.purpose} ${icon.sizes}`));
  kit.check(wrong.length === 0 && ['any 192x192', 'any 512x512', 'maskable 512x512', 'apple 180x180'].every((s) => sizes.has(s)),
            'the icons are PNGs of the sizes they claim: 192, 512, a full-bleed maskable one and the apple touch icon',
            JSON.stringify(icons));
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  kit.check(installabilityErrors.length === 0, 'Chromium judges the page installable', JSON.stringify(installabilityErrors));
  await cdp.detach();

  await waitForWorker(page);
  const cached = await cachedFiles(page);
  const expected = siteFiles(siteDir);
  kit.check(cached.names.length === 1 && JSON.stringify(cached.files) === JSON.stringify(expected),
            'the service worker keeps every file of the build, and nothing else, in a cache named after it',
            `${JSON.stringify(cached)} expected ${JSON.stringify(expected)}`);
}

// The stored record as a second page of the site reads it from the browser's storage,
// without starting a game there.
async function storedRecord(context, url) {
  const reader = await context.newPage();
  try {
    await reader.goto(`${url}NOTICE.txt`);
    return await reader.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const read = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/prefs.json');
        read.onerror = () => reject(read.error);
        read.onsuccess = () => {
          const prefs = JSON.parse(new TextDecoder().decode(read.result.contents));
          resolve(JSON.parse(prefs.USER_SAVE));
        };
      };
    }));
  } finally {
    await reader.close();
  }
}

function secondsOf(label) {
  const [minutes, seconds] = label.split(':').map(Number);
  return minutes * 60 + seconds;
}

// Hides or shows the page as a phone does, and answers what the countdown showed just
// before and how many copies of the data folder the page had asked for just after.
function setVisibility(page, hidden) {
  return page.evaluate(({ state, label }) => {
    const shown = JSON.parse(window.quorvaneCommand(JSON.stringify({ cmd: 'find', path: label }))).text;
    Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
    Object.defineProperty(document, 'hidden', { value: state === 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return { shown, asked: window.Module.dataFolderWrites };
  }, { state: hidden ? 'hidden' : 'visible', label: TIME_LABEL });
}

// A level with its countdown running is hidden: the seconds on screen reach the browser's
// storage at once (hidden when the countdown's own save, every two seconds, is a second
// behind), and the clock holds until the page is shown again.
async function checkHiddenPage(kit, game, context, url) {
  const { page } = game;
  const storedSeconds = async () => JSON.parse((await game.ask({ cmd: 'prefs' })).prefs.USER_SAVE).currentLevel.levelRemainTime;
  const deadline = Date.now() + WAIT_LIMIT_MS;
  let stored = await storedSeconds();
  while (secondsOf((await game.find(TIME_LABEL)).text) !== stored - 1 && Date.now() < deadline) {
    await game.nextFrame();
    stored = await storedSeconds();
  }
  const { shown: label, asked } = await setVisibility(page, true);
  await page.waitForFunction((count) => window.Module.dataFolderStored >= count, asked, { timeout: WAIT_LIMIT_MS });
  const record = await storedRecord(context, url);
  kit.check(record.currentLevel.levelRemainTime === secondsOf(label),
            'hiding the page stores the seconds on screen at once, as a second page reads them from the browser\'s storage',
            `shown ${label}, stored before ${stored}, read ${record.currentLevel.levelRemainTime}`);

  await page.waitForTimeout(HIDDEN_MS);
  const held = (await game.find(TIME_LABEL)).text;
  kit.check(held === label, 'the countdown holds while the page is hidden', `${label} -> ${held}`);
  await setVisibility(page, false);
  await page.waitForTimeout(HIDDEN_MS);
  const resumed = (await game.find(TIME_LABEL)).text;
  kit.check(secondsOf(resumed) < secondsOf(label), 'the countdown runs again once the page is back', `${label} -> ${resumed}`);
}

// The server stopped: a fresh browser process on the profile opens the game from the
// worker's cache, to its main menu and into the level in progress, and a pair goes.
export async function checkOffline(kit, profile, url) {
  const context = await kit.launch(profile);
  try {
    const page = context.pages()[0];
    const game = new GamePage(page);
    await page.goto(url);
    const start = await kit.waitForFirstFrame(page);
    if (!kit.check(!start.failure, 'with no server the game starts from the worker\'s cache', start.failure)) return;
    console.log(`measure: first frame (the loading screen) ${Math.round(start.firstFrame)} ms after the page started loading, offline`);
    const stray = await page.evaluate(() => fetch('not-part-of-the-build.txt').then((r) => `answered ${r.status}`, () => 'failed'));
    kit.check(stray === 'failed', 'a file the cache does not hold fails as it would without a network', stray);

    await kit.waitForMainMenu(game);
    await game.tap(`${MENU}PlayBtn`);
    await game.waitForNode(`${CHOOSER}Theme1`);
    await game.tap(`${CHOOSER}Theme1`);
    const board = await kit.enterLevel(game, 'offline-level');
    const removal = plannedRemoval(board);
    if (!kit.check(removal !== null, 'the level in progress opens offline with a pair to remove')) return;
    const { pair } = removal;
    await game.tapAt(pair[0].x, pair[0].y);
    await game.tapAt(pair[1].x, pair[1].y);
    if (!await kit.waitForArrangement(game, 'offline, a tapped pair is removed', removal.left, removal.view)) return;
    await kit.shoot(page, 'offline-pair-removed');
    await checkHiddenPage(kit, game, context, url);
  } finally {
    await context.close();
  }
}

// A copy of the site under another build id, in `copy`, served at the same address.
function serveNextBuild(kit, siteDir, copy, port) {
  cpSync(siteDir, copy, { recursive: true });
  const oldId = /<meta name="quorvane-build" content="([0-9a-f]+)">/.exec(readFileSync(path.join(copy, 'index.html'), 'utf8'))[1];
  const newId = `${oldId.slice(0, -4)}${oldId.endsWith('0000') ? 'ffff' : '0000'}`;
  for (const name of ['index.html', 'sw.js']) {
    const file = path.join(copy, name);
    writeFileSync(file, readFileSync(file, 'utf8').replaceAll(oldId, newId));
  }
  return kit.serve(copy, port);
}

// The same address serves a changed build (a copy of the site under another id): the
// running game goes on with its own files and offers "Reload", which moves to the new build
// and leaves only its cache. Then the page is installed and opened as an app.
export async function checkUpdate(kit, profile, siteDir, port) {
  const copy = mkdtempSync(path.join(os.tmpdir(), 'quorvane-next-build-'));
  const { server, url } = await serveNextBuild(kit, siteDir, copy, port);
  const context = await kit.launch(profile);
  try {
    const page = context.pages()[0];
    const game = new GamePage(page);
    await page.goto(url);
    await kit.waitForFirstFrame(page);
    const running = await buildOf(page);
    await page.waitForSelector('#update.shown', { timeout: WAIT_LIMIT_MS });
    const notice = await page.evaluate(() => ({ text: document.querySelector('#update span').textContent,
                                                button: document.querySelector('#update button').textContent }));
    const stillOld = (await buildOf(page)) === running && (await cachedFiles(page)).names.includes(`quorvane-${running}`);
    kit.check(notice.text === 'A new version is ready' && notice.button === 'Reload' && stillOld,
              'a new build at the same address shows "A new version is ready" with "Reload" over the running game',
              JSON.stringify({ notice, running, stillOld }));
    await kit.waitForMainMenu(game);
    await kit.shoot(page, 'update-notice');

    await Promise.all([page.waitForEvent('load', { timeout: WAIT_LIMIT_MS }), page.click('#update button')]);
    const start = await kit.waitForFirstFrame(page);
    const now = await buildOf(page);
    const cached = await cachedFiles(page);
    kit.check(!start.failure && now !== running && cached.names.length === 1 && cached.names[0] === `quorvane-${now}`
              && JSON.stringify(cached.files) === JSON.stringify(siteFiles(copy)),
              'after Reload the new build runs from its own cache, and the old cache is gone',
              JSON.stringify({ running, now, cached, failure: start.failure }));
    await kit.waitForMainMenu(game);
    await checkStandalone(kit, context, url);
  } finally {
    await context.close();
    server.removeAllListeners('exit');
    server.kill();
    rmSync(copy, { recursive: true, force: true });
  }
}

// Installed as a phone's home screen would (Chromium's own install), opened as an app.
async function checkStandalone(kit, context, url) {
  const cdp = await context.browser().newBrowserCDPSession();
  try {
    await cdp.send('PWA.install', { manifestId: url, installUrlOrBundleUrl: url });
    const opened = context.waitForEvent('page', { timeout: WAIT_LIMIT_MS });
    await cdp.send('PWA.launch', { manifestId: url });
    const app = await opened;
    const start = await kit.waitForFirstFrame(app);
    kit.check(!start.failure, 'the installed app opens the game', start.failure);
    await kit.waitForMainMenu(new GamePage(app));
    await kit.shoot(app, 'installed-app');
  } finally {
    await cdp.detach();
  }
}
