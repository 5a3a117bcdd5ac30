// The page around the game: sizes the canvas to the screen's pixels, loads the packed content and the
// game, shows one line while it loads and one line if it cannot start, keeps the browser's own gestures
// (zoom, scroll, selection, long-press menus) off the game, and installs the offline copy.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var lastError = '';
  var failed = false;
  var noticeTimer = 0;
  // The game's exported functions exist as wrappers as soon as zipai.js runs, but call into nothing
  // until its code is instantiated: a resize or a test's poll before then must not reach them.
  var runtimeReady = false;

  function showStatus(text) {
    if (failed) return;
    status.textContent = text;
    status.className = '';
    status.hidden = false;
  }

  function showError(text) {
    failed = true;
    status.textContent = text;
    status.className = 'error';
    status.hidden = false;
    document.documentElement.dataset.zipai = 'error';
  }

  function failedToStart(why) {
    // Asked only now: a probe of its own would cost every start a graphics context.
    if (!hasWebGL()) {
      showError('這個瀏覽器無法執行遊戲（沒有 WebGL）');
      return;
    }
    var line = String(why || '').split('\n')[0].trim();
    showError('遊戲無法啟動' + (line ? '：' + line : ''));
  }

  // The canvas's backing store at the device's pixels, so text and tiles are sharp; the game is told
  // the new size whenever the window, the orientation or the pixel ratio changes.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.getBoundingClientRect();
    var width = Math.max(1, Math.round(box.width * ratio));
    var height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (runtimeReady) Module._zipai_canvas_resized(width, height);
  }

  function watchPixelRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var onChange = function () {
      fitCanvas();
      watchPixelRatio();
    };
    if (query.addEventListener) query.addEventListener('change', onChange, { once: true });
  }

  // The browser's own touch gestures stay off the page: no pinch or double-tap zoom, no scrolling or
  // pull-to-refresh, no text selection, no long-press menu. Touches still reach the game's canvas.
  function keepGesturesOff() {
    var stop = function (event) {
      event.preventDefault();
    };
    document.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('gesturestart', stop, { passive: false });
    document.addEventListener('dblclick', stop, { passive: false });
    document.addEventListener('contextmenu', stop);
    document.addEventListener('selectstart', stop);
    document.addEventListener('dragstart', stop);
  }

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      var gl = probe.getContext('webgl2') || probe.getContext('webgl');
      if (!gl) return false;
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  var Module = {
    canvas: canvas,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      lastError = text;
      console.warn(text);
    },
    // The packed content's download (content.js), shown as a percentage on the loading line.
    zipaiLoading: function (loaded, total) {
      if (total > 0) showStatus('載入中… ' + Math.floor((100 * loaded) / total) + '%');
    },
    zipaiFileFailed: function (name, why) {
      console.warn(name + ' did not arrive: ' + why);
      showError('遊戲檔案載入失敗，請檢查網路後重新整理');
    },
    // The game starts once the compiled game and every packed file are in place (no more run
    // dependencies): marked for the profile of the start (scripts/bench_web.sh).
    monitorRunDependencies: function (left) {
      if (left === 0 && performance.mark) performance.mark('zipai-files-unpacked');
    },
    onRuntimeInitialized: function () {
      if (performance.mark) performance.mark('zipai-runtime-ready');
      runtimeReady = true;
      fitCanvas();
    },
    onAbort: function (what) {
      failedToStart(lastError || what);
    },
    onExit: function (code) {
      if (code !== 0) failedToStart(lastError || 'exit ' + code);
    },
    // Called by the game after it has drawn its first frame.
    zipaiFirstFrame: function () {
      if (window.zipaiFirstFrameAt === undefined) {
        window.zipaiFirstFrameAt = performance.now();
        if (performance.mark) performance.mark('zipai-first-frame');
        installOfflineCopy();
      }
      if (!failed) status.hidden = true;
      document.documentElement.dataset.zipai = failed ? 'error' : 'running';
    },
    // Called by the game when it cannot start (a broken content file, no graphics): its message.
    zipaiFatal: function (message) {
      failedToStart(message);
    },
    // Called by the game once for what it plays on without (no speech voice): shown for a few seconds.
    zipaiNotice: function (line) {
      if (failed || !line) return;
      status.textContent = line;
      status.className = 'notice';
      status.hidden = false;
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(function () {
        if (!failed) status.hidden = true;
      }, 4000);
    },
  };
  window.Module = Module;

  // The state the browser test reads: the screen, the controller's fields and the buttons' rects.
  window.zipaiState = function () {
    if (!runtimeReady) return null;
    var toString = Module.UTF8ToString || window.UTF8ToString;
    return JSON.parse(toString(Module._zipai_test_state()));
  };

  window.addEventListener('error', function (event) {
    if (document.documentElement.dataset.zipai !== 'running') failedToStart(event.message);
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (document.documentElement.dataset.zipai !== 'running') failedToStart(String(event.reason));
  });

  keepGesturesOff();
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  watchPixelRatio();
  fitCanvas();

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showError('這個瀏覽器無法執行遊戲（沒有 WebAssembly）');
    return;
  }

  // The game's code is compiled while the rest of the page loads: asked for here, before zipai.js has
  // arrived, it streams into the compiler as it downloads, and zipai.js only instantiates it when it
  // runs. A server that sends it under another type than application/wasm gets the slower path.
  function compileGame() {
    var fetchGame = function () {
      return fetch('zipai.wasm', { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw new Error('zipai.wasm: HTTP ' + response.status);
        return response;
      });
    };
    var whole = function () {
      return fetchGame()
        .then(function (response) {
          return response.arrayBuffer();
        })
        .then(function (bytes) {
          return WebAssembly.compile(bytes);
        });
    };
    if (typeof WebAssembly.compileStreaming !== 'function') return whole();
    return WebAssembly.compileStreaming(fetchGame()).catch(whole);
  }
  var compiled = compileGame();
  Module.instantiateWasm = function (imports, receiveInstance) {
    compiled
      .then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receiveInstance(instance, module);
        });
      })
      .catch(function (e) {
        failedToStart(String(e));
      });
    return {};
  };

  // The packed content first, then the game: fetched side by side, run in this order.
  ['content.js', 'zipai.js'].forEach(function (src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = function () {
      showError('遊戲檔案載入失敗，請檢查網路後重新整理');
    };
    document.body.appendChild(script);
  });

  // The offline copy: a service worker where the browser allows one (HTTPS, or this machine), installed
  // once the game is on screen, so that its downloads of every file of the site do not compete with the
  // start for the phone's CPU and network.
  function installOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('the offline copy could not be installed: ' + e);
    });
  }
})();
