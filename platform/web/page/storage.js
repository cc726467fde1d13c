// The game's data folder lives in the page's IndexedDB: it is read back before the game starts, and
// stored again after every save (the game renames each file into place, and one store carries the
// whole folder, so a save is kept whole or not at all).
Module.arguments = Module.arguments || ['--data-dir', '/zintra'];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/zintra');
  FS.mount(IDBFS, {}, '/zintra');
  addRunDependency('zintra-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('zintra: cannot read the saved data: ' + error);
    removeRunDependency('zintra-data');
  });
});

(function () {
  var storing = false;
  var again = false;
  // Saves that come while one is being stored are stored together right after it.
  Module.zintraPersist = function () {
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      if (error) console.error('zintra: cannot store the saved data: ' + error);
      if (again) {
        again = false;
        Module.zintraPersist();
      }
    });
  };
  Module.zintraStored = function () {
    return !storing && !again;
  };
  // The files of the data folder, for taking them out of the page: name and bytes.
  Module.zintraDataFiles = function () {
    return FS.readdir('/zintra')
      .filter(function (name) { return FS.isFile(FS.stat('/zintra/' + name).mode); })
      .map(function (name) { return { name: name, bytes: FS.readFile('/zintra/' + name) }; });
  };
})();
