// The page's side of the web build, run before the game starts: the data folder kept in the browser's
// storage, downloads, and the hidden text element that brings up a phone's keyboard.

// The data folder lives in IndexedDB. It is read whole before the game starts; after every save the
// game asks for a copy (velmoraSync), which goes in one IndexedDB transaction: a tab killed at any
// moment leaves the last copy that completed, never part of one.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // One tab plays at a time: the saved game is the site's, shared by its tabs.
  if (navigator.locks && navigator.locks.request) {
    addRunDependency("velmora-lock");
    navigator.locks.request("velmora-saved-game", {ifAvailable: true}, function (lock) {
      Module.velmoraLock = !!lock;
      removeRunDependency("velmora-lock");
      if (lock) return new Promise(function () {});  // held while the page is open
    });
  }
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("velmora-storage");
  FS.syncfs(true, function (err) {
    if (err) {
      // The game does not start on an empty folder: its first save would replace the saved game.
      console.error("velmora: the saved game could not be read from the browser's storage:", err);
      if (Module.velmoraProblem)
        Module.velmoraProblem("Velmora could not read your saved game from this browser's storage (" +
                              (err.message || err) + "). Nothing was changed; reload the page to try again.");
      return;
    }
    removeRunDependency("velmora-storage");
  });
});

(function () {
  var syncing = false;
  var again = false;
  Module.velmoraSync = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("velmora: the game could not be saved in the browser's storage:", err);
      // While copies fail (the browser's storage full, say) the page says so; the next copy tries again.
      if (Module.velmoraSaveNotice) Module.velmoraSaveNotice(err ? String(err.message || err) : "");
      if (again) {
        again = false;
        Module.velmoraSync();
      }
    });
  };
  Module.velmoraSyncing = function () {
    return syncing || again;
  };
})();

// A file handed to the player as a download (the gallery, and a share where the browser has none).
Module.velmoraDownload = function (file, name) {
  var url = URL.createObjectURL(file);
  var a = document.createElement("a");
  a.href = url;
  a.download = name;
  a.style.display = "none";
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
};

// The keyboard: while the game edits a field, the hidden input sits over it and has the focus; what is
// typed there goes to the game, and the input is emptied again.
(function () {
  var keys = null;
  var KEYS = {Backspace: 1, Delete: 2, Enter: 3, Escape: 4, ArrowLeft: 5, ArrowRight: 6, Home: 7, End: 8};
  function send(text) {
    if (!text) return;
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    Module._velmora_text(p);
    _free(p);
  }
  function element() {
    if (keys) return keys;
    keys = document.getElementById("keys");
    if (!keys) return null;
    keys.addEventListener("keydown", function (e) {
      // The game's key handling (SDL's, on the window) must not see these twice.
      e.stopPropagation();
      if (e.isComposing) return;
      var k = KEYS[e.key];
      if (k) {
        e.preventDefault();
        Module._velmora_key(k);
      }
    });
    keys.addEventListener("keyup", function (e) { e.stopPropagation(); });
    keys.addEventListener("keypress", function (e) { e.stopPropagation(); });
    keys.addEventListener("beforeinput", function (e) {
      // Phones' keyboards delete through input events rather than key events.
      if (e.inputType === "deleteContentBackward" && !keys.value) {
        e.preventDefault();
        Module._velmora_key(1);
      } else if (e.inputType === "insertLineBreak") {
        e.preventDefault();
        Module._velmora_key(3);
      }
    });
    keys.addEventListener("input", function (e) {
      if (e.isComposing) return;
      send(keys.value);
      keys.value = "";
    });
    keys.addEventListener("compositionend", function () {
      send(keys.value);
      keys.value = "";
    });
    return keys;
  }
  // A phone's browser opens its keyboard only for a focus given in the touch's own handler: a tap that
  // lands on a shown field focuses the element at once, where the field is; if the game has not taken
  // up an edit a little later (the field was covered, say), the element lets the focus go again.
  var editing = false;
  function place(x, y, w, h) {
    var k = element();
    if (!k) return;
    k.style.display = "block";
    k.style.left = x + "px";
    k.style.top = y + "px";
    k.style.width = Math.max(1, w) + "px";
    k.style.height = Math.max(1, h) + "px";
    if (document.activeElement !== k) k.focus({preventScroll: true});
  }
  function letGo() {
    var k = element();
    if (!k) return;
    k.value = "";
    k.blur();
    k.style.display = "none";
  }
  window.addEventListener("touchend", function (e) {
    var t = e.changedTouches && e.changedTouches[0];
    var f = Module.velmoraKeyboard.fields;
    if (!t || !f || !e.target || e.target.id !== "canvas") return;
    for (var i = 0; i + 3 < f.length; i += 4) {
      if (t.clientX >= f[i] && t.clientX <= f[i + 2] && t.clientY >= f[i + 1] && t.clientY <= f[i + 3]) {
        place(f[i], f[i + 1], f[i + 2] - f[i], f[i + 3] - f[i + 1]);
        setTimeout(function () { if (!editing) letGo(); }, 600);
        return;
      }
    }
  }, {capture: true, passive: true});
  // The game's own calls: an edit starts (or its field moved), an edit ends.
  Module.velmoraKeyboard = {
    fields: [],
    show: function (x, y, w, h) {
      editing = true;
      place(x, y, w, h);
    },
    hide: function () {
      editing = false;
      letGo();
    },
  };
})();

// Sound may only start after the player's first touch: the audio context is resumed then.
(function () {
  function resume() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, resume, {capture: true, passive: true});
  });
})();

// No page scroll, pinch zoom or double-tap zoom takes a gesture from the game.
(function () {
  function still(e) {
    if (e.target && e.target.id === "keys") return;
    if (e.touches && e.touches.length > 1) e.preventDefault();
  }
  document.addEventListener("touchmove", still, {passive: false});
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  var lastEnd = 0;
  document.addEventListener("touchend", function (e) {
    var now = Date.now();
    if (now - lastEnd < 350 && e.target && e.target.id === "canvas") e.preventDefault();
    lastEnd = now;
  }, {passive: false});
})();

// The phone's back button (Android's key, a back swipe) is the browser's, which would leave the page
// and the game with it. An entry of the page's own in the history takes it, and the game is given its
// back key, as Escape gives it on a desktop: what is open closes, and leaving is asked first. Browsers
// skip entries a page adds without a touch, so it is added again on the touch after each back.
(function () {
  if (!window.history || !history.pushState) return;
  var armed = false;
  var touches = ["pointerdown", "touchend", "keydown"];
  function arm() {
    if (armed) return;
    armed = true;
    history.pushState({velmoraBack: true}, "");
  }
  touches.forEach(function (type) {
    window.addEventListener(type, arm, {capture: true, passive: true});
  });
  window.addEventListener("popstate", function () {
    if (!armed) return;
    armed = false;
    if (Module._velmora_key) Module._velmora_key(4);
  });
  // The game's own way out (the menu's exit, asked first): a page cannot close its tab, so a goodbye
  // takes the game's place, and once the saved game's last copy is in the browser's storage the page
  // goes back past its own entry to where the player came from, if she came from anywhere.
  Module.velmoraLeave = function () {
    var loading = document.getElementById("loading");
    if (loading) {
      document.getElementById("bar").style.display = "none";
      document.getElementById("status").textContent = "See you soon! Reload the page to play again.";
      loading.classList.remove("gone");
    }
    var steps = armed ? 2 : 1;
    armed = false;
    touches.forEach(function (type) {
      window.removeEventListener(type, arm, {capture: true});
    });
    (function away() {
      if (Module.velmoraSyncing && Module.velmoraSyncing()) return setTimeout(away, 100);
      if (history.length > steps) history.go(-steps);
    })();
  };
})();
