// The level's board as the screen shows it, read from a `tree` answer with detail, and the
// link rule the player plays by: two tiles of the same picture join when a path of at most
// two turns runs between them through empty cells (the ring around the board included).

const BOARD_PATH = ['UICanvas', 'Normal', 'GameUI'];
// The container of the first levels' 6 x 4 boards; the larger ones have containers of their own.
const FIRST_BOARD = 'ItemContent1';
const MAX_TURNS = 2;
// Up, right, down, left: opposite headings are two apart.
const STEPS = [[-1, 0], [0, 1], [1, 0], [0, -1]];

function childNamed(entry, name) {
  return (entry.children || []).find((child) => child.name === name) || null;
}

// The board of a tree answer: { rows, cols, tiles: [{ row, col, picture, x, y, selected }] },
// rows and columns counted from 1 (0 and rows + 1 are the ring), x and y the middle of the
// tile in screen pixels; null while no board is shown.
export function readBoard(tree, container = FIRST_BOARD) {
  let entry = tree.find((root) => root.name === BOARD_PATH[0]) || null;
  for (const name of [...BOARD_PATH.slice(1), container]) entry = entry && childNamed(entry, name);
  if (!entry || !entry.rect) return null;
  const area = entry.rect;
  // Only tiles: the board also holds the hint's pieces and the stars of a removed pair.
  const shown = (entry.children || []).filter((child) => child.name === 'GameItem');
  // A cell is as large as the largest tile: the hint's twinkling tiles shrink about their
  // middle, which stays in the middle of their cell.
  const cellWidth = Math.max(...shown.map((tile) => tile.rect.width));
  const cellHeight = Math.max(...shown.map((tile) => tile.rect.height));
  const tiles = shown.map((tile) => {
    const { x, y, width, height } = tile.rect;
    const picture = (tile.children || []).find((child) => child.name.startsWith('img_'));
    return {
      row: Math.round((area.y + area.height - (y + height / 2)) / cellHeight + 0.5),
      col: Math.round((x + width / 2 - area.x) / cellWidth + 0.5),
      picture: picture ? picture.sprite : null,
      x: x + width / 2,
      y: y + height / 2,
      selected: Boolean(childNamed(tile, 'CheckMark')),
    };
  });
  const rows = shown.length ? Math.round(area.height / cellHeight) : 0;
  const cols = shown.length ? Math.round(area.width / cellWidth) : 0;
  return { rows, cols, tiles };
}

// The arrangement as text, one "row,col picture" a line in reading order: equal texts are
// equal boards.
export function arrangement(board) {
  return board.tiles.map((tile) => [tile.row, tile.col, tile.picture])
    .sort((a, b) => a[0] - b[0] || a[1] - b[1])
    .map(([row, col, picture]) => `${row},${col} ${picture}`)
    .join('\n');
}

// Breadth-first over (cell, heading) states counting turns, through empty cells only.
function linked(board, a, b) {
  const height = board.rows + 2;
  const width = board.cols + 2;
  const occupied = new Set(board.tiles.map((tile) => tile.row * width + tile.col));
  const fewest = new Map();
  const queue = [];
  const step = (row, col, heading, turns) => {
    const nextRow = row + STEPS[heading][0];
    const nextCol = col + STEPS[heading][1];
    if (nextRow < 0 || nextCol < 0 || nextRow >= height || nextCol >= width) return false;
    if (nextRow === b.row && nextCol === b.col) return true;
    if (occupied.has(nextRow * width + nextCol)) return false;
    const key = (nextRow * width + nextCol) * 4 + heading;
    if (fewest.has(key) && fewest.get(key) <= turns) return false;
    fewest.set(key, turns);
    queue.push({ row: nextRow, col: nextCol, heading, turns });
    return false;
  };
  for (let heading = 0; heading < 4; heading += 1) {
    if (step(a.row, a.col, heading, 0)) return true;
  }
  while (queue.length > 0) {
    const state = queue.shift();
    if (state.turns > fewest.get((state.row * width + state.col) * 4 + state.heading)) continue;
    for (let heading = 0; heading < 4; heading += 1) {
      if (heading === (state.heading + 2) % 4) continue;
      const turns = state.turns + (heading === state.heading ? 0 : 1);
      if (turns <= MAX_TURNS && step(state.row, state.col, heading, turns)) return true;
    }
  }
  return false;
}

// Every two tiles of the same picture that the link rule joins.
function linkedPairs(board) {
  const { tiles } = board;
  const pairs = [];
  for (let i = 0; i < tiles.length; i += 1) {
    for (let j = i + 1; j < tiles.length; j += 1) {
      if (tiles[i].picture && tiles[i].picture === tiles[j].picture && linked(board, tiles[i], tiles[j])) {
        pairs.push([tiles[i], tiles[j]]);
      }
    }
  }
  return pairs;
}

export function without(board, gone) {
  return { ...board, tiles: board.tiles.filter((tile) => !gone.includes(tile)) };
}

// The pictures over the cells, with the cells and the pictures listed apart: equal texts are
// boards that differ at most by a shuffle of their pictures.
export function cellsAndPictures(board) {
  const cells = board.tiles.map((tile) => `${tile.row},${tile.col}`).sort().join(' ');
  const pictures = board.tiles.map((tile) => tile.picture).sort().join(' ');
  return `cells ${cells}\npictures ${pictures}`;
}

// A linked pair to tap, `left` the board without it, and `view`, the text under which the
// board the game then shows equals `left`. A removal that leaves another linkable pair leaves
// the rest as it was; the last linkable pair's removal makes the game shuffle the rest's
// pictures over their cells (again after a reload, as the shuffle is not saved), so then only
// the cells and their pictures between them are known. Null when no pair can be linked.
export function plannedRemoval(board) {
  const pairs = linkedPairs(board);
  const keeping = pairs.find((pair) => linkedPairs(without(board, pair)).length > 0);
  const pair = keeping || pairs[0];
  if (!pair) return null;
  return { pair, left: without(board, pair), view: keeping ? arrangement : cellsAndPictures };
}
