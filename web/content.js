//# allFunctionsCalledOnLoad
// The packed content (content.data) for the game's file system: fetched as soon as the page asks for
// this script, and laid out before the game's main runs. The build writes in the table of its files
// (tools/web/pack_content.py): [path, start, end], each file a slice of content.data. Every file is a
// view of the one download, not a copy, and none is made the long way round (a path lookup, an open, a
// write, a close and two mode changes each, for 270 files).
(function () {
  'use strict';

  var FILES = __ZIPAI_PACKED_FILES__;
  var TOTAL = FILES.length ? FILES[FILES.length - 1][2] : 0;
  var Module = (window.Module = window.Module || {});

  function tell(hook, a, b) {
    if (typeof Module[hook] === 'function') Module[hook](a, b);
  }

  // The bytes as they arrive, the page told how far (its loading line).
  function download() {
    return fetch('content.data', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('content.data: HTTP ' + response.status);
      if (!response.body || typeof response.body.getReader !== 'function') {
        return response.arrayBuffer().then(function (buffer) {
          return whole(new Uint8Array(buffer), buffer.byteLength);
        });
      }
      var bytes = new Uint8Array(TOTAL);
      var loaded = 0;
      var reader = response.body.getReader();
      var next = function () {
        return reader.read().then(function (step) {
          if (step.done) return whole(bytes, loaded);
          if (loaded + step.value.length > TOTAL) throw new Error('content.data is longer than this build packed');
          bytes.set(step.value, loaded);
          loaded += step.value.length;
          tell('zipaiLoading', loaded, TOTAL);
          return next();
        });
      };
      return next();
    });
  }

  // A short download (a cut connection, a server that sent an older build) is refused whole.
  function whole(bytes, length) {
    if (length !== TOTAL) throw new Error('content.data has ' + length + ' bytes, this build packed ' + TOTAL);
    return bytes;
  }

  function layOut(bytes) {
    var made = {};
    for (var i = 0; i < FILES.length; ++i) {
      var path = FILES[i][0];
      var slash = path.lastIndexOf('/');
      var folder = path.slice(0, slash) || '/';
      if (!made[folder]) {
        Module.FS_createPath('/', folder, true, true);
        made[folder] = true;
      }
      // An empty file, then its contents set to its slice of the download (the in-memory file system
      // reads a file's bytes from `contents`, its first `usedBytes` of them).
      var node = Module.FS_createDataFile(folder, path.slice(slash + 1), null, true, true);
      node.contents = bytes.subarray(FILES[i][1], FILES[i][2]);
      node.usedBytes = FILES[i][2] - FILES[i][1];
    }
  }

  var arrived = download();
  arrived.catch(function (e) {
    tell('zipaiFileFailed', 'content.data', e);
  });

  // The file system exists once the runtime is about to start: the game waits for the content there.
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  (Module.preRun = Module.preRun || []).push(function () {
    Module.addRunDependency('content.data');
    arrived.then(
      function (bytes) {
        layOut(bytes);
        Module.removeRunDependency('content.data');
      },
      function () {}
    );
  });
})();
