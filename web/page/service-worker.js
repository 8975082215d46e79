// Keeps the page's few files so that it opens without a network after the first visit.
// The network first, so that a new build is taken as soon as it is there; the kept copy
// when there is no network. Installing (which the page asks for once its first module has
// taken over, so that it never competes with the first load) keeps both modules, so that
// the report and the exact answer also work offline.
"use strict";

const cacheName = "quorvatex-page";
const files = [
  "./", "index.html", "page.js", "quorvatex.js", "quorvatex.wasm", "quorvatex-answer.js", "quorvatex-answer.wasm",
  "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())),
  );
});
