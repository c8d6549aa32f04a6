// Runs inside the page's module before main: the data folder is IndexedDB's, loaded whole before
// the game starts so that it reads the profile as a file, as everywhere else.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('korvane-data');
  FS.syncfs(true, function(error) {
    if (error) console.error('korvane: the stored data could not be read from IndexedDB: ' + error);
    removeRunDependency('korvane-data');
  });
});
