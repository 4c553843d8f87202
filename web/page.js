// Starts the game on the page: checks for WebGL2, loads the save from IndexedDB, holds the save's
// lock for the tab's life, shows the download's progress, and copies the save back to IndexedDB
// after every store write. The game publishes its state for tests as window.ropearm.
'use strict';
(function () {
  var state = window.ropearm = window.ropearm || {};
  state.ready = false;
  state.finished = false;
  state.errors = [];
  state.storeWrites = 0;     // writes the game made to its store
  state.storePersisted = 0;  // of those, how many IndexedDB holds
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar div');
  var message = document.getElementById('message');
  var game = null;

  function show(text) {
    loading.style.display = 'none';
    message.textContent = text;
    message.style.display = 'block';
  }
  window.ropearmChanged = function (key) {
    if (key === 'ready' && state.ready) {
      state.firstFrameMs = performance.now();  // from the page's navigation to the first frame drawn
      loading.style.display = 'none';
    }
    if (key === 'fatal') show(state.fatal);
  };

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  if (!document.createElement('canvas').getContext('webgl2')) {
    var text = 'ropearm needs WebGL2, which this browser does not offer or has switched off. ' +
               'Try a current Chrome, Firefox or Safari, with hardware acceleration on.';
    state.errors.push(text);
    state.fatal = text;
    show(text);
    window.ropearmStart = function () {};
    return;
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('offline play unavailable: ' + e); });
  }

  // One copy to IndexedDB at a time; writes made meanwhile go in the next copy. A copy is one
  // IndexedDB transaction of the whole save folder, taken between frames, so it holds whole commits.
  var syncing = false, pending = false;
  function persist() {
    state.storeWrites++;
    copySave();
  }
  function copySave() {
    if (!game) return;
    if (syncing) { pending = true; return; }
    syncing = true;
    var upTo = state.storeWrites;
    game.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('store: cannot copy the save to the browser storage: ' + err);
      else state.storePersisted = Math.max(state.storePersisted, upTo);
      if (pending) { pending = false; copySave(); }
    });
  }
  // Event files are written outside store commits; they go with the next copy or when the tab hides.
  document.addEventListener('visibilitychange', function () { if (document.hidden) copySave(); });
  window.addEventListener('pagehide', copySave);

  function mountSave(module) {
    var FS = module.FS;
    FS.mkdir('/save');
    FS.mount(FS.filesystems.IDBFS, {}, '/save');
    module.addRunDependency('save');
    FS.syncfs(true, function (err) {
      if (err) console.error('store: cannot read the save from the browser storage: ' + err);
      module.removeRunDependency('save');
    });
  }

  function setStatus(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
  }

  function run(holdsLock) {
    window.ropearmGame({
      canvas: canvas,
      preRun: [mountSave],
      setStatus: setStatus,
      print: function (line) { console.log(line); },
      printErr: function (line) { console.error(line); },
      ropearmStoreLockHeld: holdsLock,
      ropearmPersist: persist,
    }).then(function (module) {
      game = module;
      Object.defineProperty(state, 'audio', {
        configurable: true,
        enumerable: true,
        get: function () {
          var sdl = module.SDL2;
          return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
        },
      });
    }, function (e) {
      state.errors.push(String(e));
      show('ropearm could not start: ' + e);
    });
  }

  // The save's lock is held while the tab lives: a second tab plays without saving.
  window.ropearmStart = function () {
    if (!navigator.locks) { run(true); return; }
    navigator.locks.request('ropearm-save', { ifAvailable: true }, function (lock) {
      run(!!lock);
      if (lock) return new Promise(function () {});
    });
  };
})();
