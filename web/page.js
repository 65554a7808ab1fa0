// The page around the game: its loading bar, its command line, and what the browser tells it
// (the back button, the page hidden or shown, the first touch). pre.js, built into
// glowcrater.js, keeps the saves.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const coarse = window.matchMedia('(pointer: coarse)').matches;

  // A phone's CSS pixel is about 1/160 inch, a computer's 1/96: the game turns drags into tilts
  // by the inch.
  const dpi = Math.round((coarse ? 160 : 96) * (window.devicePixelRatio || 1));

  function showProgress(text) {
    // emscripten reports "Downloading data... (done/total)" while the pictures arrive.
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) progress.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
  }

  function fail(text) {
    loading.classList.remove('done');
    progress.style.width = '0';
    status.textContent = text;
  }

  window.Module = {
    canvas: canvas,
    arguments: ['--dpi', String(dpi)],
    setStatus: showProgress,
    print: (text) => console.log(text),
    // The game's log: "[info] ...", "[warning] ...", "[error] ...".
    printErr: (text) => (/^\[error\]/.test(text) ? console.error
                         : /^\[warning\]/.test(text) ? console.warn : console.log)(text),
    onRuntimeInitialized: () => {
      progress.style.width = '100%';
      loading.classList.add('done');
      canvas.focus();
    },
    onAbort: () => fail('Glow Crater stopped: reload the page to play again.'),
    // Where the back key quits the game, the page goes back to where it came from.
    // A page being left or reloaded quits the game too (SDL hears the unload): then the
    // browser is going somewhere already.
    glowcraterEnded: () => {
      ended = true;
      if (leaving) return;
      fail('Glow Crater has ended: reload the page to play again.');
      history.go(-2);
    },
  };

  // The browser's back (button, gesture or key) is the game's back key: an entry of our own
  // in the history takes it, and is put back each time.
  let ended = false, leaving = false;
  window.addEventListener('beforeunload', () => { leaving = true; });
  // A reload stays on that entry, which is ours already.
  if (!(history.state && history.state.glowcrater)) history.pushState({ glowcrater: true }, '');
  window.addEventListener('popstate', () => {
    if (ended) return;
    history.pushState({ glowcrater: true }, '');
    if (Module._glowcrater_back) Module._glowcrater_back();
  });

  // Hidden, the page gets no animation frames: the game pauses and saves now, then the saves
  // are written to the store. Shown again, it resumes.
  function visibility() {
    if (!Module._glowcrater_page_hidden || ended) return;
    Module._glowcrater_page_hidden(document.visibilityState === 'hidden' ? 1 : 0);
  }
  document.addEventListener('visibilitychange', visibility);
  window.addEventListener('pagehide', () => {
    leaving = true;
    if (Module._glowcrater_page_hidden && !ended) Module._glowcrater_page_hidden(1);
  });
  // Back from the browser's page cache: the same game goes on.
  window.addEventListener('pageshow', (e) => {
    if (!e.persisted) return;
    leaving = false;
    visibility();
  });

  // On a phone the first tap also makes the page full screen, held upright where the browser
  // lets it. The audio starts at the first touch as well (emscripten's OpenAL waits for one).
  if (coarse) {
    window.addEventListener('touchend', function once() {
      window.removeEventListener('touchend', once);
      const root = document.documentElement;
      if (!root.requestFullscreen || document.fullscreenElement) return;
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock &&
                    screen.orientation.lock('portrait-primary'))
        .catch(() => {});
    });
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
})();
