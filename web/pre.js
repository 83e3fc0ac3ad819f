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
// One copy runs at a time; a write during a copy asks for one more copy after it.
Module.persistDataFolder = (function () {
  var running = false;
  var again = false;
  function copy() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn('Quorvane: the data could not be stored: ' + error);
      if (again) copy();
      else if (Module.onDataStored) Module.onDataStored();
    });
  }
  return function () {
    if (running) again = true;
    else copy();
  };
})();
