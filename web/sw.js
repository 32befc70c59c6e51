// The page's service worker: keeps the files of the game that a visit fetched, so that the next
// visit starts and plays without network, and keeps the files of one version of the page
// together. web/offline_files.py writes the build's copy with this build's version and the
// SHA-256 of every file of the page.
//
// - A file is served from this version's cache when it is there; otherwise it is fetched, and
//   kept only when its bytes are the listed ones. A file whose bytes differ belongs to another
//   version (the server has a newer one): it is neither kept nor handed to this version's page,
//   which gets a 503 for it, and the worker looks for the new version.
// - A new version installs beside the running one: it fetches anew every file that the running
//   version had kept, each checked against its own list, and fails (the running version stays)
//   if any is not its own. It takes over when the page asks (on the menu, after which the page
//   reloads from it) or when no page of the old version is open; the old cache then goes.
// - Compressed responses are transparent here: the worker sees the decoded bytes.
'use strict';

const VERSION = '@VERSION@';
const FILES = '@FILES@';
const PREFIX = 'hollowmere-';
const CACHE = PREFIX + VERSION;

// The file of the page that `url` names ('index.html' for the page itself, whatever its
// parameters), or null for anything else.
function nameOf(url) {
  const scope = new URL(self.registration.scope);
  const target = new URL(url);
  if (target.origin !== scope.origin || !target.pathname.startsWith(scope.pathname)) {
    return null;
  }
  const name = decodeURIComponent(target.pathname.slice(scope.pathname.length)) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

function keyOf(name) {
  return new URL(name, self.registration.scope).href;
}

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

class OtherVersion extends Error {}

// `name` from the server (revalidated, so an unchanged file comes from the browser's cache),
// as a response of its bytes when they are this version's.
async function fetchChecked(name) {
  const response = await fetch(keyOf(name), {cache: 'no-cache'});
  if (!response.ok) {
    throw new Error(`${name}: the server answered ${response.status}`);
  }
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== FILES[name]) {
    throw new OtherVersion(`${name} on the server is not the one of version ${VERSION}`);
  }
  const headers = {'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream'};
  return new Response(body, {status: 200, headers});
}

// Keeps the named files of this version that are not kept yet.
async function keep(names) {
  const cache = await caches.open(CACHE);
  for (const name of names) {
    if (!(await cache.match(keyOf(name)))) {
      await cache.put(keyOf(name), await fetchChecked(name));
    }
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = new Set();
    for (const key of await caches.keys()) {
      if (key.startsWith(PREFIX) && key !== CACHE) {
        for (const request of await (await caches.open(key)).keys()) {
          const name = nameOf(request.url);
          if (name) {
            names.add(name);
          }
        }
      }
    }
    await keep(names);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith(PREFIX) && key !== CACHE) {
        await caches.delete(key);
      }
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  const data = event.data || {};
  if (data === 'take-over') {
    self.skipWaiting();
  } else if (data.type === 'keep' && Array.isArray(data.urls)) {
    // What the page fetched before this worker controlled it.
    const names = data.urls.map((url) => { try { return nameOf(url); } catch (e) { return null; } })
        .filter((name) => name);
    event.waitUntil(keep(new Set(names)).catch((error) => {
      console.warn('hollowmere offline copy: ' + error.message);
      if (error instanceof OtherVersion) {
        self.registration.update();
      }
    }));
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || request.headers.has('range')) {
    return;
  }
  const name = nameOf(request.url);
  if (!name) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(keyOf(name));
    if (kept) {
      return kept;
    }
    try {
      const response = await fetchChecked(name);
      await cache.put(keyOf(name), response.clone());
      return response;
    } catch (error) {
      if (error instanceof OtherVersion) {
        self.registration.update();
        return new Response(error.message, {status: 503, statusText: 'Another version of the page'});
      }
      return Response.error();
    }
  })());
});
