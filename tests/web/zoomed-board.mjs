// A big board by finger: a returning player on a 12 x 10 level pinches the board with two
// real touch points to twice its size and taps a tile, which must be the one selected; a
// miss there is felt through the page's vibration call, whose switch the phone's settings
// show. On a browser profile of its own. `kit` holds play.mjs's helpers.
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { readBoard } from './board.mjs';
import { GamePage, WAIT_LIMIT_MS } from './game-page.mjs';

const MENU = 'UICanvas/Normal/MainUI/';
const CHOOSER = 'Hall/ThemeChooser/Panel/Grid/';
const SETTINGS = 'UICanvas/PopUp/SettingUI/Panel/';
const BOARD_AREA = 'UICanvas/Normal/GameUI/BoardArea';
const BIG_BOARD = 'ItemContent4';
const LEVEL_12_BY_10 = 19;
const PINCH_STEPS = 12;

// Two fingers about `centre` (page points), `from` points apart, spreading to `to` apart, a
// frame of the page between steps, as Chromium's touch screen delivers them.
async function pinch(game, centre, from, to) {
  const cdp = await game.page.context().newCDPSession(game.page);
  const fingers = (apart) => [{ x: centre.x - apart / 2, y: centre.y, id: 1 }, { x: centre.x + apart / 2, y: centre.y, id: 2 }];
  try {
    const [a, b] = fingers(from);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [a] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [a, b] });
    await game.nextFrame();
    for (let step = 1; step <= PINCH_STEPS; step += 1) {
      await cdp.send('Input.dispatchTouchEvent',
                     { type: 'touchMove', touchPoints: fingers(from + ((to - from) * step) / PINCH_STEPS) });
      await game.nextFrame();
    }
    const [, lastB] = fingers(to);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [lastB] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await game.nextFrame();
  } finally {
    await cdp.detach();
  }
}

async function bigBoard(game) {
  const { answer } = await game.waitFor('the 12 x 10 board', { cmd: 'tree', detail: true },
                                        (tree) => tree.ok && readBoard(tree.tree, BIG_BOARD)?.tiles.length > 0);
  return readBoard(answer.tree, BIG_BOARD);
}

export async function checkZoomedBoard(kit, url) {
  const { check, shoot, launch, waitForFirstFrame, waitForMainMenu, enterLevel } = kit;
  const profile = mkdtempSync(path.join(os.tmpdir(), 'quorvane-zoom-profile-'));
  const context = await launch(profile);
  // Every pattern the page's vibration call is given.
  await context.addInitScript(() => {
    window.vibrations = [];
    const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : () => true;
    navigator.vibrate = (pattern) => { window.vibrations.push(Array.from(pattern)); return vibrate(pattern); };
  });
  const page = context.pages()[0];
  const game = new GamePage(page);
  try {
    await page.goto(url);
    if (!check(!(await waitForFirstFrame(page)).failure, 'the zoom test\'s page starts the game')) return;
    await game.waitForNode('ConsentDialog/Panel/Agree');
    await game.tap('ConsentDialog/Panel/Agree');
    await waitForMainMenu(game);

    // A phone's page has the vibration call and a touch screen: the switch shows, on.
    await game.tap(`${MENU}SetBtn`);
    const vibrate = await game.waitForNode(`${SETTINGS}Vibrate/SwitchBtn/OnImage`);
    check(vibrate.answer.activeInHierarchy, 'the phone\'s settings show the Vibration switch, on');
    await page.waitForTimeout(800);
    await shoot(page, 'settings-with-vibration');
    await game.tap(`${SETTINGS}CloseBtn`);
    await game.waitForNoNode('UICanvas/PopUp/SettingUI');

    // A returning player on the first 12 x 10 level, as the next start reads the record.
    await game.ask({ cmd: 'prefs', set: { USER_SAVE: JSON.stringify({ level: LEVEL_12_BY_10, gold: 300, guide: true, bobmGuide: true }) } });
    const writes = await page.evaluate(() => window.Module.dataFolderWrites);
    await page.waitForFunction((count) => window.Module.dataFolderStored >= count, writes, { timeout: WAIT_LIMIT_MS });
    await page.reload();
    await waitForFirstFrame(page);
    await waitForMainMenu(game);
    await game.tap(`${MENU}PlayBtn`);
    await game.waitForNode(`${CHOOSER}Theme1`);
    await game.tap(`${CHOOSER}Theme1`);
    await enterLevel(game, 'big-board', BIG_BOARD);
    const before = await bigBoard(game);
    check(before.rows === 12 && before.cols === 10, 'level 19 deals a 12 x 10 board', `${before.rows} x ${before.cols}`);

    // Two real touch points spread to twice their distance over the board's middle.
    const area = (await game.find(BOARD_AREA)).rect;
    const centre = await game.toPage(area.x + area.width / 2, area.y + area.height / 2);
    await pinch(game, centre, 60, 120);
    const zoomed = await bigBoard(game);
    const width = (board) => Math.max(...board.tiles.map((tile) => Math.abs(tile.x - board.tiles[0].x)));
    const scale = width(zoomed) / width(before);
    check(Math.abs(scale - 2) < 0.05, 'the pinch zooms the board to 2x', `scale ${scale.toFixed(3)}`);
    check(zoomed.tiles.every((tile) => !tile.selected), 'the pinch selects no tile');
    await shoot(page, 'big-board-zoomed');

    // A tap on a tile near the middle at 2x selects exactly that tile.
    const middle = { x: area.x + area.width / 2, y: area.y + area.height / 2 };
    const nearest = (board, from, skip = () => false) => board.tiles.filter((tile) => !skip(tile))
      .reduce((best, tile) => (Math.hypot(tile.x - from.x, tile.y - from.y) < Math.hypot(best.x - from.x, best.y - from.y) ? tile : best));
    const target = nearest(zoomed, { x: middle.x + 40, y: middle.y + 40 });
    await game.tapAt(target.x, target.y);
    const { answer } = await game.waitFor('a tile to be selected at 2x', { cmd: 'tree', detail: true },
                                          (tree) => tree.ok && readBoard(tree.tree, BIG_BOARD)?.tiles.some((tile) => tile.selected));
    const selected = readBoard(answer.tree, BIG_BOARD).tiles.filter((tile) => tile.selected);
    check(selected.length === 1 && selected[0].row === target.row && selected[0].col === target.col,
          'a tap at 2x selects the tile drawn under the finger',
          `tapped ${target.row},${target.col}; selected ${selected.map((tile) => `${tile.row},${tile.col}`).join(' ')}`);

    // A neighbour of another picture cannot be joined: a miss, felt as a double pulse.
    const other = nearest(zoomed, target, (tile) => tile.picture === target.picture || tile === target);
    await page.evaluate(() => { window.vibrations = []; });
    await game.tapAt(other.x, other.y);
    await page.waitForFunction(() => window.vibrations.length > 0, null, { timeout: WAIT_LIMIT_MS }).catch(() => {});
    const felt = await page.evaluate(() => window.vibrations);
    check(JSON.stringify(felt) === JSON.stringify([[40, 60, 40]]), 'a miss vibrates twice through the page', JSON.stringify(felt));
    await shoot(page, 'big-board-miss');
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
