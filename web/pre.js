// Built into glowcrater.js ahead of the game: the data folder kept in the origin's IndexedDB.
// Before the game starts, the page takes the origin's lock on the store (one tab saves; another
// plays without saving, and the game says so) and reads the store in. Each file the game then
// writes is written back to the store, so a save the game reports is kept.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.GLOWCRATER_ASSETS = '/assets';
  // SDL's data folder in a browser.
  const folder = '/libsdl';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  let locked = false, read = false;
  Module.glowcraterOwnsStore = false;
  function settled(what) {
    Module.glowcraterOwnsStore = locked && read;
    removeRunDependency(what);
  }

  addRunDependency('glowcrater-lock');
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('glowcrater-saves', { ifAvailable: true }, (lock) => {
      locked = lock !== null;
      if (!locked) console.warn('Glow Crater is open in another tab: this one will not save.');
      settled('glowcrater-lock');
      // Held while the page lives.
      return locked ? new Promise(() => {}) : undefined;
    }).catch((e) => {
      console.warn('no lock on the saves (' + e + '): another tab could save over this one');
      locked = true;
      settled('glowcrater-lock');
    });
  } else {
    // Outside a secure context (an address other than localhost over http) there are no locks.
    console.warn('no Web Locks here: another tab could save over this one');
    locked = true;
    settled('glowcrater-lock');
  }

  addRunDependency('glowcrater-store');
  FS.syncfs(true, (error) => {
    // A store that cannot be read is never written over: the game plays without saving.
    if (error) console.error('cannot read the saved games (' + error + '): this copy will not save');
    read = !error;
    settled('glowcrater-store');
  });

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((kept) => {
      if (!kept) console.warn('the browser may clear the saved games when it runs short of room');
    });
  }

  // One write to the store at a time; changes meanwhile make one more.
  let writing = false, again = false;
  Module.glowcraterStoreChanged = function () {
    if (!Module.glowcraterOwnsStore) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, (error) => {
      writing = false;
      if (error) console.error('cannot write the saved games: ' + error);
      if (again) {
        again = false;
        Module.glowcraterStoreChanged();
      }
    });
  };
});
