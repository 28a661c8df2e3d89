// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the site's service worker, so the game plays again with no network, and
// offers a new version of the site when one has arrived; it is never forced on a game
// being played: the player takes it with the button.
const offline = { registration: null, taking: false };

function offerNewVersion(worker) {
  const bar = document.getElementById('new-version');
  const button = document.getElementById('take-new-version');
  if (!bar || !button) return;
  bar.hidden = false;
  button.onclick = () => {
    button.disabled = true;
    offline.taking = true;
    worker.postMessage('take-new-version');
  };
}

async function install() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  // The new version in charge: the page starts again under it (only when the player took
  // it; the first install changes nothing the page shows).
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (offline.taking) location.reload();
  });
  try {
    offline.registration = await navigator.serviceWorker.register('sw.js');
  } catch {
    return; // the site still plays; only the offline copy is missing
  }
  const registration = offline.registration;
  if (registration.waiting && navigator.serviceWorker.controller)
    offerNewVersion(registration.waiting);
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    if (!worker) return;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller)
        offerNewVersion(worker);
    });
  });
}

window.dravick2Offline = offline;
install();
