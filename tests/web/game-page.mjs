// The game's page as the browser test plays it: the automation function's answers read
// from the page, and real taps and clicks at the place a node is drawn on the canvas.

export const WAIT_LIMIT_MS = 30_000;

export class GamePage {
  constructor(page) {
    this.page = page;
  }

  // One automation command; the answer as the desktop's automation gives it.
  async ask(command) {
    const { answer } = await this.askTimed(command);
    return answer;
  }

  // The answer with the page's clock when it was given (milliseconds from the page's start).
  askTimed(command) {
    return this.page.evaluate((line) => ({ answer: JSON.parse(window.quorvaneCommand(line)), at: performance.now() }),
                              JSON.stringify(command));
  }

  find(path) {
    return this.ask({ cmd: 'find', path });
  }

  // Asks `command` once a frame until `accept` takes its answer; resolves with that answer
  // and the time it came. Fails, naming `what` and the last answer, after `limit`.
  async waitFor(what, command, accept, limit = WAIT_LIMIT_MS) {
    const deadline = Date.now() + limit;
    let last;
    for (;;) {
      last = await this.askTimed(command);
      if (accept(last.answer)) return last;
      if (Date.now() > deadline) {
        throw new Error(`waited ${limit / 1000} s for ${what}; the last answer to ${JSON.stringify(command)} was `
                        + `${JSON.stringify(last.answer).slice(0, 400)}\n${await this.logTail()}`);
      }
      await this.nextFrame();
    }
  }

  // Waits until the node at `path` is shown (active, and when `ready` says so, more).
  waitForNode(path, ready = () => true, limit = WAIT_LIMIT_MS) {
    return this.waitFor(`'${path}' to show`, { cmd: 'find', path },
                        (answer) => answer.ok && answer.exists && answer.activeInHierarchy && ready(answer), limit);
  }

  waitForNoNode(path, limit = WAIT_LIMIT_MS) {
    return this.waitFor(`'${path}' to go`, { cmd: 'find', path },
                        (answer) => answer.ok && (!answer.exists || !answer.activeInHierarchy), limit);
  }

  nextFrame() {
    return this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  }

  // A point of the game's screen (pixels, origin lower left) in the page's coordinates.
  async toPage(x, y) {
    const canvas = await this.page.evaluate(() => {
      const element = document.getElementById('canvas');
      const box = element.getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height,
               pixelsWide: element.width, pixelsHigh: element.height };
    });
    return { x: canvas.left + (x / canvas.pixelsWide) * canvas.width,
             y: canvas.top + (1 - y / canvas.pixelsHigh) * canvas.height };
  }

  // A finger's tap, or with `mouse` a click, at a point of the game's screen.
  async tapAt(x, y, { mouse = false } = {}) {
    const at = await this.toPage(x, y);
    if (mouse) await this.page.mouse.click(at.x, at.y);
    else await this.page.touchscreen.tap(at.x, at.y);
  }

  // Two fingers as Chromium's touch screen delivers them: the first goes down at `first`,
  // a second at `second` and lifts, then the first lifts.
  async twoFingerTap(first, second) {
    const a = { ...(await this.toPage(first.x, first.y)), id: 1 };
    const b = { ...(await this.toPage(second.x, second.y)), id: 2 };
    const cdp = await this.page.context().newCDPSession(this.page);
    try {
      for (const [type, touchPoints] of [['touchStart', [a]], ['touchStart', [a, b]], ['touchEnd', [a]], ['touchEnd', []]]) {
        await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
      }
    } finally {
      await cdp.detach();
    }
  }

  // Taps the middle of the node at `path` as it is drawn now; it must be shown.
  async tap(path, options) {
    const node = await this.find(path);
    if (!node.ok || !node.exists || !node.activeInHierarchy) {
      throw new Error(`cannot tap '${path}': it is not shown (${JSON.stringify(node)})`);
    }
    const { x, y, width, height } = node.rect;
    await this.tapAt(x + width / 2, y + height / 2, options);
  }

  // The game's last log lines, for a failure's message.
  async logTail(lines = 15) {
    try {
      const log = await this.ask({ cmd: 'log' });
      return `the game's last log lines:\n${log.lines.slice(-lines).map((line) => `  ${line.level}: ${line.message}`).join('\n')}`;
    } catch (error) {
      return `the game's log could not be read: ${error.message}`;
    }
  }
}
