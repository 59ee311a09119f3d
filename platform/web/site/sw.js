// Keeps the game's site for offline play: the first visit caches every file
// of the site; later visits are served from the cache and refresh it from
// the network in the background. Only the site's own files are cached: the
// game's downloads (promotions) go to the network as they are.
var CACHE = "spinner-@VERSION@";
var FILES = ["./", "index.html", "spinner.js", "spinner.wasm", "spinner.data", "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(n) { return n.indexOf("spinner-") === 0 && n !== CACHE; })
      .map(function(n) { return caches.delete(n); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener("fetch", function(event) {
  var url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: url.pathname.endsWith("/") || url.pathname.endsWith("index.html")})
      .then(function(cached) {
        var fresh = fetch(event.request).then(function(response) {
          if (response.ok && FILES.some(function(f) { return url.pathname.endsWith(f.replace("./", "/")); }))
            cache.put(event.request, response.clone());
          return response;
        });
        if (cached) {
          fresh.catch(function() {});
          return cached;
        }
        return fresh;
      });
  }));
});
