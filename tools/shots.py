#!/usr/bin/env python3
"""Screenshots of every form and the main moments of play, taken headless.

Each scene starts the game on a fresh data folder and plays it through the automation
protocol (docs/automation.md) as a player would: taps on what the screen shows, ticks of
game time between them. Where playing up to a moment would take many levels, the scene
first stores a player record through the protocol (`prefs set`), before the first frame,
as a returning player's saved progress. The pictures of the first screen size go to
OUT/<name>.png, those of further sizes to OUT/<WxH>/<name>.png, and the contact-sheet tool
puts each size's on its contact-sheet.png. The sizes run side by side. `--lang CODE` plays
the game in that language (English otherwise); `--further-only` takes only the named shots
at the further sizes, to look at a language's longest texts on every shape in less time.

    tools/shots.py --game build/src/quorvane --sheet build/tools/contact-sheet --out build/shots
                   [--screens 1080x1920,1080x1620] [--only NAME,NAME...] [--lang CODE]
                   [--further-only NAME,NAME...]
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from collections import deque

MENU = "UICanvas/Normal/MainUI/"
GAME = "UICanvas/Normal/GameUI/"
POPUP = "UICanvas/PopUp/"
BOARD_PATH = ["UICanvas", "Normal", "GameUI"]

# The contact sheet's order: as a new player meets the screens.
SHEET_ORDER = [
    "loading", "consent", "menu", "tutorial-1", "tutorial-2", "tutorial-3", "tutorial-done", "level-loading",
    "interstitial", "level-6x4", "selection", "hint", "stars-in-flight", "pause", "win", "ad-overlay", "gold-gain",
    "lucky-reward", "lucky-reward-prize", "theme-chooser", "level-8x6", "level-10x8", "level-12x10", "zoomed-12x10",
    "miss", "reshuffle", "sliding",
    "bomb-spotlight", "bomb-under-10s", "revive", "bomb-lost", "lose", "gold-shortage", "offline-reward", "settings",
    "language", "gallery", "notice", "rules", "notice-kept-aside", "notice-cannot-save",
    "relaxed", "undo", "new-best-time", "stats",
]


class GameError(Exception):
    pass


class Game:
    """One run of the game under automation: one command written, one answer read."""

    def __init__(self, executable, data_dir, screen, seed, fps, language=None):
        self.log = open(os.path.join(data_dir, "game.log"), "w")
        self.data_dir = os.path.join(data_dir, "data")
        command = [executable, "--headless", "--automation", "--data-dir", os.path.join(data_dir, "data"),
                   "--screen", screen, "--seed", str(seed), "--fps", str(fps)]
        if language:
            command += ["--lang", language]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                        text=True, bufsize=1)

    def ask(self, cmd, **members):
        request = dict(cmd=cmd, **members)
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise GameError(f"the game stopped answering at {request} (its log: {self.log.name})")
        answer = json.loads(line)
        if not answer.get("ok"):
            raise GameError(f"{request}: {answer.get('error')}")
        return answer

    def close(self):
        if self.process.poll() is None:
            try:
                self.ask("quit")
            except (GameError, BrokenPipeError):
                pass
        self.process.wait(timeout=60)
        self.log.close()

    def tick(self, seconds):
        self.ask("tick", seconds=seconds)

    def tap(self, path, settle=0.6):
        self.ask("tap", path=path)
        if settle:
            self.tick(settle)

    def tap_at(self, x, y):
        return self.ask("tap", x=x, y=y)

    def shown(self, path):
        answer = self.ask("find", path=path)
        return answer["exists"] and answer["activeInHierarchy"]

    def wait_for(self, path, seconds=5.0, gone=False, step=0.25):
        """Ticks until the node at `path` shows (or, with `gone`, no longer shows)."""
        waited = 0.0
        while self.shown(path) == gone:
            if waited >= seconds:
                raise GameError(f"{path} {'still shows after' if gone else 'did not show within'} {seconds} s")
            self.tick(step)
            waited += step

    def close_advertisement(self):
        """Closes an advertisement that shows, as soon as it lets the player."""
        for _ in range(200):
            if not self.shown("AdOverlay"):
                return
            if self.shown("AdOverlay/Close"):
                self.tap("AdOverlay/Close", settle=0.25)
            else:
                self.tick(0.25)
        raise GameError("the advertisement did not close")

    def wait_for_level(self):
        """The level's board, once the loading panel and any advertisement before it have gone;
        the player closes the advertisement as soon as it lets them."""
        self.wait_for(GAME + "PauseBtn", seconds=8)
        self.wait_for("AdServices/FakeLoading", seconds=8, gone=True)
        for _ in range(2):  # an interstitial owed shows a moment after the loading panel
            self.close_advertisement()
            self.tick(1.0)

    def screenshot(self, file):
        self.ask("screenshot", file=file)

    def store_player(self, relaxed=False, stats=None, **record):
        """A returning player's saved record (with the Relaxed switch and statistics), stored
        before the first frame reads it."""
        save = {"level": 1, "gold": 300, "guide": True, "bobmGuide": True}
        save.update(record)
        prefs = {"GDPRConsent": 1, "USER_SAVE": json.dumps(save), "RelaxedMode": 1 if relaxed else 0}
        if stats:
            prefs["PlayerStats"] = json.dumps(stats)
        self.ask("prefs", set=prefs)


# --- reading and solving the board -----------------------------------------------------

def entry_at(tree, names):
    entry = next((root for root in tree if root["name"] == names[0]), None)
    for name in names[1:]:
        if entry is None:
            return None
        entry = next((child for child in entry.get("children", []) if child["name"] == name), None)
    return entry


def shown_board(game):
    """The tiles on screen as (row, col, picture, x, y), and the grid's rows and cols.
    Rows and columns count the empty ring around the board, so a link may run through it."""
    tree = game.ask("tree", detail=True)["tree"]
    form = entry_at(tree, BOARD_PATH)
    if form is None:
        return [], 0, 0
    board = next((child for child in form.get("children", []) if child["name"].startswith("ItemContent")), None)
    if board is None:
        return [], 0, 0
    area = board["rect"]
    tiles, rows, cols = [], 0, 0
    for tile in board.get("children", []):
        if tile["name"] != "GameItem":
            continue  # the stars still in flight
        rect = tile["rect"]
        cols = round(area["width"] / rect["width"])
        rows = round(area["height"] / rect["height"])
        x = rect["x"] + rect["width"] / 2
        y = rect["y"] + rect["height"] / 2
        row = round((area["y"] + area["height"] - y) / rect["height"] + 0.5)
        col = round((x - area["x"]) / rect["width"] + 0.5)
        picture = next((child.get("sprite") for child in tile.get("children", [])
                        if child["name"].startswith("img_")), None)
        if picture:
            tiles.append((row, col, picture, x, y))
    return tiles, rows + 2, cols + 2


def linked(filled, rows, cols, start, goal):
    """Whether a path of at most three straight segments joins two cells through empty ones."""
    steps = [(0, 1), (1, 0), (0, -1), (-1, 0)]
    best = {}
    queue = deque()
    for d in range(4):
        queue.append((start, d, 0))
    while queue:
        (r, c), d, turns = queue.popleft()
        nr, nc = r + steps[d][0], c + steps[d][1]
        if not (0 <= nr < rows and 0 <= nc < cols):
            continue
        if (nr, nc) == goal:
            return True
        if (nr, nc) in filled:
            continue
        for nd in range(4):
            nturns = turns + (nd != d)
            if nturns > 2 or best.get((nr, nc, nd), 3) <= nturns:
                continue
            best[(nr, nc, nd)] = nturns
            queue.append(((nr, nc), nd, nturns))
    return False


def linked_pairs(game):
    """Every pair of tiles on screen that a tap on each would remove."""
    tiles, rows, cols = shown_board(game)
    filled = {(t[0], t[1]) for t in tiles}
    for a in range(len(tiles)):
        for b in range(a + 1, len(tiles)):
            first, second = tiles[a], tiles[b]
            if first[2] == second[2] and linked(filled, rows, cols, (first[0], first[1]), (second[0], second[1])):
                yield first, second


def match_pair(game, settle=0.5, choose=None):
    """Removes a linked pair (the first found, or the one `choose` picks from all); False
    when there is none."""
    game.close_advertisement()
    pair = choose(list(linked_pairs(game))) if choose else next(linked_pairs(game), None)
    if pair is None:
        return False
    for tile in pair:
        hit = game.tap_at(tile[3], tile[4])["hit"] or ""
        if "/GameItem" not in hit:
            raise GameError(f"a tap on the tile at {tile[3]}, {tile[4]} reached {hit or 'nothing'}")
    if settle:
        game.tick(settle)
    return True


def clear_board(game):
    for _ in range(200):
        if not match_pair(game):
            return
    raise GameError("the board did not clear")


# --- the scenes -------------------------------------------------------------------------

class Shots:
    def __init__(self, args, screen, out, only):
        self.args = args
        self.screen = screen
        self.out = out
        self.only = set(only.split(",")) if only else None
        self.taken = []

    def wanted(self, *names):
        return self.only is None or bool(self.only.intersection(names))

    def take(self, game, name):
        if self.only is not None and name not in self.only:
            return
        file = os.path.join(self.out, name + ".png")
        game.screenshot(os.path.abspath(file))
        self.taken.append(name)
        print(f"shots: {file}", flush=True)

    def run(self, scene, seed=1):
        """One scene on a fresh data folder, removed afterwards unless the scene failed (its
        game.log tells why, failure.png shows the screen then)."""
        folder = tempfile.mkdtemp(prefix="quorvane-shots-")
        game = Game(self.args.game, folder, self.screen, seed, self.args.fps, self.args.lang)
        try:
            scene(game)
        except GameError as error:
            try:
                game.screenshot(os.path.abspath(os.path.join(self.out, "failure.png")))
            except (GameError, OSError):
                pass
            game.close()
            raise GameError(f"{error} (the game's data and log: {folder})") from error
        except BaseException:
            game.close()
            raise
        game.close()
        shutil.rmtree(folder, ignore_errors=True)

    def to_menu(self, game):
        game.tick(3)
        game.close_advertisement()  # the start-up advertisement
        game.wait_for(MENU + "PlayBtn")
        game.tick(0.5)

    def to_level(self, game):
        """From the main menu through the theme chooser into the next level."""
        game.tap(MENU + "PlayBtn", settle=1.0)
        game.tap("Hall/ThemeChooser/Panel/Grid/Theme1", settle=0.2)
        game.wait_for_level()

    # A new player: consent, loading, menu, the first-play tutorial, the first level and
    # what happens in it, its win, the advertisement for more gold, two more wins to the
    # lucky reward, then home and the menu's pop-ups.
    def first_run(self, game):
        game.wait_for("ConsentDialog/Panel/Agree")
        game.tick(0.8)
        self.take(game, "consent")
        game.tap("ConsentDialog/Panel/Agree", settle=0.4)
        self.to_menu(game)
        self.take(game, "menu")
        game.tap(MENU + "PlayBtn", settle=1.0)
        guide = "UICanvas/Normal/NoviceGuide/"
        self.take(game, "tutorial-1")
        game.tap(guide + "Step1/Item2", settle=1.0)
        self.take(game, "tutorial-2")
        game.tap(guide + "Step2/Item1", settle=1.0)
        self.take(game, "tutorial-3")
        game.tap(guide + "Step3/Item2", settle=1.0)
        self.take(game, "tutorial-done")
        game.tap(guide + "OKBtn", settle=0.5)
        self.take(game, "level-loading")
        game.wait_for("AdServices/FakeLoading", seconds=8, gone=True)
        game.wait_for("AdOverlay")
        game.tick(0.5)
        self.take(game, "interstitial")
        game.wait_for_level()
        self.take(game, "level-6x4")
        tiles, _, _ = shown_board(game)
        game.tap_at(tiles[0][3], tiles[0][4])
        game.tick(0.3)
        self.take(game, "selection")
        game.tap_at(tiles[0][3], tiles[0][4])  # tapped again: not selected any more
        game.tap(GAME + "HintBtn", settle=0.8)
        self.take(game, "hint")
        match_pair(game, settle=0)
        game.tick(0.15)
        self.take(game, "stars-in-flight")
        game.tick(1.0)
        game.tap(GAME + "PauseBtn", settle=1.0)
        self.take(game, "pause")
        game.tap(POPUP + "PauseUI/Panel/ContinueBtn", settle=0.6)
        clear_board(game)
        game.wait_for(POPUP + "WinUI/Panel/AdBtn")
        game.tick(1.5)
        self.take(game, "win")
        game.tap(POPUP + "WinUI/Panel/AdBtn", settle=0.5)
        game.wait_for("AdOverlay")
        game.tick(1.0)
        self.take(game, "ad-overlay")
        game.tick(10)
        game.wait_for("AdOverlay/Close")
        game.tap("AdOverlay/Close", settle=1.0)
        self.take(game, "gold-gain")
        game.tap(POPUP + "GetGoldUI", settle=0.6)
        # The lucky reward comes after a few wins in one sitting.
        for _ in range(3):
            if game.shown(POPUP + "SurpriseRewardUI/Panel/Gift1"):
                break
            game.tap(POPUP + "WinUI/Panel/ReStartBtn", settle=0.2)
            game.wait_for_level()
            clear_board(game)
            game.tick(2.0)
        game.wait_for(POPUP + "SurpriseRewardUI/Panel/Gift1")
        game.tick(1.5)
        self.take(game, "lucky-reward")
        game.tap(POPUP + "SurpriseRewardUI/Panel/Gift2", settle=1.5)
        self.take(game, "lucky-reward-prize")

    def menu_forms(self, game):
        game.store_player(level=4, gold=1250)
        game.tick(1.5)
        self.take(game, "loading")
        self.to_menu(game)
        for button, form, name in (("SetBtn", "SettingUI", "settings"), ("GalleryBtn", "GalleryUI", "gallery"),
                                   ("HelpBtn", "IntroductionUI", "rules")):
            game.tap(MENU + button, settle=1.2)
            self.take(game, name)
            if form == "SettingUI":
                game.tap(POPUP + "SettingUI/Panel/Language", settle=1.2)
                self.take(game, "language")
                game.tap(POPUP + "LanguageUI/Panel/CloseBtn", settle=0.8)
            if form == "GalleryUI":
                # Taking every picture set out of play: the last one stays, with a notice.
                for gallery in (1, 2, 3):
                    game.tap(POPUP + f"GalleryUI/Scroll/Content/GalleryItem{gallery}", settle=0.3)
                self.take(game, "notice")
                game.tick(2.5)
            game.tap(POPUP + form + ("/Header/CloseBtn" if form == "GalleryUI" else "/Panel/CloseBtn"), settle=0.8)
        game.tap(MENU + "PlayBtn", settle=1.2)
        self.take(game, "theme-chooser")

    def level_of_size(self, level, name):
        def scene(game):
            game.store_player(level=level)
            self.to_menu(game)
            self.to_level(game)
            self.take(game, name)
        return scene

    def zoomed(self, game):
        game.store_player(level=19)
        self.to_menu(game)
        self.to_level(game)
        self.take(game, "level-12x10")
        # Two fingers spread to twice their distance about the board's centre.
        frame = game.ask("find", path=GAME + "BoardArea")["rect"]
        game.ask("pinch", x=frame["x"] + frame["width"] / 2, y=frame["y"] + frame["height"] / 2, scale=2.0, frames=12)
        game.tick(0.3)
        self.take(game, "zoomed-12x10")

    def feedback(self, game):
        # A level in progress of three dead blocks (each pair diagonal, the other pair across
        # it) and one pair that links: once that goes, the board is dead and reshuffles.
        rows = ["abgg", "ba..", "..cd", "..dc", "ef..", "fe.."]
        grid = [[-1] * 6 for _ in range(8)]
        for i, line in enumerate(rows):
            for j, mark in enumerate(line):
                if mark != ".":
                    grid[i + 1][j + 1] = ord(mark) - ord("a") + 1
        snapshot = {"level": 2, "itemTypeList": [t for line in grid for t in line], "bobmPos": -1, "bobmTime": 0,
                    "star": 0, "levelRemainTime": -1, "galleryId": 1}
        game.store_player(level=2, currentLevel=snapshot)
        self.to_menu(game)
        self.to_level(game)
        cell = GAME + "ItemContent1/GameItem#{}"
        game.tap(cell.format(1 * 6 + 1), settle=0.5)
        game.tap(cell.format(1 * 6 + 2), settle=0.08)  # a and b: the pair that cannot be joined shakes
        self.take(game, "miss")
        game.tick(1.0)
        game.tap(cell.format(1 * 6 + 3), settle=0)
        game.tap(cell.format(1 * 6 + 4), settle=0.12)  # the g's go, and the board left is dead
        self.take(game, "reshuffle")

    def sliding(self, game):
        game.store_player(level=8)
        self.to_menu(game)
        self.to_level(game)
        # The lowest pair, so that the tiles above it slide down into its cells, half-way
        # through their slide (it starts half a second after the match).
        match_pair(game, settle=0, choose=lambda pairs: max(pairs, key=lambda pair: min(pair[0][0], pair[1][0])))
        game.tick(0.6)
        self.take(game, "sliding")

    def bomb(self, game):
        game.store_player(level=5, bobmGuide=False)
        self.to_menu(game)
        self.to_level(game)
        self.take(game, "bomb-spotlight")
        game.tap("UICanvas/Novice/GuideUI/Button", settle=0.5)
        game.tick(31)  # the bomb of level 5 starts at 40 s
        self.take(game, "bomb-under-10s")
        game.wait_for(POPUP + "RebornUI/Panel/CloseBtn", seconds=15)
        game.tick(1.0)
        self.take(game, "revive")
        game.tap(POPUP + "RebornUI/Panel/CloseBtn", settle=1.0)
        game.wait_for(POPUP + "LoseUI/Panel/ReStartBtn")
        game.tick(0.8)
        self.take(game, "bomb-lost")

    def time_up(self, game):
        game.store_player(level=2)
        self.to_menu(game)
        self.to_level(game)
        match_pair(game)  # the clock runs from the first removal
        game.wait_for(POPUP + "RebornUI/Panel/CloseBtn", seconds=115, step=5.0)
        game.tap(POPUP + "RebornUI/Panel/CloseBtn", settle=1.0)
        game.wait_for(POPUP + "LoseUI/Panel/ReStartBtn")
        game.tick(0.8)
        self.take(game, "lose")

    def gold_shortage(self, game):
        game.store_player(level=2, gold=0)
        self.to_menu(game)
        self.to_level(game)
        game.tap(GAME + "HintBtn", settle=1.0)
        self.take(game, "gold-shortage")
        # The shortage pop-up's advertisement with the phone offline: the player is told.
        game.ask("network", reachable=False)
        game.tap(POPUP + "GoldNotEnoughUI/Panel/AdBtn", settle=0.4)
        self.take(game, "offline-reward")

    # A stored record with a member of the wrong kind: the menu says it was kept aside.
    def kept_aside(self, game):
        game.store_player(level=4, gold="lots")
        self.to_menu(game)
        self.take(game, "notice-kept-aside")

    # A folder with something in it where the store's temporary file goes blocks every
    # write after the record was stored: the menu says progress cannot be saved.
    def cannot_save(self, game):
        game.store_player(level=4)
        os.makedirs(os.path.join(game.data_dir, "prefs.json.tmp", "in-the-way"))
        self.to_menu(game)
        self.take(game, "notice-cannot-save")

    def relaxed(self, game):
        game.store_player(level=5, relaxed=True)
        self.to_menu(game)
        self.to_level(game)
        match_pair(game, settle=1.5)
        self.take(game, "relaxed")

    def undo(self, game):
        game.store_player(level=8)
        self.to_menu(game)
        self.to_level(game)
        # Two removals, the second taken back: its tiles are home again, the first stays
        # removed, and the next undo costs gold.
        match_pair(game, settle=1.5)
        match_pair(game, settle=1.5, choose=lambda pairs: max(pairs, key=lambda pair: min(pair[0][0], pair[1][0])))
        game.tap(GAME + "UndoBtn", settle=0.5)
        self.take(game, "undo")

    def new_best_time(self, game):
        game.store_player(level=1, relaxed=True, stats={"played": 3, "won": 2, "lost": 1, "bestRelaxed": {"6x4": 400}})
        self.to_menu(game)
        self.to_level(game)
        clear_board(game)
        game.wait_for(POPUP + "WinUI/Panel/NewBestBadge")
        game.tick(1.5)
        self.take(game, "new-best-time")

    def stats(self, game):
        game.store_player(level=12, stats={
            "played": 14, "won": 11, "lost": 3, "currentStreak": 4, "bestStreak": 6, "pairsRemoved": 402,
            "playSeconds": 2533, "bestTimed": {"6x4": 31, "8x6": 74, "10x8": 168},
            "bestRelaxed": {"6x4": 45, "8x6": 102}})
        self.to_menu(game)
        game.tap(MENU + "StatsBtn", settle=1.2)
        self.take(game, "stats")

    def all(self):
        """Runs the scenes that hold a wanted shot; the shots taken, in the player's order."""
        scenes = [
            (self.menu_forms, ("loading", "settings", "language", "gallery", "notice", "rules", "theme-chooser")),
            (self.first_run, ("consent", "menu", "tutorial-1", "tutorial-2", "tutorial-3", "tutorial-done",
                              "level-loading", "interstitial", "level-6x4", "selection", "hint", "stars-in-flight",
                              "pause", "win", "ad-overlay", "gold-gain", "lucky-reward", "lucky-reward-prize")),
            (self.level_of_size(3, "level-8x6"), ("level-8x6",)),
            (self.level_of_size(7, "level-10x8"), ("level-10x8",)),
            (self.zoomed, ("level-12x10", "zoomed-12x10")),
            (self.feedback, ("miss", "reshuffle")),
            (self.sliding, ("sliding",)),
            (self.bomb, ("bomb-spotlight", "bomb-under-10s", "revive", "bomb-lost")),
            (self.time_up, ("lose",)),
            (self.gold_shortage, ("gold-shortage", "offline-reward")),
            (self.kept_aside, ("notice-kept-aside",)),
            (self.cannot_save, ("notice-cannot-save",)),
            (self.relaxed, ("relaxed",)),
            (self.undo, ("undo",)),
            (self.new_best_time, ("new-best-time",)),
            (self.stats, ("stats",)),
        ]
        for scene, names in scenes:
            if self.wanted(*names):
                self.run(scene)
        return [name for name in SHEET_ORDER if name in self.taken]


def shoot(args, screen, out, only):
    """The shots `only` names (every one when None) at one screen size, then its contact
    sheet; an error text or None."""
    os.makedirs(out, exist_ok=True)
    if os.path.exists(os.path.join(out, "failure.png")):
        os.remove(os.path.join(out, "failure.png"))
    shots = Shots(args, screen, out, only)
    try:
        taken = shots.all()
    except GameError as error:
        return f"{screen}: {error}"
    if shots.only is not None and shots.only - set(taken):
        return f"{screen}: not taken: {', '.join(sorted(shots.only - set(taken)))}"
    if args.sheet and len(taken) > 1:
        sheet = os.path.join(out, "contact-sheet.png")
        made = subprocess.run([args.sheet, sheet] + [os.path.join(out, name + ".png") for name in taken])
        if made.returncode != 0:
            return f"{screen}: the contact sheet failed"
        print(f"shots: {sheet}", flush=True)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the quorvane executable")
    parser.add_argument("--sheet", help="the contact-sheet tool; no sheet without it")
    parser.add_argument("--out", required=True, help="folder for the pictures")
    parser.add_argument("--screens", default="1080x1920", help="headless screen sizes, WIDTHxHEIGHT,...")
    parser.add_argument("--fps", type=int, default=30, help="frames per second of game time")
    parser.add_argument("--only", help="comma-separated shot names to take (the scenes that hold them run whole)")
    parser.add_argument("--further-only", help="comma-separated shot names to take at the sizes after the first")
    parser.add_argument("--lang", help="the game's language, a code of its own (en, es, pt-BR, fr, de, ru, zh-Hans, ja)")
    args = parser.parse_args()
    screens = args.screens.split(",")
    outs = [args.out] + [os.path.join(args.out, screen) for screen in screens[1:]]
    onlies = [args.only] + [args.further_only or args.only] * (len(screens) - 1)
    with ThreadPoolExecutor(max_workers=len(screens)) as pool:
        errors = [error for error in pool.map(lambda job: shoot(args, *job), zip(screens, outs, onlies)) if error]
    for error in errors:
        print(f"shots: {error}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
