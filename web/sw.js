// The offline copy of the game. The build writes in the version (a hash of every file it lists) and the
// list of the game's files; a new build is a new version, whose cache replaces the old one once it is
// complete. Only GET requests for those files, from this site, are answered from the cache; everything
// else goes to the network untouched.
'use strict';

var VERSION = '__ZIPAI_VERSION__';
var FILES = __ZIPAI_FILES__;
var CACHE = 'zipai-' + VERSION;

var scope = new URL(self.registration.scope);
var gameFiles = new Set(
  FILES.map(function (f) {
    return new URL(f, scope).pathname;
  })
);

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches
      .open(CACHE)
      .then(function (cache) {
        // Revalidated with the server, so a file the HTTP cache still holds from an older build is not
        // taken into the new version.
        return cache.addAll(
          FILES.map(function (f) {
            return new Request(new URL(f, scope), { cache: 'no-cache' });
          })
        );
      })
      .then(function () {
        return self.skipWaiting();
      })
  );
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        return Promise.all(
          names
            .filter(function (name) {
              return name.indexOf('zipai-') === 0 && name !== CACHE;
            })
            .map(function (name) {
              return caches.delete(name);
            })
        );
      })
      .then(function () {
        return self.clients.claim();
      })
  );
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  var path = url.pathname;
  if (path === scope.pathname) path = new URL('index.html', scope).pathname;
  if (!gameFiles.has(path)) return;
  // Looked up in this version's cache by name, which opens no cache: a worker still running an older
  // version never brings back the cache its successor deleted.
  event.respondWith(
    caches.match(new URL(path, scope).href, { cacheName: CACHE }).then(function (hit) {
      return hit || fetch(request);
    })
  );
});
