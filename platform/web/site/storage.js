// The game's persistent data folder in the browser: /data lives in
// IndexedDB and is read back before the game starts. Each save is written
// through at once by Module.spinnerPersist (called by the game); a write of
// the folder is one IndexedDB transaction, so a page closed in the middle of
// one keeps the previous complete state. Where the browser refuses storage
// (private windows, no quota) the game plays on and the page says so once.
(function() {
  var refused = "";
  var told = false;
  var syncing = false;
  var again = false;
  var stamp = 0;

  function refuse(reason) {
    if (!refused) refused = String(reason || "storage refused");
    if (told) return;
    told = true;
    console.warn("progress will not be kept in this browser: " + refused);
    if (Module.onStorageRefused) Module.onStorageRefused(refused);
  }

  function write() {
    syncing = true;
    again = false;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) refuse(error.message || error);
      else if (again) write();
    });
  }

  Module.spinnerStorageRefused = function() { return refused; };

  // A file just saved gets a time later than any stored before: the folder
  // writer compares times, and two saves within one millisecond must differ.
  Module.spinnerPersist = function(path) {
    if (refused) return;
    try {
      stamp = Math.max(Date.now(), stamp + 1);
      if (path) FS.utime(path, stamp, stamp);
    } catch (e) {}
    if (syncing) again = true;
    else write();
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    FS.mkdir("/data");
    if (typeof indexedDB === "undefined") return refuse("this browser has no IndexedDB");
    try {
      FS.mount(IDBFS, {}, "/data");
    } catch (e) {
      return refuse(e.message || e);
    }
    addRunDependency("spinner-data");
    var waited = false;
    function ready() {
      if (waited) return;
      waited = true;
      removeRunDependency("spinner-data");
    }
    // A browser that never answers must not keep the game from starting.
    var timer = setTimeout(function() { refuse("the browser's storage did not answer"); ready(); }, 5000);
    FS.syncfs(true, function(error) {
      clearTimeout(timer);
      if (error) refuse(error.message || error);
      ready();
    });
  });
})();
