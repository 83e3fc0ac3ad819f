// Runs inside the game's module before main: where the game finds its files, and the
// player's data folder kept in the browser's IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dataFolder = '/data';
  ENV.QUORVANE_RESOURCE_DIRS = '/game/resources:/game/baked';
  ENV.QUORVANE_DATA_DIR = dataFolder;
  FS.mkdir(dataFolder);
  FS.mount(IDBFS, {}, dataFolder);
  // main waits until what an earlier visit stored is back in the folder.
  addRunDependency('quorvane-data-folder');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Quorvane: the stored data could not be read: ' + error);
    removeRunDependency('quorvane-data-folder');
  });
});

// Called by the game after each write to the data folder: copies the folder to IndexedDB.
// One copy runs at a time; a write during a copy asks for one more copy after it. The two
// counts say how far the browser's storage has caught up: writes asked for, and writes
// stored (a reload or a closed tab keeps everything up to the stored count).
Module.dataFolderWrites = 0;
Module.dataFolderStored = 0;
Module.persistDataFolder = (function () {
  var running = false;
  var again = false;
  function copy() {
    running = true;
    again = false;
    var covering = Module.dataFolderWrites;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn('Quorvane: the data could not be stored: ' + error);
      else Module.dataFolderStored = covering;
      if (again) copy();
    });
  }
  return function () {
    Module.dataFolderWrites += 1;
    if (running) again = true;
    else copy();
  };
})();

// The page's going to the background is the moment a phone may discard it: the game stores
// what is pending and holds its clocks, and the data folder goes to IndexedDB at once,
// whatever the game wrote since the last copy. Coming back lets the clocks run again.
Module.pageHidden = function (hidden) {
  if (!runtimeInitialized) return;
  Module.ccall('quorvane_page_hidden', null, ['number'], [hidden ? 1 : 0]);
  if (hidden) Module.persistDataFolder();
};
